#pragma once

#include <QLabel>

namespace app {

// One entry of the menu: a flat panel with its caption that changes colour
// under the mouse and reports clicks with its command number.
class MenuPanel : public QLabel
{
    Q_OBJECT
public:
    struct Colors
    {
        QColor background, backgroundSelected, backgroundDisabled;
        QColor font, fontSelected, fontDisabled;
    };

    MenuPanel(int index, int command, const QString& caption, const Colors& barvy, bool disabled, QWidget* parent);

    int index() const { return m_index; }
    int command() const { return m_command; }

signals:
    void hovered(app::MenuPanel* panel);
    void clicked(app::MenuPanel* panel);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void paintState(bool selected);

    int m_index;
    int m_command;
    Colors m_colors;
    bool m_disabled;
};

} // namespace app
