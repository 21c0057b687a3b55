#include "printing/CupsPrinterSystem.h"

#include "printing/Document.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>

namespace printing {

namespace {

// The cups-pdf queue writes its files into a folder of its own configuration,
// where nobody at the counter looks; its drivers name themselves so.
bool isCupsPdf(const QPrinterInfo& info)
{
    return info.makeAndModel().contains(QLatin1String("CUPS-PDF"), Qt::CaseInsensitive);
}

} // namespace

int CupsPrinterSystem::paperWidth(double millimetres)
{
    return int(std::lround(millimetres)) * 10;
}

std::vector<InstalledPrinter> CupsPrinterSystem::printers()
{
    std::vector<InstalledPrinter> result;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
        InstalledPrinter p;
        p.name = info.printerName();
        const QPageSize page = info.defaultPageSize();
        p.hasSettings = page.isValid();
        if (p.hasSettings)
            p.paperWidth = paperWidth(page.size(QPageSize::Millimeter).width());
        p.isPdfQueue = isCupsPdf(info);
        p.isDefault = info.isDefault();
        result.push_back(p);
    }
    return result;
}

bool CupsPrinterSystem::print(const Document& document, const QString& printer)
{
    QPrinter device(QPrinterInfo::printerInfo(printer), QPrinter::HighResolution);
    if (device.printerName() != printer)
        return false;
    return document.print(device);
}

} // namespace printing
