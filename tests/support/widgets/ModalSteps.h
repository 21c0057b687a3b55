#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <deque>
#include <functional>

class QWidget;

namespace testsupport {

// Drives modal windows other than message windows (those answer through
// MessageAnswers) that a test cannot reach while their exec() runs: every
// 10 ms it looks at the active modal window and, when the next step's
// condition holds for it, runs the step. After the time limit it closes every
// modal window, so that a test fails instead of hanging.
class ModalSteps : public QObject
{
    Q_OBJECT
public:
    using Condition = std::function<bool(QWidget*)>;
    using Action = std::function<void(QWidget*)>;

    explicit ModalSteps(int limitMs = 20000);

    void step(Condition condition, Action action);
    // A step for the next modal window of type T.
    template <typename T>
    void onNext(std::function<void(T*)> action)
    {
        step([](QWidget* w) { return qobject_cast<T*>(w) != nullptr; },
             [action](QWidget* w) { action(qobject_cast<T*>(w)); });
    }

    bool done() const { return m_steps.empty(); }
    bool timedOut() const { return m_timedOut; }

private:
    void tick();

    std::deque<std::pair<Condition, Action>> m_steps;
    QTimer m_timer;
    QElapsedTimer m_clock;
    int m_limitMs;
    bool m_timedOut = false;
};

} // namespace testsupport
