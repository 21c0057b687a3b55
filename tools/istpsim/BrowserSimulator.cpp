/*
 * Stands in for the browser on a local socket. It accepts connections, reads one line from each,
 * and answers a save-page request as Options says: no answer, an error text, ready without a file,
 * or ready after writing exchangeFile to the absolute path given in the request. Any other line
 * gets an error. An answer may wait delayMs. It is followed by a disconnect and, with once set, by
 * the done signal. Each request and answer is logged to stderr.
 */
#include "BrowserSimulator.h"

#include "documents/IstpBrowserProtocol.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSaveFile>
#include <QTimer>

#include <cstdio>

namespace istpsim {

namespace ip = documents::istp;

BrowserSimulator::BrowserSimulator(Options options, QObject* parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_server(new QLocalServer(this))
{
    // The socket can be reached only by the user running the simulator.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &BrowserSimulator::onConnection);
}

bool BrowserSimulator::listen()
{
    // Removes a socket file left at the path, so listening does not fail because the name is
    // taken.
    QLocalServer::removeServer(m_options.socketPath);
    return m_server->listen(m_options.socketPath);
}

QString BrowserSimulator::errorString() const
{
    return m_server->errorString();
}

void BrowserSimulator::close()
{
    m_server->close();
}

void BrowserSimulator::onConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        // A socket is deleted once its client disconnects, so the server keeps no finished
        // connections.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // A partial line waits for more data. Once more than kMaxLine bytes are buffered
            // without a line end, the connection is aborted.
            if (socket->canReadLine()) {
                const QString line = QString::fromUtf8(socket->readLine(ip::kMaxLine)).trimmed();
                // One request per connection; anything after it is ignored.
                disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
                onRequest(socket, line);
            } else if (socket->bytesAvailable() > ip::kMaxLine) {
                socket->abort();
            }
        });
    }
}

void BrowserSimulator::onRequest(QLocalSocket* socket, const QString& line)
{
    std::fprintf(stderr, "istpsim: %s\n", qPrintable(line));
    const QString prefix = QString::fromLatin1(ip::kSavePage) + u' ';
    QByteArray reply;
    if (!line.startsWith(prefix)) {
        reply = QByteArray(ip::kError) + " unknown request";
    } else if (const QString path = line.mid(prefix.size()); !QDir::isAbsolutePath(path)) {
        reply = QByteArray(ip::kError) + " the exchange file path is not absolute";
    } else {
        switch (m_options.answer) {
        case Options::Answer::Never:
            std::fprintf(stderr, "istpsim: not answering\n");
            // No reply and no disconnect: the client keeps waiting until it gives up.
            return;
        case Options::Answer::Error:
            reply = QByteArray(ip::kError) + ' ' + m_options.errorText.toUtf8();
            break;
        case Options::Answer::ReadyWithoutFile:
            reply = ip::kReady;
            break;
        case Options::Answer::Ready: {
            // QSaveFile writes to a temporary file that only commit moves into place, so the
            // client never reads a half-written file. A short write or a failed commit answers
            // with an error naming the path and the reason.
            QSaveFile file(path);
            if (file.open(QIODevice::WriteOnly) && file.write(m_options.exchangeFile) == m_options.exchangeFile.size()
                && file.commit())
                reply = ip::kReady;
            else
                reply = QByteArray(ip::kError) + " cannot write " + path.toUtf8() + ": " + file.errorString().toUtf8();
            break;
        }
        }
    }
    // The socket is the timer's context, so a socket destroyed before the delay ends cancels the
    // answer. The reply is captured by value.
    if (m_options.delayMs > 0)
        QTimer::singleShot(m_options.delayMs, socket, [this, socket, reply] { answer(socket, reply); });
    else
        answer(socket, reply);
}

void BrowserSimulator::answer(QLocalSocket* socket, const QByteArray& line)
{
    std::fprintf(stderr, "istpsim: -> %s\n", line.constData());
    socket->write(line + '\n');
    socket->flush();
    // Disconnecting after the flush ends the exchange; the disconnected signal then deletes the
    // socket.
    socket->disconnectFromServer();
    if (m_options.once)
        emit done();
}

} // namespace istpsim
