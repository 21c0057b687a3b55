#include "app/SignalStop.h"

#include <QSocketNotifier>

#include <csignal>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace app {

namespace {

sigset_t stopSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    return set;
}

} // namespace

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
    m_wasBlocked = sigismember(&old, SIGTERM) == 1;
}

SignalStop::Unblocked::~Unblocked()
{
    if (m_wasBlocked)
        blockStopSignals();
}

SignalStop::SignalStop(QObject* parent)
    : QObject(parent)
{
    const sigset_t set = stopSignals();
    m_fd = ::signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
    if (m_fd < 0)
        return;
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        signalfd_siginfo info;
        bool any = false;
        while (::read(m_fd, &info, sizeof info) == static_cast<ssize_t>(sizeof info))
            any = true;
        if (any)
            emit stopRequested();
    });
}

SignalStop::~SignalStop()
{
    delete m_notifier;
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace app
