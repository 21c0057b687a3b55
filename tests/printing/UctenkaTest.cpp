// The three receipt layouts loaded from a demo station database, read back
// from their PDFs.
#include "DemoStation.h"

#include "printing/RptUctenka.h"
#include "printing/RptUctenkaTermo58.h"
#include "printing/RptUctenkaTermo80.h"

#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

using testsupport::DocumentSpec;
using testsupport::ItemSpec;

namespace {

// The text of every page with the runs of blanks (the layout's columns)
// collapsed to one, line by line. pdftotext drops the narrow blank of a
// right-aligned "0 %"; it is put back.
QString flat(const testsupport::ReportPdf& pdf)
{
    static const QRegularExpression percent(QStringLiteral("(\\d)%"));
    QStringList lines;
    for (const QString& line : pdf.text().split(u'\n')) {
        const QString s = line.simplified();
        if (!s.isEmpty())
            lines << QString(s).replace(percent, QStringLiteral("\\1 %"));
    }
    return lines.join(u'\n');
}

struct Printed
{
    QString a4;
    QString roll80;
    QString roll58;
};

Printed printAll(int id)
{
    printing::RptUctenka a4(demo::kontext());
    printing::RptUctenkaTermo80 roll80(demo::kontext());
    printing::RptUctenkaTermo58 roll58(demo::kontext());
    return {flat(*demo::render(a4, id)), flat(*demo::render(roll80, id)), flat(*demo::render(roll58, id))};
}

std::vector<testsupport::ReportPdf::Word> find(const testsupport::ReportPdf& pdf, int page, const QString& text)
{
    std::vector<testsupport::ReportPdf::Word> found;
    for (const auto& w : pdf.words(page)) {
        if (w.text == text)
            found.push_back(w);
    }
    return found;
}

// The rows of a page (top in millimetres) that hold a dashed line across the
// sheet: dashes of one length with gaps between them from one side to the other.
QList<double> dashedRows(const testsupport::ReportPdf& pdf, int page)
{
    constexpr int dpi = 150;
    constexpr double mm = 25.4 / dpi;
    const QImage image = pdf.pageImage(page, dpi).convertToFormat(QImage::Format_Grayscale8);
    QList<double> rows;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        QList<int> dashes;
        int first = -1;
        int last = -1;
        int dark = 0;
        for (int x = 0, start = -1; x <= image.width(); ++x) {
            const bool isDark = x < image.width() && line[x] < 128;
            if (isDark && start < 0)
                start = x;
            if (!isDark && start >= 0) {
                dashes << x - start;
                dark += x - start;
                if (first < 0)
                    first = start;
                last = x;
                start = -1;
            }
        }
        if (dashes.size() < 60 || first * mm > 20 || last * mm < 180)
            continue;
        // Text crosses a row in strokes of all widths and leaves it mostly light.
        std::sort(dashes.begin(), dashes.end());
        const int shortDash = dashes[dashes.size() / 10];
        const double filled = double(dark) / (last - first);
        const bool even = shortDash * mm > 0.6 && shortDash * 2 >= dashes[dashes.size() * 9 / 10];
        if (even && filled > 0.5 && filled < 0.85 && (rows.isEmpty() || y * mm - rows.back() > 1.0))
            rows << y * mm;
    }
    return rows;
}

// Whether the texts occur in this order.
bool inOrder(const QString& text, const QStringList& parts)
{
    qsizetype from = 0;
    for (const QString& part : parts) {
        from = text.indexOf(part, from);
        if (from < 0)
            return false;
    }
    return true;
}

} // namespace

