/*
 * Starts termsim with a record file in its own temporary folder and waits for its first output
 * line to learn where it listens. The record file is read back by polling, and the destructor
 * stops the process.
 */
#include "support/TermsimLauncher.h"

#include "support/TempProgramDir.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

namespace testsupport {

TermsimLauncher::~TermsimLauncher()
{
    stop();
}

bool TermsimLauncher::startTcp(const QStringList& arguments)
{
    return start(QStringList{"--tcp", "0"} + arguments);
}

bool TermsimLauncher::startPty(const QStringList& arguments)
{
    return start(QStringList{"--pty"} + arguments);
}

bool TermsimLauncher::start(const QStringList& arguments)
{
    m_process.setProgram(binDir() + "/termsim");
    // The record path goes after the caller's arguments, so every run records.
    m_process.setArguments(arguments + QStringList{"--record", m_dir.filePath("record.txt")});
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start();
    if (!m_process.waitForStarted(5000))
        return false;
    QDeadlineTimer deadline(5000);
    // One deadline covers all the waits, so the ready line must arrive within 5 s of the start.
    while (!m_process.canReadLine()) {
        if (deadline.hasExpired() || !m_process.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            return false;
    }
    const QStringList words = QString::fromLocal8Bit(m_process.readLine()).trimmed().split(' ');
    // A TCP line carries the port as its third word. PTY /dev/pts/5 gives that path.
    if (words.size() == 3 && words[0] == "TCP")
        m_port = words[2].toInt();
    else if (words.size() == 2 && words[0] == "PTY")
        m_ptyPath = words[1];
    else
        return false;
    return true;
}

void TermsimLauncher::stop()
{
    // Does nothing once the process has stopped, so calling stop before the destructor is
    // harmless.
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    m_process.waitForFinished(5000);
}

QStringList TermsimLauncher::recorded() const
{
    QFile file(m_dir.filePath("record.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    while (!file.atEnd())
        lines << QString::fromLatin1(file.readLine()).chopped(1);
    return lines;
}

bool TermsimLauncher::waitForRecorded(int count, int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    while (recorded().size() < count) {
        if (deadline.hasExpired())
            return false;
        // Polls by rereading the whole file every 10 ms.
        QThread::msleep(10);
    }
    return true;
}

} // namespace testsupport
