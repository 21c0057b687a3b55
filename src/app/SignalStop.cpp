/*
 * Blocks the three stop signals and reads them from a signalfd on a watch thread that shares a
 * Watch record with the object. The first signal arms a deadline and queues stopRequested to the
 * object's thread, and stillWorking moves that deadline. When the deadline passes, the thread logs
 * and calls _exit.
 */
#include "app/SignalStop.h"

#include <QMetaObject>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <mutex>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <thread>
#include <unistd.h>

namespace app {

namespace {

// One set serves blocking, unblocking and the signalfd, so all three always cover the same
// signals.
sigset_t stopSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    return set;
}

qint64 nowMs()
{
    using namespace std::chrono;
    // Steady clock, so a wall-clock change during a stop does not move the deadline.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

QString signalName(int signo)
{
    switch (signo) {
    case SIGTERM:
        return QStringLiteral("SIGTERM");
    case SIGINT:
        return QStringLiteral("SIGINT");
    case SIGHUP:
        return QStringLiteral("SIGHUP");
    default:
        return QString::number(signo);
    }
}

} // namespace

// Shared by the object and its thread: after a stop signal the thread may
// outlive the object.
struct SignalStop::Watch
{
    int signalFd = -1;
    int wakeFd = -1;
    Log log;
    std::thread thread;

    std::mutex ownerMutex;
    SignalStop* owner = nullptr;   // guarded by ownerMutex; null once the object is gone

    std::atomic<int> signo{0};      // the first stop signal; 0 before it
    std::atomic<qint64> armedAt{0};
    std::atomic<qint64> deadline{0};

    ~Watch()
    {
        if (signalFd >= 0)
            ::close(signalFd);
        if (wakeFd >= 0)
            ::close(wakeFd);
    }

    void run();
    void readSignals();
};

void SignalStop::Watch::readSignals()
{
    signalfd_siginfo info;
    bool any = false;
    // The signalfd is non-blocking, so the loop drains every queued signal and ends when read
    // returns less than a full record.
    while (::read(signalFd, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        any = true;
        int none = 0;
        // Only the first signal wins the exchange and arms the deadline; later ones neither
        // restart nor extend it.
        if (signo.compare_exchange_strong(none, static_cast<int>(info.ssi_signo))) {
            const qint64 now = nowMs();
            armedAt = now;
            deadline = now + kGraceMs;
        }
    }
    if (!any)
        return;
    // The lock keeps the destructor from clearing owner between the check and the queueing.
    const std::lock_guard<std::mutex> lock(ownerMutex);
    if (owner) {
        SignalStop* target = owner;
        QMetaObject::invokeMethod(target, [target] { emit target->stopRequested(); }, Qt::QueuedConnection);
    }
}

void SignalStop::Watch::run()
{
    for (;;) {
        const qint64 due = deadline.load();
        int timeout = -1;
        if (due != 0)
            timeout = static_cast<int>(std::max<qint64>(0, due - nowMs()));
        pollfd fds[2] = {{signalFd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
        const int ready = ::poll(fds, 2, timeout);
        if (ready < 0 && errno != EINTR)
            return;
        // The wake descriptor is checked first: the destructor's write ends the thread even when a
        // signal is pending too.
        if (ready > 0 && (fds[1].revents & POLLIN) != 0)
            return;
        if (ready > 0 && (fds[0].revents & POLLIN) != 0)
            readSignals();
        const qint64 end = deadline.load();
        // Checked after every wake-up, not only on timeout, so a stream of signals cannot postpone
        // the exit.
        if (end != 0 && nowMs() >= end) {
            const int which = signo.load();
            // Seconds are rounded to the nearest, so 4600 ms since the signal gives 5; _exit skips
            // destructors, and SIGTERM (15) gives exit code 143.
            if (log)
                log(QStringLiteral("Ukončení aplikace na signál %1 se nedokončilo do %2 s, aplikace je ukončena okamžitě.")
                        .arg(signalName(which))
                        .arg((nowMs() - armedAt.load() + 500) / 1000));
            ::_exit(128 + which);
        }
    }
}

void SignalStop::blockStopSignals()
{
    const sigset_t set = stopSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

SignalStop::Unblocked::Unblocked()
{
    const sigset_t set = stopSignals();
    sigset_t old;
    pthread_sigmask(SIG_UNBLOCK, &set, &old);
    // SIGTERM stands for all three, which are always blocked and unblocked together; the
    // destructor blocks again only what was blocked before.
    m_wasBlocked = sigismember(&old, SIGTERM) == 1;
}

SignalStop::Unblocked::~Unblocked()
{
    if (m_wasBlocked)
        blockStopSignals();
}

SignalStop::SignalStop(Log log, QObject* parent)
    : QObject(parent)
    , m_watch(std::make_shared<Watch>())
{
    const sigset_t set = stopSignals();
    m_watch->log = std::move(log);
    m_watch->owner = this;
    m_watch->signalFd = ::signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
    m_watch->wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    // Without either descriptor no thread starts: requested() stays false, stillWorking does
    // nothing and the destructor returns early.
    if (m_watch->signalFd < 0 || m_watch->wakeFd < 0)
        return;
    // The thread is started with the stop signals blocked (inherited from this
    // thread), like every other thread of the process.
    m_watch->thread = std::thread([watch = m_watch] { watch->run(); });
}

SignalStop::~SignalStop()
{
    {
        // Cleared first so readSignals can no longer queue stopRequested to this object.
        const std::lock_guard<std::mutex> lock(m_watch->ownerMutex);
        m_watch->owner = nullptr;
    }
    if (!m_watch->thread.joinable())
        return;
    // The detached thread's own copy of the shared Watch keeps the deadline alive through the rest
    // of the shutdown.
    if (requested()) {
        m_watch->thread.detach();
        return;
    }
    // Any non-zero count makes the eventfd readable, which run() takes as the order to return.
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_watch->wakeFd, &one, sizeof one);
    m_watch->thread.join();
}

bool SignalStop::requested() const
{
    return m_watch->signo.load() != 0;
}

void SignalStop::stillWorking()
{
    const qint64 armed = m_watch->armedAt.load();
    if (m_watch->signo.load() == 0 || armed == 0)
        return;
    // Example: a signal at 0 ms and a call at 58000 ms give min(62000, 60000), so the deadline
    // stays at 60000 ms.
    m_watch->deadline = std::min(nowMs() + kGraceMs, armed + kLongestDeferralMs);
}

} // namespace app