TEST(Uctenka, A4ReceiptOfAVatPayer)
{
    demo::supplier(1, {});
    DocumentSpec doc;
    doc.customer = 1;
    doc.note = 1;
    doc.items
        = {{.vehicle = 1, .description = 1, .price = "1500,00"}, {.description = 8, .vatRate = 1, .price = "100,00"}};
    printing::RptUctenka report(demo::kontext());
    EXPECT_EQ(report.nactiData(demo::document(doc)), 1);
    const testsupport::ReportPdf pdf(report.report().layout());
    EXPECT_EQ(pdf.pageCount(), 1);
    EXPECT_EQ(pdf.info("Page size"), "595 x 842 pts (A4)");
    const QString text = flat(pdf);
    for (const char* expected : {
             "Účtenka za hotové - daňový doklad P00001/26",
             "Vaduvod STK s.r.o. AutoDoprava Novák s.r.o.",
             "Průmyslová 12 Křenová 45",
             "62800 Brno 60200 Brno",
             "IČO: 26345188 DIČ: CZ26345188 IČO: 27610349 DIČ: CZ27610349",
             "Způsob úhrady: Hotově Doklad vystavil: Nováková Jana",
             "Datum vystavení: 14.3.2026 Poznámka: Děkujeme za Vaši návštěvu a přejeme šťastnou cestu",
             "Pol. Stručný popis provedených úkonů DPH Cena s DPH",
             "1 Technická prohlídka pravidelná (RZ: 1BA2345 - ŠKODA OCTAVIA) 21 % 1500,00 Kč",
             "2 Vystavení duplikátu protokolu 0 % 100,00 Kč",
             "Daňová rekapitulace Sazba DPH Základ daně DPH Celkem Celkem k úhradě",
             "0 % 100,00 Kč 0,00 Kč 100,00 Kč",
             "1 600,00 Kč",
             "21 % 1 239,67 Kč 260,33 Kč 1 500,00 Kč",
             "Orvix-Účtenky 2.4 (www.orvix.cz)",
         })
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

// A document of 12 % and 21 % items prints a row for each of its two rates
// and none for a rate it does not use, on every layout; the total is their sum.
TEST(Uctenka, RecapitulationHasARowPerRateUsed)
{
    demo::supplier(1, {});
    DocumentSpec doc;
    doc.items
        = {{.description = 1, .vatRate = 4, .price = "1210,00"}, {.description = 8, .vatRate = 5, .price = "112,00"}};
    const Printed p = printAll(demo::document(doc));
    EXPECT_TRUE(p.a4.contains("Vystavení duplikátu protokolu 12 % 112,00 Kč")) << p.a4.toStdString();
    EXPECT_TRUE(inOrder(p.a4, {"12 % 100,00 Kč 12,00 Kč 112,00 Kč", "21 % 1 000,00 Kč 210,00 Kč 1 210,00 Kč"}))
        << p.a4.toStdString();
    EXPECT_TRUE(p.a4.contains("1 322,00 Kč"));
    EXPECT_FALSE(p.a4.contains("15 %"));
    EXPECT_FALSE(p.a4.contains("0 % 0,00"));

    for (const QString& roll : {p.roll80, p.roll58}) {
        EXPECT_TRUE(inOrder(roll, {"Daň Základ DPH Celkem", "12 % 100,00 12,00 112,00", "21 % 1000,00 210,00 1210,00"}))
            << roll.toStdString();
        EXPECT_TRUE(roll.contains("Součet 1 322,00 Kč"));
        EXPECT_FALSE(roll.contains("15 %"));
    }
}

// A document of the old rates alone keeps the three rows 0 / 15 / 21 in their
// places, the unused ones with zeros.
TEST(Uctenka, OnlyTheOldRatesPrintTheThreeRowLayout)
{
    demo::supplier(1, {});
    DocumentSpec doc;
    doc.items = {{.description = 1, .vatRate = 4, .price = "1210,00"}};
    const Printed p = printAll(demo::document(doc));
    EXPECT_TRUE(inOrder(p.a4,
                        {"0 % 0,00 Kč 0,00 Kč 0,00 Kč", "15 % 0,00 Kč 0,00 Kč 0,00 Kč",
                         "21 % 1 000,00 Kč 210,00 Kč 1 210,00 Kč", "Orvix-Účtenky 2.4"}))
        << p.a4.toStdString();
    for (const QString& roll : {p.roll80, p.roll58}) {
        EXPECT_TRUE(inOrder(
            roll, {"0 % 0,00 0,00 0,00", "15 % 0,00 0,00 0,00", "21 % 1000,00 210,00 1210,00", "Způsob úhrady"}))
            << roll.toStdString();
        EXPECT_TRUE(roll.contains("Součet 1 210,00 Kč"));
    }

    // The rows sit where they always did: 3.6 mm apart, the program line
    // 17.8 mm below the heading.
    printing::RptUctenka report(demo::kontext());
    const auto pdf = demo::render(report, demo::document(doc));
    const auto heading = find(*pdf, 1, "rekapitulace");
    const auto program = find(*pdf, 1, "Orvix-Účtenky");
    ASSERT_EQ(heading.size(), 1u);
    ASSERT_EQ(program.size(), 1u);
    EXPECT_NEAR(program[0].box.top() - heading[0].box.top(), 17.8, 0.6);
}

// Four rates are one row more than the footer has room for: it grows by a
// row, the rows one below the other in the order of their rates, the program
// line below them. Two copies still share the sheet, with the cut line
// between the first copy's footer and the second copy.
TEST(Uctenka, FourRatesMakeTheFooterGrow)
{
    demo::supplier(1, {.twoPerSheet = true});
    DocumentSpec doc;
    doc.items = {{.description = 1, .vatRate = 4, .price = "605,00"},
                 {.description = 2, .vatRate = 5, .price = "112,00"},
                 {.description = 8, .vatRate = 2, .price = "110,00"},
                 {.description = 9, .vatRate = 1, .price = "50,00"}};
    printing::RptUctenka report(demo::kontext());
    const auto pdf = demo::render(report, demo::document(doc));
    ASSERT_EQ(pdf->pageCount(), 1);
    const QString text = flat(*pdf);
    EXPECT_EQ(text.count("877,00 Kč"), 2) << text.toStdString();

    // The VAT column of the rows 0, 10, 12 and 21 %, once in each copy.
    std::vector<std::vector<testsupport::ReportPdf::Word>> rows;
    for (const char* dph : {"0,00", "10,00", "12,00", "105,00"}) {
        rows.push_back(find(*pdf, 1, dph));
        ASSERT_EQ(rows.back().size(), 2u) << dph;
    }
    const auto program = find(*pdf, 1, "Orvix-Účtenky");
    const auto titles = find(*pdf, 1, "Účtenka");
    ASSERT_EQ(program.size(), 2u);
    ASSERT_EQ(titles.size(), 2u);
    for (std::size_t copy = 0; copy < 2; ++copy) {
        for (std::size_t r = 1; r < rows.size(); ++r)
            EXPECT_NEAR(rows[r][copy].box.top() - rows[r - 1][copy].box.top(), 3.6, 0.2) << r;
        EXPECT_GT(program[copy].box.top(), rows.back()[copy].box.bottom());
    }
    const QList<double> cuts = dashedRows(*pdf, 1);
    ASSERT_EQ(cuts.size(), 1);
    EXPECT_GT(cuts[0], program[0].box.bottom());
    EXPECT_LT(cuts[0], titles[1].box.top());

    printing::RptUctenkaTermo80 roll(demo::kontext());
    const QString roll80 = flat(*demo::render(roll, demo::document(doc)));
    EXPECT_TRUE(inOrder(roll80,
                        {"0 % 50,00 0,00 50,00", "10 % 100,00 10,00 110,00", "12 % 100,00 12,00 112,00",
                         "21 % 500,00 105,00 605,00", "Způsob úhrady"}))
        << roll80.toStdString();
}

TEST(Uctenka, VehicleIsNamedByItsVinBelowSixCharactersOfItsNumber)
{
    demo::supplier(1, {});
    DocumentSpec doc;
    doc.items = {{.vehicle = demo::vehicle("1AB23", "TMBVIN00000000005"), .description = 1},
                 {.vehicle = demo::vehicle("1AB234", "TMBVIN00000000006"), .description = 4},
                 {.description = 8}};
    const Printed p = printAll(demo::document(doc));
    EXPECT_TRUE(p.a4.contains("1 Technická prohlídka pravidelná (VIN: TMBVIN00000000005 - ŠKODA OCTAVIA)"))
        << p.a4.toStdString();
    EXPECT_TRUE(p.a4.contains("2 Technická prohlídka opakovaná (RZ: 1AB234 - ŠKODA OCTAVIA)"));
    EXPECT_TRUE(p.a4.contains("3 Vystavení duplikátu protokolu 21 %"));

    // On the roll the vehicle takes a line of its own, and only an item that has one.
    EXPECT_TRUE(p.roll80.contains("Technická prohlídka pravidelná 1210,00 21 %\n(VIN: TMBVIN00000000005 - ŠKODA OCTAVIA)\n"
                                  "Technická prohlídka opakovaná 1210,00 21 %\n(RZ: 1AB234 - ŠKODA OCTAVIA)\n"
                                  "Vystavení duplikátu protokolu 1210,00 21 %\n"))
        << p.roll80.toStdString();
}

TEST(Uctenka, CancelledDocumentsAreMarked)
{
    demo::supplier(1, {});
    DocumentSpec doc;
    doc.cancelled = true;
    const Printed p = printAll(demo::document(doc));
    EXPECT_TRUE(p.a4.startsWith("Účtenka za hotové - daňový doklad - ! STORNOVANÁNO ! P00001/26")) << p.a4.toStdString();
    EXPECT_TRUE(p.roll80.startsWith("STORNOVANÝ DOKLAD číslo P00001/26")) << p.roll80.toStdString();
    EXPECT_TRUE(p.roll58.startsWith("STORNOVANÝ DOKLAD\nčíslo P00001/26")) << p.roll58.toStdString();
    EXPECT_FALSE(p.roll80.contains("Účtenka"));
}

TEST(Uctenka, UnregisteredCustomerHasNoNameNumbersOrAddress)
{
    demo::supplier(1, {});
    DocumentSpec doc;
    doc.customer = 0;
    printing::RptUctenka report(demo::kontext());
    const auto pdf = demo::render(report, demo::document(doc));
    const QString text = flat(*pdf);
    EXPECT_EQ(text.count("IČO:"), 1) << text.toStdString();
    EXPECT_EQ(text.count("DIČ:"), 1);
    // The name line stays empty: the text stands on the address line, beside the supplier's street.
    const auto unregistered = find(*pdf, 1, "Neevidovaný");
    const auto street = find(*pdf, 1, "Průmyslová");
    ASSERT_EQ(unregistered.size(), 1u);
    ASSERT_EQ(street.size(), 1u);
    EXPECT_NEAR(unregistered[0].box.top(), street[0].box.top() + 1.0, 0.5);
    EXPECT_TRUE(text.contains("Průmyslová 12 Neevidovaný odběratel"));
}

// Three items, two copies on one sheet: the first footer is stretched to
// (10 - 3) x 5.7 + 32.1 mm so that the second copy starts at the same height
// whatever the number of items, with one cut line 9.8 mm above its lower edge.
TEST(Uctenka, TwoCopiesShareASheetWithACutLine)
{
    demo::supplier(1, {.twoPerSheet = true});
    DocumentSpec doc;
    doc.items = {{.description = 1}, {.description = 2}, {.description = 3}};
    printing::RptUctenka report(demo::kontext());
    const auto pdf = demo::render(report, demo::document(doc));
    EXPECT_EQ(report.pocetKopii(), 2);
    EXPECT_EQ(report.pocetRadkuDokladu(), 3);
    ASSERT_EQ(pdf->pageCount(), 1);
    const QString text = flat(*pdf);
    EXPECT_EQ(text.count("1 Technická prohlídka pravidelná 21 %"), 2);
    EXPECT_EQ(text.count("3 Technická prohlídka nařízená - brzdy 21 %"), 2);

    const double firstFooter = printing::RptUctenka::vyskaPrvniPaticky(3);
    EXPECT_DOUBLE_EQ(firstFooter, 72.0);
    const auto titles = find(*pdf, 1, "Účtenka");
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_NEAR(titles[1].box.top() - titles[0].box.top(), 59.0 + 3 * 5.7 + firstFooter, 0.3);
    const auto footers = find(*pdf, 1, "rekapitulace");
    ASSERT_EQ(footers.size(), 2u);
    EXPECT_NEAR(titles[1].box.top() - footers[0].box.top(), firstFooter - 2.0, 0.5);

    const QList<double> cuts = dashedRows(*pdf, 1);
    ASSERT_EQ(cuts.size(), 1);
    EXPECT_NEAR(cuts[0], 10.0 + 59.0 + 3 * 5.7 + firstFooter - 9.8, 0.4);
}

// The second copy starts where a first copy of 10 items would end; below that
// there is room for 7 items. A longer receipt prints a copy per sheet, with no
// cut line (else the second copy's total would land alone on another sheet).
TEST(Uctenka, TwoCopiesOfMoreThanSevenItemsTakeASheetEach)
{
    demo::supplier(1, {.twoPerSheet = true});
    for (int items : {7, 8, 12}) {
        SCOPED_TRACE(items);
        EXPECT_EQ(printing::RptUctenka::dvaNaList(items), items <= 7);
        DocumentSpec doc;
        doc.items.assign(std::size_t(items), ItemSpec{});
        printing::RptUctenka report(demo::kontext());
        const auto pdf = demo::render(report, demo::document(doc));
        if (items <= 7) {
            ASSERT_EQ(pdf->pageCount(), 1);
            EXPECT_EQ(find(*pdf, 1, "Účtenka").size(), 2u);
            EXPECT_EQ(dashedRows(*pdf, 1).size(), 1);
            continue;
        }
        ASSERT_EQ(pdf->pageCount(), 2);
        for (int page = 1; page <= 2; ++page) {
            EXPECT_EQ(find(*pdf, page, "Účtenka").size(), 1u);
            EXPECT_EQ(find(*pdf, page, "úhradě").size(), 1u);
            EXPECT_TRUE(dashedRows(*pdf, page).isEmpty());
        }
    }
}

TEST(Uctenka, OperatorLineOnlyWhenTheSupplierWantsIt)
{
    demo::supplier(1, {.operatorName = false});
    const Printed off = printAll(demo::document({}));
    for (const QString& text : {off.a4, off.roll80, off.roll58}) {
        EXPECT_FALSE(text.contains("Doklad vystavil")) << text.toStdString();
        EXPECT_FALSE(text.contains("Nováková"));
    }
    demo::supplier(1, {.operatorName = true});
    const Printed on = printAll(demo::document({}));
    EXPECT_TRUE(on.roll80.contains("Doklad vystavil: Nováková Jana"));
}

// A price of ten thousand crowns and more has eight characters; the rolls
// print it whole (cut to seven it would read 12345,6).
TEST(Uctenka, TillRollsPrintLargePricesWhole)
{
    demo::supplier(1, {});
    DocumentSpec doc;
    doc.items = {{.description = 1, .price = "12345,67"}};
    const Printed p = printAll(demo::document(doc));
    for (const QString& roll : {p.roll80, p.roll58}) {
        EXPECT_TRUE(roll.contains("12345,67 21 %")) << roll.toStdString();
        EXPECT_TRUE(roll.contains("Součet 12 345,67 Kč"));
    }
}

TEST(Uctenka, SupplierThatIsNoVatPayer)
{
    demo::supplier(2, {.vatPayer = false});
    DocumentSpec doc;
    doc.supplier = 2;
    doc.number = "E0007";
    doc.payment = 2;
    doc.items = {{.vehicle = 2, .description = 7, .vatRate = 1, .price = "850,00"}};
    const Printed p = printAll(demo::document(doc));
    EXPECT_TRUE(p.a4.startsWith("Účtenka za hotové E0007")) << p.a4.toStdString();
    EXPECT_TRUE(p.a4.contains("IČO: 06123457 Nejsme plátci DPH"));
    EXPECT_TRUE(p.a4.contains("Pol. Stručný popis provedených úkonů Cena celkem"));
    EXPECT_TRUE(p.a4.contains("1 Měření emisí - zážehový motor s LPG (RZ: 2BB6789 - ŠKODA FABIA) 850,00 Kč"));
    EXPECT_TRUE(p.a4.contains("Způsob úhrady: Kartou"));
    EXPECT_TRUE(p.a4.contains("Celkem k úhradě\n850,00 Kč")) << p.a4.toStdString();
    for (const char* hidden : {"daňový", "Daňová rekapitulace", "Sazba DPH", "0 %"})
        EXPECT_FALSE(p.a4.contains(hidden)) << hidden;

    EXPECT_TRUE(p.roll80.startsWith("Účtenka číslo E0007")) << p.roll80.toStdString();
    EXPECT_TRUE(p.roll58.startsWith("Účtenka\nčíslo E0007")) << p.roll58.toStdString();
    for (const QString& roll : {p.roll80, p.roll58}) {
        EXPECT_TRUE(roll.contains("Nejsme plátci DPH"));
        EXPECT_TRUE(roll.contains("850,00 0 %")) << roll.toStdString();
        EXPECT_TRUE(roll.contains("Součet 850,00 Kč"));
        EXPECT_TRUE(roll.contains("Způsob úhrady: Kartou"));
        EXPECT_TRUE(roll.contains("Datum vystavení: 14.3.2026 09:05"));
        EXPECT_FALSE(roll.contains("Základ"));
        EXPECT_FALSE(roll.contains("Daň"));
    }
}
