#pragma once

#include <QString>

#include <vector>

namespace printing {

class Document;

// One installed printer as the print dispatcher sees it.
struct InstalledPrinter
{
    QString name;
    // The paper width of its default page size in tenths of a millimetre,
    // counted in whole millimetres (an A4 given in points is 2100, not 2099).
    int paperWidth = 2100;
    // The printer has document settings (a page size); one without them is
    // never taken as the fixed printer of a role.
    bool hasSettings = true;
    // The queue that only makes PDF files somewhere on the machine (cups-pdf):
    // the program writes the PDF itself where the operator finds it.
    bool isPdfQueue = false;
    bool isDefault = false;
};

// The operating system's printers: the installed ones, read once per print so
// that indexes stay stable, and printing a laid-out report on one of them.
class PrinterSystem
{
public:
    virtual ~PrinterSystem() = default;

    virtual std::vector<InstalledPrinter> printers() = 0;
    // Prints the document as one job, titled with the report title, on the
    // printer of that name. False when the printer did not take the job.
    virtual bool print(const Document& document, const QString& printer) = 0;
};

} // namespace printing
