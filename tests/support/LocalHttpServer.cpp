/*
 * Answers HTTP requests on loopback with canned Answer records looked up by path. Each socket
 * collects its request head across readyRead calls in dynamic properties. It answers at most once
 * and closes after sending.
 */
#include "support/LocalHttpServer.h"

#include <QTcpSocket>
#include <QTimer>

namespace testsupport {

namespace {

QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

} // namespace

LocalHttpServer::LocalHttpServer()
{
    // Port 0 lets the system choose a free port; url() reads it back through serverPort().
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, &LocalHttpServer::accept);
}

void LocalHttpServer::serve(const QString& path, const Answer& answer)
{
    m_answers.insert(path, answer);
}

QString LocalHttpServer::url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
}

void LocalHttpServer::accept()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        // Parenting each socket to the server deletes any still open with it. Sockets that
        // disconnect delete themselves.
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void LocalHttpServer::answer(QTcpSocket* socket)
{
    // The whole head first: a request line and headers up to the empty line.
    QByteArray head = socket->property("head").toByteArray() + socket->readAll();
    socket->setProperty("head", head);
    // The "answered" flag stops a second reply when more bytes, such as a body, arrive later.
    if (!head.contains("\r\n\r\n") || socket->property("answered").toBool())
        return;
    socket->setProperty("answered", true);

    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    // The path is the second token and keeps the query: "GET /rest/1?x=2 HTTP/1.1" gives
    // "/rest/1?x=2".
    const QString path = requestLine.size() >= 2 ? QString::fromLatin1(requestLine[1]) : QString();
    m_requests << path;
    Answer a;
    a.status = 404;
    a.contentType = "text/plain";
    a = m_answers.value(path, a);
    // The request is still recorded, but no reply is sent and the socket stays open.
    if (a.never)
        return;

    QByteArray response = "HTTP/1.1 " + QByteArray::number(a.status) + ' ' + reason(a.status) + "\r\n"
        + "Content-Type: " + a.contentType + "\r\n" + "Content-Length: " + QByteArray::number(a.body.size())
        + "\r\nConnection: close\r\n\r\n" + a.body;
    // The socket is the timer's context, so the write is dropped if the socket is deleted before
    // the delay ends.
    QTimer::singleShot(a.delayMs, socket, [socket, response] {
        socket->write(response);
        socket->disconnectFromHost();
    });
}

} // namespace testsupport
