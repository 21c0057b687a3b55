/*
 * Starts istpsim from binDir() for one test, with the page, a socket path in its own temporary
 * folder and any extra arguments. The first line it prints on standard output signals readiness.
 * stop, which the destructor also calls, ends the process, and log gathers what it wrote to
 * standard error.
 */
#include "support/IstpsimLauncher.h"

#include "support/TempProgramDir.h"

#include <QDeadlineTimer>

namespace testsupport {

IstpsimLauncher::~IstpsimLauncher()
{
    stop();
}

bool IstpsimLauncher::start(const QString& page, const QStringList& arguments)
{
    m_process.setProgram(binDir() + QStringLiteral("/istpsim"));
    m_process.setArguments(QStringList{"--page", page, "--socket", socketPath()} + arguments);
    m_process.start();
    if (!m_process.waitForStarted(5000))
        return false;
    QDeadlineTimer deadline(5000);
    // One 5 s deadline covers all waits for a complete first line. The start succeeds only when
    // that line begins with "LISTENING ".
    while (!m_process.canReadLine()) {
        if (deadline.hasExpired() || !m_process.waitForReadyRead(int(deadline.remainingTime())))
            return false;
    }
    return QString::fromLocal8Bit(m_process.readLine()).startsWith(QStringLiteral("LISTENING "));
}

void IstpsimLauncher::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

QString IstpsimLauncher::log()
{
    // readAllStandardError drains Qt's buffer, so earlier output is kept by appending it to m_log.
    m_log += QString::fromLocal8Bit(m_process.readAllStandardError());
    return m_log;
}

} // namespace testsupport
