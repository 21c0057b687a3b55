#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

namespace app {

// One interactive instance per user: a lock file held for the whole life of
// the instance and a local socket on which the running instance takes two
// commands from other processes. Both lie in a folder that only this user may
// write to (folder()), so that no other user can block the start with a lock
// of his own or answer in the instance's place.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    static inline const QString kFrontCommand = QStringLiteral("Orvix-Vaduvod");
    static inline const QString kForceCloseCommand = QStringLiteral("Orvix-Vaduvod-ForceClose");

    enum class Result {
        Acquired,         // this process is the instance
        OtherInstance,    // another process of this user holds the lock
        Unavailable       // no private folder, or the lock cannot be written: nothing is held
    };

    explicit SingleInstance(QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the lock and starts listening.
    Result acquire();
    void release();

    // Sends a command to the running instance; false when none answers.
    static bool send(const QString& command, int timeoutMs = 2000);

    // The per-user name of the lock and the socket ("Orvix-Vaduvod" and the
    // user id); ORVIX_INSTANCE_NAME replaces the first part (tests).
    static QString name();

    // The private folder of the lock and the socket (common::privateFolder()).
    static QString folder();

signals:
    void comeToFront();
    void forceClose();

private:
    void onConnection();

    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
};

} // namespace app
