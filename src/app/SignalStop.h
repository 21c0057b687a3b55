#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace app {

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the user-interface
// thread, so that a stop asked for by the system (a shutdown, an
// administrator) closes the program in order: the chosen supplier is saved and
// the database connection closed.
//
// The signals are blocked in every thread (blockStopSignals() runs first in
// main(), before any thread exists) and read from a signalfd by a watch
// thread of this class. The embedded database engine installs handlers of its
// own for them; a handler of ours would race with those, and the engine's
// shutdown running beside our close leaves the detach spinning. A blocked
// signal reaches no handler at all.
//
// The watch thread needs nothing of the user-interface thread, which may hang
// in the database client on a server that does not answer. From the first stop
// signal on it guards the ordered close: when the process has not ended
// within kGraceMs, it writes a line to the log and ends the process itself with
// exit code 128 + the signal number.
class SignalStop : public QObject
{
    Q_OBJECT
public:
    using Log = std::function<void(const QString&)>;

    // Four seconds for the ordered close, so that the process is gone within five.
    static constexpr int kGraceMs = 4000;
    // The longest a stop may wait for work that reports progress (stillWorking()).
    static constexpr int kLongestDeferralMs = 60000;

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

    // log receives the line written when the watch thread ends the process;
    // it is called on the watch thread.
    explicit SignalStop(Log log = {}, QObject* parent = nullptr);
    // After a stop signal the watch thread outlives this object: whatever runs
    // after it on the way out is still guarded.
    ~SignalStop() override;

    // True from the first stop signal on (also before stopRequested() is delivered).
    bool requested() const;

    // A stop that waits for work which must not be cut short (a schema upgrade
    // step that has not committed yet) calls this whenever the work makes
    // progress: the grace time starts again, up to kLongestDeferralMs after the
    // signal. Without a stop signal it does nothing.
    void stillWorking();

signals:
    void stopRequested();

private:
    struct Watch;
    std::shared_ptr<Watch> m_watch;
};

} // namespace app
