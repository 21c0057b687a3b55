#pragma once

#include "printing/PrintPrompts.h"

#include <QPointer>

#include <functional>

class QWidget;

namespace ui {
class BusyWindow;
}

namespace printing {

// The print dispatcher's windows: the printer dialog with its copy count, the
// warning and information windows, the busy window with the wait cursor and
// the heading choice of the list of an invoice's bases.
//
// A print-only run gives a message log: what would be a warning or an
// information goes there instead and no busy window shows, so the run never
// waits on a window; the printer dialog and the heading choice still ask.
class DialogPrintPrompts : public PrintPrompts
{
public:
    using MessageLog = std::function<void(const QString&)>;

    explicit DialogPrintPrompts(QWidget* parent, MessageLog messageLog = {});
    ~DialogPrintPrompts() override;

    std::optional<Choice> choosePrinter(const QStringList& printers, int lastChosen) override;
    void warn(const QString& text) override;
    void inform(const QString& text) override;
    void showBusy(const QString& title) override;
    void hideBusy() override;
    bool headingWithNumber(const QString& number) override;

private:
    QPointer<QWidget> m_parent;
    MessageLog m_messageLog;
    QPointer<ui::BusyWindow> m_busy;
    bool m_waitCursor = false;
};

} // namespace printing
