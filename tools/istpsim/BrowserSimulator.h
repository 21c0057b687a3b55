#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace istpsim {

// What the simulated browser does with a request.
struct Options
{
    enum class Answer { Ready, Error, Never, ReadyWithoutFile };

    QString socketPath;
    QByteArray exchangeFile;   // the bytes written as the exchange file
    Answer answer = Answer::Ready;
    QString errorText;         // for Answer::Error
    int delayMs = 0;           // pause before the answer
    bool once = false;         // end after the first request
};

// The browser's end of the hand-over: listens on the socket and answers each
// "SAVE-PAGE <path>" line as the options say.
class BrowserSimulator : public QObject
{
    Q_OBJECT
public:
    explicit BrowserSimulator(Options options, QObject* parent = nullptr);

    // Starts listening (a socket file left by a crashed run is removed first).
    bool listen();
    QString errorString() const;
    void close();

signals:
    // After the answer to the first request when Options::once is set.
    void done();

private:
    void onConnection();
    void onRequest(QLocalSocket* socket, const QString& line);
    void answer(QLocalSocket* socket, const QByteArray& line);

    Options m_options;
    QLocalServer* m_server = nullptr;
};

} // namespace istpsim
