/*
 * A menu entry drawn as a coloured label: entering it paints the selected colours and emits
 * hovered, a left press sinks its frame, and a left release inside it emits clicked. A disabled
 * panel keeps its disabled colours and emits neither signal.
 */
#include "app/MenuPanel.h"

#include <QMouseEvent>

namespace app {

MenuPanel::MenuPanel(int index, int command, const QString& caption, const Colors& barvy, bool disabled,
                     QWidget* parent)
    : QLabel(caption, parent)
    , m_index(index)
    , m_command(command)
    , m_colors(barvy)
    , m_disabled(disabled)
{
    setObjectName(QStringLiteral("mnuItem_%1").arg(index));
    setAlignment(Qt::AlignCenter);
    // Without auto-fill the Window colour set in paintState would not be painted behind the
    // caption.
    setAutoFillBackground(true);
    setCursor(disabled ? Qt::ArrowCursor : Qt::PointingHandCursor);
    setEnabled(!disabled);
    paintState(false);
}

void MenuPanel::paintState(bool selected)
{
    QPalette p = palette();
    QColor bg = m_disabled ? m_colors.backgroundDisabled : selected ? m_colors.backgroundSelected : m_colors.background;
    QColor fg = m_disabled ? m_colors.fontDisabled : selected ? m_colors.fontSelected : m_colors.font;
    // All three colour groups get the same colours, so the look does not change with window focus,
    // and a disabled panel, drawn with the Disabled group, still shows the chosen disabled
    // colours.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Window, bg);
        p.setColor(group, QPalette::WindowText, fg);
    }
    setPalette(p);
}

void MenuPanel::enterEvent(QEnterEvent* event)
{
    QLabel::enterEvent(event);
    if (m_disabled)
        return;
    paintState(true);
    emit hovered(this);
}

void MenuPanel::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    paintState(false);
}

void MenuPanel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !m_disabled) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

void MenuPanel::mouseReleaseEvent(QMouseEvent* event)
{
    // Cleared on every release, whatever the button, undoing the sunken frame of the press.
    setFrameStyle(QFrame::NoFrame);
    // A release outside the panel cancels the click, so dragging off an entry runs no command.
    if (event->button() == Qt::LeftButton && !m_disabled && rect().contains(event->position().toPoint())) {
        event->accept();
        emit clicked(this);
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

} // namespace app
