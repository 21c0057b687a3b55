#pragma once

#include <QWidget>

class QCloseEvent;

namespace ui {

class AppContext;

// A work window: a child window shown in the main window's work area (only one
// at a time). It refuses to close unless its own close button asked for it,
// or the program is closing (the exit-confirmed flag) or the shell is closing
// all work windows (the closing-all flag).
class WorkWindow : public QWidget
{
    Q_OBJECT
public:
    explicit WorkWindow(AppContext& context, QWidget* parent = nullptr);

    AppContext& context() const { return m_context; }

    // The window's own close button: closes it.
    void closeByButton();

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    AppContext& m_context;
    bool m_closeAllowed = false;
};

} // namespace ui
