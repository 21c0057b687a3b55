#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace printing {

// What the print dispatcher asks of the operator and shows them. The windows
// implement it (DialogPrintPrompts); the service never touches a widget.
class PrintPrompts
{
public:
    struct Choice
    {
        int printer = -1; // index into the printers offered
        int copies = 1;
    };

    virtual ~PrintPrompts() = default;

    // The printer dialog over the installed printers, preselecting the last
    // chosen one (-1: the default). Nothing when the operator cancelled.
    virtual std::optional<Choice> choosePrinter(const QStringList& printers, int lastChosen) = 0;
    // The modal warning window.
    virtual void warn(const QString& text) = 0;
    // The modal information window.
    virtual void inform(const QString& text) = 0;
    // The busy window with that title and the wait cursor; hideBusy() takes
    // both away and may be called when nothing is shown.
    virtual void showBusy(const QString& title) = 0;
    virtual void hideBusy() = 0;
    // Asks for the heading of the list of an invoice's bases: true for the
    // heading with the invoice number, false for the one without.
    virtual bool headingWithNumber(const QString& number) = 0;
};

} // namespace printing
