#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

namespace app {

// One interactive instance per user: a lock file held for the whole life of
// the instance and a local socket on which the running instance takes two
// commands from other processes.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    static inline const QString PrikazPopredi = QStringLiteral("Orvix-Vaduvod");
    static inline const QString PrikazUkoncit = QStringLiteral("Orvix-Vaduvod-ForceClose");

    explicit SingleInstance(QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the lock and starts listening; false when another instance holds it.
    bool acquire();
    void release();

    // Sends a command to the running instance; false when none answers.
    static bool send(const QString& command, int timeoutMs = 2000);

    // The per-user name of the lock and the socket ("Orvix-Vaduvod" and the
    // user id); ORVIX_INSTANCE_NAME replaces the first part (tests).
    static QString name();

signals:
    void comeToFront();
    void forceClose();

private:
    void onConnection();

    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
};

} // namespace app
