/*
 * Gives one process per user a lock file and a local server, both under a per-user name in the
 * private folder. Other processes reach that server through send(). Each newline-ended line the
 * server receives that matches one of the two commands becomes a signal.
 */
#include "app/SingleInstance.h"

#include "common/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

#include <unistd.h>

namespace app {

namespace {

QString socketPath()
{
    const QString dir = SingleInstance::folder();
    // Without a private folder the path is empty, which acquire() reports as Unavailable and
    // send() as no answer.
    return dir.isEmpty() ? QString() : QDir(dir).filePath(SingleInstance::name());
}

} // namespace

SingleInstance::SingleInstance(QObject* parent)
    : QObject(parent)
{
}

SingleInstance::~SingleInstance()
{
    release();
}

QString SingleInstance::name()
{
    QString base = qEnvironmentVariable("ORVIX_INSTANCE_NAME");
    if (base.isEmpty())
        base = QStringLiteral("Orvix-Vaduvod");
    return base + u'-' + QString::number(::getuid());
}

QString SingleInstance::folder()
{
    return common::privateFolder();
}

SingleInstance::Result SingleInstance::acquire()
{
    const QString path = socketPath();
    if (path.isEmpty())
        return Result::Unavailable;
    m_lock = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        // Only LockFailedError means another process holds the lock; any other error means the
        // lock cannot be written. Either way nothing is kept.
        const bool held = m_lock->error() == QLockFile::LockFailedError;
        m_lock.reset();
        return held ? Result::OtherInstance : Result::Unavailable;
    }
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket left behind by a crashed instance would block listening.
    QLocalServer::removeServer(path);
    m_server->listen(path);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::onConnection);
    return Result::Acquired;
}

void SingleInstance::release()
{
    // The null checks let release run twice: main calls it after the event loop and the destructor
    // calls it again.
    if (m_server) {
        m_server->close();
        delete m_server;
        m_server = nullptr;
    }
    if (m_lock) {
        m_lock->unlock();
        m_lock.reset();
    }
}

void SingleInstance::onConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // Only complete lines are taken; a partial command waits for the next readyRead, and
            // unknown lines are dropped.
            while (socket->canReadLine()) {
                const QString command = QString::fromUtf8(socket->readLine()).trimmed();
                if (command == kFrontCommand)
                    emit comeToFront();
                else if (command == kForceCloseCommand)
                    emit forceClose();
            }
        });
    }
}

bool SingleInstance::send(const QString& command, int timeoutMs)
{
    const QString path = socketPath();
    if (path.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    // The newline ends the line that the receiver's canReadLine waits for.
    socket.write(command.toUtf8() + '\n');
    socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    // True once connected, even if the write or the disconnect timed out; each wait may take the
    // full timeout.
    return true;
}

} // namespace app
