#pragma once

#include "printing/PrinterSystem.h"

namespace printing {

// The printers of CUPS through Qt PrintSupport.
class CupsPrinterSystem : public PrinterSystem
{
public:
    std::vector<InstalledPrinter> printers() override;
    bool print(const Document& document, const QString& printer) override;

    // A page width in millimetres as the dispatcher counts it: tenths of a
    // millimetre, rounded to whole millimetres.
    static int paperWidth(double millimetres);
};

} // namespace printing
