/*
 * Asks a running browser, over a local socket, to save its page into an exchange file, and reports
 * the outcome by signal. request checks the path and sends one line, the save command followed by
 * the path, then waits for one answer line within the timeout. A ready answer drops the connection
 * and emits pageSaved. An error answer, an unknown answer, a hang-up, a socket error or the
 * timeout goes through fail, which emits failed. Only one request runs at a time.
 */
#include "documents/IstpBrowserClient.h"

#include "documents/IstpBrowserProtocol.h"

#include <QLocalSocket>

namespace documents {

IstpBrowserClient::IstpBrowserClient(QObject* parent)
    : QObject(parent)
    , m_timeoutMs(istp::kDefaultTimeoutMs)
{
    // One timeout per request; drop stops it.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &IstpBrowserClient::onTimeout);
}

IstpBrowserClient::~IstpBrowserClient()
{
    drop();
}

bool IstpBrowserClient::request(const QString& socketPath, const QString& exchangeFile)
{
    // A request still running is dropped without any signal.
    cancel();
    m_lastError.clear();
    if (socketPath.isEmpty()) {
        m_lastError = QStringLiteral("Není určen soket prohlížeče.");
        return false;
    }
    // A line break would split the one-line request.
    if (exchangeFile.isEmpty() || exchangeFile.contains(u'\n') || exchangeFile.contains(u'\r')) {
        m_lastError = QStringLiteral("Neplatná cesta výměnného souboru.");
        return false;
    }
    m_request = QByteArray(istp::kSavePage) + ' ' + exchangeFile.toUtf8() + '\n';
    // The limit counts the whole line, newline included.
    if (m_request.size() > istp::kMaxLine) {
        m_lastError = QStringLiteral("Neplatná cesta výměnného souboru.");
        return false;
    }

    m_socket = new QLocalSocket(this);
    m_answer.clear();
    // A local connect is decided on the spot: a missing socket or one that
    // nobody listens on leaves the socket unconnected before connectToServer
    // returns, which is the "no browser" answer the caller needs at once.
    m_socket->connectToServer(socketPath);
    if (m_socket->state() == QLocalSocket::UnconnectedState) {
        m_lastError = m_socket->errorString();
        drop();
        return false;
    }
    connect(m_socket, &QLocalSocket::readyRead, this, &IstpBrowserClient::onReadyRead);
    connect(m_socket, &QLocalSocket::disconnected, this, &IstpBrowserClient::onDisconnected);
    // A peer that closes is left to onDisconnected, which still reads any answer that came before
    // the close.
    connect(m_socket, &QLocalSocket::errorOccurred, this, [this](QLocalSocket::LocalSocketError error) {
        if (error != QLocalSocket::PeerClosedError)
            fail(QStringLiteral("Spojení s prohlížečem selhalo: ") + m_socket->errorString());
    });
    // When already connected, the request is written at once; otherwise it is written on
    // connected.
    if (m_socket->state() == QLocalSocket::ConnectedState)
        onConnected();
    else
        connect(m_socket, &QLocalSocket::connected, this, &IstpBrowserClient::onConnected);
    if (m_timeoutMs > 0)
        m_timer.start(m_timeoutMs);
    return true;
}

void IstpBrowserClient::cancel()
{
    drop();
}

void IstpBrowserClient::onConnected()
{
    m_socket->write(m_request);
}

void IstpBrowserClient::onReadyRead()
{
    if (!m_socket)
        return;
    // Reads only up to kMaxLine + 1 bytes in all, so the buffer stays bounded and a line without a
    // newline by then fails.
    m_answer += m_socket->read(istp::kMaxLine + 1 - m_answer.size());
    const qsizetype end = m_answer.indexOf('\n');
    if (end < 0) {
        if (m_answer.size() > istp::kMaxLine)
            fail(QStringLiteral("Prohlížeč poslal příliš dlouhou odpověď."));
        return;
    }
    const QString line = QString::fromUtf8(m_answer.left(end)).trimmed();
    const QString ready = QString::fromLatin1(istp::kReady);
    const QString error = QString::fromLatin1(istp::kError);
    if (line == ready) {
        // Dropping before the signal lets a receiver start a new request from its slot.
        drop();
        emit pageSaved();
    } else if (line == error || line.startsWith(error + u' ')) {
        fail(QStringLiteral("Prohlížeč hlásí chybu: ") + line.mid(error.size()).trimmed());
    } else {
        fail(QStringLiteral("Neznámá odpověď prohlížeče: ") + line.left(80));
    }
}

void IstpBrowserClient::onDisconnected()
{
    // An answer that came with the hang-up is still in the buffer.
    if (m_socket && m_socket->bytesAvailable() > 0)
        onReadyRead();
    if (m_socket)
        fail(QStringLiteral("Prohlížeč ukončil spojení bez odpovědi."));
}

void IstpBrowserClient::onTimeout()
{
    // Rounds up to whole seconds: 1500 ms is reported as 2 s.
    fail(QStringLiteral("Prohlížeč neodpověděl do %1 s.").arg((m_timeoutMs + 999) / 1000));
}

void IstpBrowserClient::fail(const QString& reason)
{
    // After a drop nothing more is reported, so each request emits at most one failed.
    if (!m_socket)
        return;
    drop();
    m_lastError = reason;
    emit failed(reason);
}

void IstpBrowserClient::drop()
{
    m_timer.stop();
    if (!m_socket)
        return;
    QLocalSocket* socket = m_socket;
    m_socket = nullptr;
    // Signals are cut before abort so the abort cannot re-enter fail. deleteLater is used because
    // drop may run inside one of the socket's own signals.
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

} // namespace documents
