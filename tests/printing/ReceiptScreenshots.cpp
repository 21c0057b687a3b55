// Renders the receipt layouts from a demo station database as pictures for
// the documentation:
//   receipt_screenshots <folder>
// receipt-a4.png                 A4, one copy, VAT payer
// receipt-a4-two-per-sheet.png   two copies of three items on one sheet
// receipt-80mm.png, receipt-58mm.png   the till rolls (cut below the last line)
// receipt-cancelled.png          a cancelled receipt, A4 and 80 mm side by side
// receipt-non-payer.png          a supplier that is no VAT payer, card payment
// receipt-12-percent.png         a 21 % and a 12 % item: a recapitulation row per rate, A4 and 80 mm

#include "DemoStation.h"

#include "support/ScreenshotFolder.h"

#include "printing/RptUctenka.h"
#include "printing/RptUctenkaTermo58.h"
#include "printing/RptUctenkaTermo80.h"

#include <QGuiApplication>
#include <QPainter>

namespace {

// The page down to a few millimetres below its last ink.
QImage cropped(const QImage& page, int dpi)
{
    const QImage gray = page.convertToFormat(QImage::Format_Grayscale8);
    int last = 0;
    for (int y = 0; y < gray.height(); ++y) {
        const uchar* line = gray.constScanLine(y);
        for (int x = 0; x < gray.width(); ++x) {
            if (line[x] < 200) {
                last = y;
                break;
            }
        }
    }
    return page.copy(0, 0, page.width(), std::min(page.height(), last + dpi * 4 / 25));
}

QImage render(printing::Sestava& report, int id, int dpi, bool crop)
{
    const auto pdf = demo::render(report, id);
    const QImage page = pdf->pageImage(1, dpi);
    return crop ? cropped(page, dpi) : page;
}

// Pictures side by side on white, with a grey frame round each.
QImage besideEachOther(const std::vector<QImage>& images)
{
    int width = 20;
    int height = 0;
    for (const QImage& i : images) {
        width += i.width() + 20;
        height = std::max(height, i.height());
    }
    QImage sheet(width, height + 40, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.setPen(QColor(0xB0, 0xB0, 0xB0));
    int x = 20;
    for (const QImage& i : images) {
        painter.drawImage(x, 20, i);
        painter.drawRect(x - 1, 19, i.width() + 1, i.height() + 1);
        x += i.width() + 20;
    }
    return sheet;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const QString folder = testsupport::screenshotFolder(argc, argv, "receipt_screenshots");
    if (folder.isEmpty())
        return 2;
    demo::setUp();

    testsupport::DocumentSpec doc;
    doc.number = "P00125/26";
    doc.customer = 1;
    doc.note = 1;
    doc.items = {{.vehicle = 1, .description = 1, .price = "1400,00"},
                 {.vehicle = 9, .description = 2, .price = "1800,00"},
                 {.vehicle = 1, .description = 6, .vatRate = 3, .price = "650,00"}};
    demo::supplier(1, {});
    const int single = demo::document(doc);
    demo::supplier(1, {.twoPerSheet = true});
    doc.number = "P00126/26";
    const int twoPerSheet = demo::document(doc);
    doc.number = "P00127/26";
    doc.cancelled = true;
    const int cancelled = demo::document(doc);

    testsupport::DocumentSpec nonPayer;
    nonPayer.supplier = 2;
    nonPayer.number = "E0031";
    nonPayer.payment = 2;
    nonPayer.customer = 4;
    nonPayer.items = {{.vehicle = 2, .description = 7, .vatRate = 1, .price = "850,00"},
                      {.vehicle = 3, .description = 5, .vatRate = 1, .price = "650,00"}};
    demo::supplier(2, {.vatPayer = false});
    const int nonPayerId = demo::document(nonPayer);

    testsupport::DocumentSpec twelve;
    twelve.number = "P00128/26";
    twelve.customer = 1;
    // Rate row 5 is the 12 % that the schema upgrade adds.
    twelve.items = {{.vehicle = 1, .description = 1, .price = "1400,00"},
                    {.vehicle = 1, .description = 9, .vatRate = 5, .price = "168,00"}};
    demo::supplier(1, {});
    const int twelveId = demo::document(twelve);

    bool ok = true;
    const auto save = [&](const QImage& image, const char* name) {
        ok = image.save(folder + "/" + name) && ok;
    };
    {
        demo::supplier(1, {});
        printing::RptUctenka a4(demo::kontext());
        save(render(a4, single, 100, false), "receipt-a4.png");
        printing::RptUctenkaTermo80 roll80(demo::kontext());
        save(render(roll80, single, 200, true), "receipt-80mm.png");
        printing::RptUctenkaTermo58 roll58(demo::kontext());
        save(render(roll58, single, 200, true), "receipt-58mm.png");
    }
    {
        demo::supplier(1, {.twoPerSheet = true});
        printing::RptUctenka a4(demo::kontext());
        save(render(a4, twoPerSheet, 100, false), "receipt-a4-two-per-sheet.png");
        printing::RptUctenka a4Cancelled(demo::kontext());
        printing::RptUctenkaTermo80 rollCancelled(demo::kontext());
        demo::supplier(1, {});
        save(besideEachOther({render(a4Cancelled, cancelled, 100, true), render(rollCancelled, cancelled, 120, true)}),
             "receipt-cancelled.png");
    }
    {
        printing::RptUctenka a4(demo::kontext());
        printing::RptUctenkaTermo80 roll80(demo::kontext());
        save(besideEachOther({render(a4, nonPayerId, 100, true), render(roll80, nonPayerId, 120, true)}),
             "receipt-non-payer.png");
    }
    {
        demo::supplier(1, {});
        printing::RptUctenka a4(demo::kontext());
        printing::RptUctenkaTermo80 roll80(demo::kontext());
        save(besideEachOther({render(a4, twelveId, 100, true), render(roll80, twelveId, 120, true)}),
             "receipt-12-percent.png");
    }
    demo::tearDown();
    return ok ? 0 : 1;
}
