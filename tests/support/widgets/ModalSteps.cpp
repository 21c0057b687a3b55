#include "support/widgets/ModalSteps.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

namespace testsupport {

ModalSteps::ModalSteps(int limitMs)
    : m_limitMs(limitMs)
{
    m_clock.start();
    connect(&m_timer, &QTimer::timeout, this, &ModalSteps::tick);
    m_timer.start(10);
}

void ModalSteps::step(Condition condition, Action action)
{
    m_steps.emplace_back(std::move(condition), std::move(action));
}

void ModalSteps::tick()
{
    QWidget* window = QApplication::activeModalWidget();
    if (!window)
        return;
    if (m_clock.elapsed() > m_limitMs) {
        m_timedOut = true;
        if (auto* dialog = qobject_cast<QDialog*>(window))
            dialog->done(2);
        else
            window->close();
        return;
    }
    if (m_steps.empty() || !m_steps.front().first(window))
        return;
    // Deferred: an action that opens a modal window of its own blocks in it,
    // and a timer does not fire again while its handler runs. The window may
    // be gone by then; the step is not run on anything else.
    QTimer::singleShot(0, this, [action = std::move(m_steps.front().second), target = QPointer<QWidget>(window)] {
        if (target)
            action(target);
    });
    m_steps.pop_front();
}

} // namespace testsupport
