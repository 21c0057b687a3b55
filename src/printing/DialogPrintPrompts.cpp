/*
 * Asks the operator through Qt windows. When a message log is given, warnings and information go
 * to the log instead and no busy window shows. showBusy and hideBusy share two pieces of state:
 * the busy window, reused across calls, and a flag that the wait cursor was pushed. However many
 * times showBusy runs, the cursor is therefore restored once, and the destructor hides both.
 */
#include "printing/DialogPrintPrompts.h"

#include "printing/FrmPodkladFaText.h"

#include "ui/BusyWindow.h"
#include "ui/Zpravy.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace printing {

DialogPrintPrompts::DialogPrintPrompts(QWidget* parent, MessageLog messageLog)
    : m_parent(parent)
    , m_messageLog(std::move(messageLog))
{
}

DialogPrintPrompts::~DialogPrintPrompts()
{
    hideBusy();
}

std::optional<PrintPrompts::Choice> DialogPrintPrompts::choosePrinter(const QStringList& printers, int lastChosen)
{
    // The previous choice is preselected only while it is a valid index into printers; otherwise
    // the system default is used.
    const QPrinterInfo preselected = lastChosen >= 0 && lastChosen < printers.size()
        ? QPrinterInfo::printerInfo(printers[lastChosen])
        : QPrinterInfo::defaultPrinter();
    QPrinter printer(preselected, QPrinter::HighResolution);
    QPrintDialog dialog(&printer, m_parent);
    dialog.setObjectName(QStringLiteral("dlgTiskarna"));
    // The dispatcher chooses pages and files itself: the dialog picks a printer and the copies.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The answer is an index into printers, so a printer picked in the dialog but absent from that
    // list counts as a cancel.
    const int index = int(printers.indexOf(printer.printerName()));
    if (index < 0)
        return std::nullopt;
    return Choice{index, std::max(1, printer.copyCount())};
}

void DialogPrintPrompts::warn(const QString& text)
{
    if (m_messageLog)
        m_messageLog(text);
    else
        ui::varovani(m_parent, text);
}

void DialogPrintPrompts::inform(const QString& text)
{
    if (m_messageLog)
        m_messageLog(text);
    else
        ui::informace(m_parent, text);
}

void DialogPrintPrompts::showBusy(const QString& title)
{
    if (m_messageLog)
        return;
    if (!m_waitCursor)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    m_waitCursor = true;
    if (m_busy)
        m_busy->setTitle(title);
    else
        m_busy = new ui::BusyWindow(m_parent, title);
    m_busy->showNow();
}

void DialogPrintPrompts::hideBusy()
{
    // Deleting the guarded pointer clears it, so the next showBusy creates a new window; deleting
    // a null pointer does nothing.
    delete m_busy;
    if (m_waitCursor)
        QApplication::restoreOverrideCursor();
    m_waitCursor = false;
}

bool DialogPrintPrompts::headingWithNumber(const QString& number)
{
    FrmPodkladFaText dialog(number, m_parent);
    // The choice is read whether the dialog was accepted or closed.
    dialog.exec();
    return dialog.sCislem();
}

} // namespace printing
