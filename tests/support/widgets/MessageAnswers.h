#pragma once

#include "ui/Zpravy.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <initializer_list>

class QDialog;

namespace testsupport {

// Answers the program's message windows while it lives, through the hook of
// ui::Zpravy: each window with the next of the given buttons (1 the first,
// 2 the second), and with the first button once they are used up. Keeps the
// caption and the text of every window it answered. The hook that was set
// before comes back when it ends.
class MessageAnswers
{
public:
    explicit MessageAnswers(std::initializer_list<int> buttons = {});
    // Runs action on every message window instead of pressing a button; the
    // action answers the window itself.
    explicit MessageAnswers(std::function<void(QDialog&)> action);
    ~MessageAnswers();

    MessageAnswers(const MessageAnswers&) = delete;
    MessageAnswers& operator=(const MessageAnswers&) = delete;

    const QStringList& texts() const { return m_texts; }
    const QStringList& captions() const { return m_captions; }

    // The text of a message window, and a press of its first (1) or second (2) button.
    static QString text(QDialog& window);
    static void press(QDialog& window, int button);

private:
    void answer(QDialog& window);

    std::deque<int> m_buttons;
    std::function<void(QDialog&)> m_action;
    QStringList m_texts;
    QStringList m_captions;
    ui::OdpovedNaZpravu m_previous;
};

} // namespace testsupport
