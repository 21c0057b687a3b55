/*
 * Runs a separate Firebird server on its own free loopback port, under setpriv as user firebird.
 * start polls until the port accepts connections or the process dies, and keeps the reason for
 * failure in m_error. stop, which the destructor also calls, ends the process.
 */
#include "support/PrivateServer.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <unistd.h>

namespace testsupport {

namespace {

const QString kServer = QStringLiteral("/usr/sbin/firebird");

// The probe stops listening when it goes out of scope, so the port is free again. 0 means listen
// failed, and start reports that.
quint16 freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

bool accepts(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    // One connection attempt of at most 200 ms.
    return socket.waitForConnected(200);
}

} // namespace

PrivateServer::PrivateServer()
    : m_port(freePort())
{
    // Merging the channels lets readAll in start include what the server wrote to standard error.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
}

PrivateServer::~PrivateServer()
{
    stop();
}

bool PrivateServer::start()
{
    if (running())
        return true;
    if (::geteuid() != 0) {
        m_error = QStringLiteral("a server of the test's own runs as user firebird, which needs root");
        return false;
    }
    if (!QFileInfo(kServer).isExecutable() || m_port == 0) {
        m_error = QStringLiteral("%1 missing or no free port").arg(kServer);
        return false;
    }
    // setpriv sets the real and effective user and group to firebird and loads its supplementary
    // groups before running the server with -p port.
    m_process.start(QStringLiteral("setpriv"),
                    {QStringLiteral("--reuid=firebird"), QStringLiteral("--regid=firebird"),
                     QStringLiteral("--init-groups"), kServer, QStringLiteral("-p"), QString::number(m_port)});
    if (!m_process.waitForStarted(5000)) {
        m_error = m_process.errorString();
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    // Polls every 50 ms for up to 10 s. It returns as soon as the port accepts, or with the
    // process output if the server exits.
    while (clock.elapsed() < 10000) {
        if (accepts(m_port))
            return true;
        if (!running()) {
            m_error = QStringLiteral("the server ended: ") + QString::fromLocal8Bit(m_process.readAll());
            return false;
        }
        QThread::msleep(50);
    }
    m_error = QStringLiteral("the server does not accept on port %1").arg(m_port);
    // The process is stopped on time-out, so a server that never accepts does not keep running.
    stop();
    return false;
}

void PrivateServer::stop()
{
    if (!running())
        return;
    m_process.terminate();
    // Waits 10 s after TERM before killing the process.
    if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

} // namespace testsupport
