#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QToolButton;

namespace app {

// The main window's own caption bar: the title, the supplier choice and the
// minimise / maximise / restore / close buttons. Dragging it moves the window.
class CaptionBar : public QWidget
{
    Q_OBJECT
public:
    explicit CaptionBar(QWidget* parent);

    void setTitle(const QString& title);
    QString title() const;
    QComboBox* supplierChoice() const { return m_supplierChoice; }
    // Maximised form: the restore button is shown; restored form: the maximise button.
    void setMaximizedForm(bool maximized);
    void setColors(const QColor& background, const QColor& text);

signals:
    void minimizeClicked();
    void maximizeClicked();
    void restoreClicked();
    void closeClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QLabel* m_title;
    QComboBox* m_supplierChoice;
    QToolButton* m_minimize;
    QToolButton* m_maximize;
    QToolButton* m_restore;
    QToolButton* m_close;
};

} // namespace app
