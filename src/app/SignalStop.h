#pragma once

#include <QObject>

class QSocketNotifier;

namespace app {

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the user-interface
// thread, so that a stop asked for by the system (a shutdown, an
// administrator) closes the program in order: the chosen supplier is saved and
// the database connection closed.
//
// The signals are blocked in every thread (blockStopSignals() runs first in
// main(), before any thread exists) and read from a signalfd. The embedded
// database engine installs handlers of its own for them; a handler of ours
// would race with those, and the engine's shutdown running beside our close
// leaves the detach spinning. A blocked signal reaches no handler at all.
class SignalStop : public QObject
{
    Q_OBJECT
public:
    // Blocks the three signals in the calling thread; threads created later inherit it.
    static void blockStopSignals();

    // Programs started by this one must get the signals again: the mask is
    // inherited across fork and exec. Starting them inside this scope does that.
    class Unblocked
    {
    public:
        Unblocked();
        ~Unblocked();
        Unblocked(const Unblocked&) = delete;
        Unblocked& operator=(const Unblocked&) = delete;

    private:
        bool m_wasBlocked = false;
    };

    explicit SignalStop(QObject* parent = nullptr);
    ~SignalStop() override;

signals:
    void stopRequested();

private:
    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace app
