#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

// Runs istpsim (the station browser that saves the ISTP page) as a child
// process for one test, listening on a socket in a temporary folder of its own.
class IstpsimLauncher
{
public:
    IstpsimLauncher() = default;
    ~IstpsimLauncher();
    IstpsimLauncher(const IstpsimLauncher&) = delete;
    IstpsimLauncher& operator=(const IstpsimLauncher&) = delete;

    // Starts "istpsim --page page --socket <socketPath()>" with the extra
    // arguments and waits until it listens.
    bool start(const QString& page, const QStringList& arguments = {});
    // Ends it with TERM (it removes its socket) and waits.
    void stop();

    QString socketPath() const { return m_dir.filePath(QStringLiteral("browser.sock")); }
    // What it wrote to its standard error so far.
    QString log();

private:
    QProcess m_process;
    QTemporaryDir m_dir;
    QString m_log;
};

} // namespace testsupport
