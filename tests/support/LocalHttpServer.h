#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTcpServer>

class QTcpSocket;

namespace testsupport {

// A small HTTP/1.1 server on 127.0.0.1 that serves recorded answers by
// request path (with its query), for clients that must be tested without
// the real service. Paths it does not know get 404 with an empty body.
//
//   testsupport::LocalHttpServer server;
//   server.serve("/rest/26168685", {200, "application/json", body});
//   client.setAddress(server.url("/rest/"));
class LocalHttpServer : public QObject
{
    Q_OBJECT
public:
    struct Answer
    {
        int status = 200;
        QByteArray contentType = "application/json";
        QByteArray body;
        int delayMs = 0;       // before the answer is sent
        bool never = false;    // the connection is accepted and nothing is ever sent
    };

    LocalHttpServer();

    void serve(const QString& path, const Answer& answer);
    // "http://127.0.0.1:port" + path.
    QString url(const QString& path) const;
    // The paths requested so far, in order.
    const QStringList& requests() const { return m_requests; }

private:
    void accept();
    void answer(QTcpSocket* socket);

    QTcpServer m_server;
    QHash<QString, Answer> m_answers;
    QStringList m_requests;
};

} // namespace testsupport
