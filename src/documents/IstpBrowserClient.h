#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

class QLocalSocket;

namespace documents {

// The program's side of the hand-over with the station application's browser
// (see IstpBrowserProtocol.h). It never blocks: request() returns at once and
// the answer arrives as a signal, so a window can wait with its busy window
// and let the operator cancel.
class IstpBrowserClient : public QObject
{
    Q_OBJECT
public:
    explicit IstpBrowserClient(QObject* parent = nullptr);
    ~IstpBrowserClient() override;

    // Waiting longer than this for the answer ends the request with failed();
    // 0 or less waits without a limit.
    void setTimeout(int milliseconds) { m_timeoutMs = milliseconds; }
    int timeout() const { return m_timeoutMs; }

    // Asks the browser listening on socketPath to save its page to
    // exchangeFile. False at once, and no signal follows, when no browser
    // listens there or the request cannot be put into a line; lastError()
    // says why. A request still running is cancelled first.
    bool request(const QString& socketPath, const QString& exchangeFile);

    // Stops waiting: the connection is dropped and no signal follows.
    void cancel();

    bool isBusy() const { return m_socket != nullptr; }
    QString lastError() const { return m_lastError; }

signals:
    // The browser has written the exchange file.
    void pageSaved();
    // The browser reported an error, went away without an answer, answered
    // something else, or did not answer in time.
    void failed(const QString& reason);

private:
    void onConnected();
    void onReadyRead();
    void onDisconnected();
    void onTimeout();
    void fail(const QString& reason);
    void drop();

    QLocalSocket* m_socket = nullptr;
    QTimer m_timer;
    QByteArray m_request;
    QByteArray m_answer;
    int m_timeoutMs;
    QString m_lastError;
};

} // namespace documents
