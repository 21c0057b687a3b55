/*
 * Constructing the object saves the current ui hook and installs a lambda that sends each message
 * window to answer(); the destructor puts the saved hook back. answer() records the caption and
 * text first, then either hands the window to the custom action or presses the next queued button
 * through press().
 */
#include "support/widgets/MessageAnswers.h"

#include "ui/OknoZpravy.h"

#include <QAbstractButton>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>

namespace testsupport {

MessageAnswers::MessageAnswers(std::initializer_list<int> buttons)
    : m_buttons(buttons)
    , m_previous(ui::odpovedNaZpravy())
{
    ui::nastavitOdpovedNaZpravy([this](QDialog& window) { answer(window); });
}

// Delegates to the button constructor with no buttons so that the hook is still installed;
// answer() checks m_action before the queue, so the queue is never used.
MessageAnswers::MessageAnswers(std::function<void(QDialog&)> action)
    : MessageAnswers()
{
    m_action = std::move(action);
}

MessageAnswers::~MessageAnswers()
{
    ui::nastavitOdpovedNaZpravy(m_previous);
}

QString MessageAnswers::text(QDialog& window)
{
    if (auto* message = qobject_cast<ui::OknoZpravy*>(&window))
        return message->text();
    if (auto* box = qobject_cast<QMessageBox*>(&window))
        return box->text();
    return QString();
}

void MessageAnswers::press(QDialog& window, int button)
{
    if (auto* box = qobject_cast<QMessageBox*>(&window)) {
        const QList<QAbstractButton*> buttons = box->buttons();
        // Button n is index n-1; an out-of-range index, such as 3 on a two-button box, falls back
        // to the first button.
        buttons.value(button - 1, buttons.first())->click();
        return;
    }
    if (auto* pressed = window.findChild<QPushButton*>(button == 2 ? "btnDruhe" : "btnPrvni"))
        pressed->click();
    else
        window.done(button);
}

void MessageAnswers::answer(QDialog& window)
{
    m_captions.append(window.windowTitle());
    m_texts.append(text(window));
    if (m_action) {
        m_action(window);
        return;
    }
    int button = 1;
    if (!m_buttons.empty()) {
        button = m_buttons.front();
        m_buttons.pop_front();
    }
    press(window, button);
}

} // namespace testsupport
