#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The real program (build/bin/orvix-uctenky) as a child process on the
// offscreen platform, with a program folder and an instance name of its own,
// for the cases that need a process of its own: stop signals, the lock, the
// update hand-off.
class ProgramRun
{
public:
    ProgramRun(const QString& programDir, const QString& instanceName);
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // Starts the program; extra environment variables are set on top of the test's own.
    bool start(const QStringList& arguments = {}, const QProcessEnvironment& extra = {});
    QProcess& process() { return m_process; }
    bool running() const { return m_process.state() == QProcess::Running; }

    // The application log, decoded.
    QString log() const;
    // Waits until the application log holds a line that contains text.
    bool waitForLog(const QString& text, int timeoutMs = 20000) const;
    // Waits until the program answers on its local socket.
    bool waitUntilListening(int timeoutMs = 10000) const;

    // Sends SIGTERM and waits for the end. Returns the milliseconds it took,
    // or -1 when the program had not ended after timeoutMs.
    qint64 terminate(int timeoutMs = 15000);

private:
    // The program's socket; its lock is this path with ".lock".
    QString instancePath() const;

    QString m_programDir;
    QString m_instanceName;
    QProcess m_process;
};
