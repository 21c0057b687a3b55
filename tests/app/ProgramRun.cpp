/*
 * Runs the built program as a child process for tests that need a real process, giving it its own
 * program folder and instance name through environment variables. start() sets up the environment
 * and launches the program. log() and waitForLog() poll the log file in the program folder,
 * waitUntilListening() polls the instance socket, and terminate() sends the stop signal and
 * measures how long the exit takes. The destructor kills a child that is still running, and
 * removes the socket and lock files when the run ended by a crash or with an exit code of 128 or
 * more.
 */
#include "ProgramRun.h"

#include "app/SingleInstance.h"

#include "common/TextEncoding.h"
#include "support/TempProgramDir.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QThread>

ProgramRun::ProgramRun(const QString& programDir, const QString& instanceName)
    : m_programDir(programDir)
    , m_instanceName(instanceName)
{
}

ProgramRun::~ProgramRun()
{
    // Kills the child if it is still running, waiting up to 5 seconds, so the exit status checked
    // below refers to a process that has ended.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    // A process that was killed or ended by its watchdog leaves its lock and
    // socket behind; one that ended in order has removed them (or never held them).
    const bool killed = m_process.exitStatus() == QProcess::CrashExit || m_process.exitCode() >= 128;
    if (m_process.state() == QProcess::NotRunning && killed) {
        const QString path = instancePath();
        QFile::remove(path);
        QFile::remove(path + QStringLiteral(".lock"));
    }
}

QString ProgramRun::instancePath() const
{
    // SingleInstance takes the instance name from the environment, so the variable is set to this
    // run's name for the two calls and then set back to its earlier value. An empty folder gives
    // an empty path.
    const QByteArray previous = qgetenv("ORVIX_INSTANCE_NAME");
    qputenv("ORVIX_INSTANCE_NAME", m_instanceName.toLocal8Bit());
    const QString folder = app::SingleInstance::folder();
    const QString path = folder.isEmpty() ? QString() : QDir(folder).filePath(app::SingleInstance::name());
    qputenv("ORVIX_INSTANCE_NAME", previous);
    return path;
}

bool ProgramRun::start(const QStringList& arguments, const QProcessEnvironment& extra)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ORVIX_PROGRAM_DIR"), m_programDir);
    env.insert(QStringLiteral("ORVIX_INSTANCE_NAME"), m_instanceName);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(extra);
    m_process.setProcessEnvironment(env);
    // ForwardedErrorChannel passes the child's stderr on to the test's own, while stdout stays
    // readable through process().
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QDir(testsupport::binDir()).filePath(QStringLiteral("orvix-uctenky")), arguments);
    // This only waits until the process has started. waitUntilListening() or waitForLog() are
    // needed before relying on the program's state.
    return m_process.waitForStarted();
}

QString ProgramRun::log() const
{
    QFile file(QDir(m_programDir).filePath(QStringLiteral("Orvix-Vaduvod.log")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A missing or unreadable log reads as empty text, so waitForLog() simply keeps polling.
    return common::fromWin1250(file.readAll());
}

bool ProgramRun::waitForLog(const QString& text, int timeoutMs) const
{
    QElapsedTimer timer;
    timer.start();
    // The whole file is re-read every 10 ms, and the text may appear anywhere in it.
    while (!log().contains(text)) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QThread::msleep(10);
    }
    return true;
}

bool ProgramRun::waitUntilListening(int timeoutMs) const
{
    const QString path = instancePath();
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        QLocalSocket socket;
        // A fresh socket is used for each attempt. A connection within 200 ms means an instance is
        // listening; the socket is dropped when it goes out of scope.
        socket.connectToServer(path);
        if (socket.waitForConnected(200))
            return true;
        QThread::msleep(50);
    }
    return false;
}

qint64 ProgramRun::terminate(int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    // Timing starts just before the signal is sent, so the returned milliseconds cover only the
    // shutdown.
    m_process.terminate();
    if (!m_process.waitForFinished(timeoutMs))
        return -1;
    return timer.elapsed();
}
