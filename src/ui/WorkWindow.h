#pragma once

#include <QWidget>

#include <optional>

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

    // What the main window's print action prints while this window is the
    // active work window: a document id (or -1 / -2 for the closings) and
    // whether the window is the operations window of that document.
    struct TiskoveZadani
    {
        int dokladId = 0;
        bool zOknaOperaci = false;
    };
    // Nothing (the default): the print action prints nothing.
    virtual std::optional<TiskoveZadani> tiskoveZadani() const { return std::nullopt; }

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    AppContext& m_context;
    bool m_closeAllowed = false;
};

} // namespace ui
