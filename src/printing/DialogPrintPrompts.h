#pragma once

#include "printing/PrintPrompts.h"

#include <QPointer>

class QWidget;

namespace ui {
class BusyWindow;
}

namespace printing {

// The print dispatcher's windows: the printer dialog with its copy count, the
// warning and information windows, the busy window with the wait cursor and
// the heading choice of the list of an invoice's bases.
class DialogPrintPrompts : public PrintPrompts
{
public:
    explicit DialogPrintPrompts(QWidget* parent);
    ~DialogPrintPrompts() override;

    std::optional<Choice> choosePrinter(const QStringList& printers, int lastChosen) override;
    void warn(const QString& text) override;
    void inform(const QString& text) override;
    void showBusy(const QString& title) override;
    void hideBusy() override;
    bool headingWithNumber(const QString& number) override;

private:
    QPointer<QWidget> m_parent;
    QPointer<ui::BusyWindow> m_busy;
    bool m_waitCursor = false;
};

} // namespace printing
