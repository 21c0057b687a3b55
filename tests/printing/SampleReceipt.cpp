/*
 * Builds sample reports for the printing tests. receipt() fills a header record and a detail table
 * with one run of rows per copy, and groups them on the "kopie" column. Each group gets a header
 * with the supplier, the customer and the column headings, a detail row, and a footer with the VAT
 * recap. The footer's before-print hook stretches the first of two copies and shows the cut line
 * and scissors only there. tillRoll() builds a narrow single receipt whose rows may add a vehicle
 * line. firstCopyFooterHeight and scissors are also used by the tests.
 */
#include "SampleReceipt.h"

#include "printing/BandPrint.h"
#include "printing/PrintContext.h"

#include <QPainter>

namespace sample {

using printing::Band;
using printing::BandKind;
using printing::Pen;
using printing::TextStyle;

namespace {

// The smaller styles derive from the 10 pt base. The recap figures are 7 pt and right-aligned, so
// they line up under their right-aligned headings.
const TextStyle kBase{.font = {.pointSize = 10}};
const TextStyle kSmall = kBase.withSize(8);
const TextStyle kRecap = kBase.withSize(7).right();

// Descriptions and prices are picked by line index modulo 4, so line i uses kItems[i % 4] with
// kPrices[i % 4]. For example, i = 5 gives the second description, priced 650,00 Kč.
const QString kItems[] = {
    QStringLiteral("Technická prohlídka pravidelná (RZ: 1BA2345 - ŠKODA OCTAVIA)"),
    QStringLiteral("Měření emisí zážehového motoru (RZ: 2B34567 - VOLKSWAGEN GOLF)"),
    QStringLiteral("Evidenční kontrola (VIN: TMBJJ7NE8L0123456 - ŠKODA SUPERB)"),
    QStringLiteral("Opakovaná technická prohlídka (RZ: 3BC4567 - DACIA DUSTER)"),
};
// Used for the first options.longLines rows, to exercise the stretching description column.
const QString kLong = QStringLiteral(
    "Technická prohlídka před schválením technické způsobilosti vozidla dovezeného ze zahraničí, "
    "včetně kontroly identifikačních údajů a měření emisí (VIN: WVWZZZ1KZ8W123456 - VOLKSWAGEN GOLF)");
const QString kPrices[] = {QStringLiteral("1 200,00 Kč"), QStringLiteral("650,00 Kč"), QStringLiteral("300,00 Kč"),
                           QStringLiteral("720,00 Kč")};

void fillData(printing::Report& report, const ReceiptOptions& options)
{
    printing::DataRecord& h = report.header();
    h.set("cisloDokladu", "2024000123");
    h.set("dodavatelNazev", "STK Líšeň s.r.o.");
    h.set("dodavatelAdresa", "Novolíšeňská 1203/12");
    h.set("dodavatelObec", "628 00 Brno");
    h.set("dodavatelICO", "IČO: 25318713");
    h.set("dodavatelDIC", "DIČ: CZ25318713");
    h.set("dodavatelRejstrik", "Zapsáno v obchodním rejstříku u Krajského soudu v Brně, oddíl C, vložka 3187");
    h.set("odberatelNazev", "Dopravní služby Žďárský, s.r.o.");
    h.set("odberatelAdresa", "Údolní 567/33");
    h.set("odberatelObec", "602 00 Brno");
    h.set("odberatelICO", "IČO: 49970778");
    h.set("odberatelDIC", "DIČ: CZ49970778");
    h.set("druhPlatby", "Hotově");
    h.set("datumVystaveni", "14.3.2024");
    h.set("dokladVystavil", "Nováková Jana");
    h.set("poznamka", "Platba převzata na pokladně č. 2");
    // Only the 21 % rate (index 2) carries amounts. The footer reads these values back as
    // sazba0..2, zaklad0..2, dph0..2 and celkem0..2.
    const char* rates[] = {"0 %", "15 %", "21 %"};
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i);
        h.set("sazba" + n, rates[i]);
        h.set("zaklad" + n, i == 2 ? "5 371,90 Kč" : "0,00 Kč");
        h.set("dph" + n, i == 2 ? "1 128,10 Kč" : "0,00 Kč");
        h.set("celkem" + n, i == 2 ? "6 500,00 Kč" : "0,00 Kč");
    }
    h.set("celkemZaplatit", "6 500,00 Kč");

    printing::DataTable& d = report.detail();
    d.setColumns({"kopie", "id", "popisUkonu", "sazbaDPH", "celkem"});
    // Rows are appended copy by copy, so all rows of one copy are consecutive under one "kopie"
    // value, the column the group splits on. Ids restart at 1 in each copy.
    d.reserve(options.lines * options.copies);
    for (int copy = 1; copy <= options.copies; ++copy) {
        for (int i = 0; i < options.lines; ++i) {
            const QString text = i < options.longLines ? kLong : kItems[i % 4];
            d.append({QString::number(copy), QString::number(i + 1), text, "21 %", kPrices[i % 4]});
        }
    }
}

void groupHeader(Band& band)
{
    band.setHeight(59.0);
    band.addLabel({0, 0, 125, 6}, "Účtenka za hotové - daňový doklad", kBase.withSize(12).bold());
    band.addHeaderField({125, 0, 65, 6}, "cisloDokladu", kBase.withSize(12).bold().right());
    // One frame from 8.5 to 53 mm holds both parties. The line at x = 95 splits it into the
    // supplier on the left and the customer on the right.
    band.addFrame({0, 8.5, 190, 44.5});
    band.addLine({95, 8.5, 95, 53});

    const TextStyle name = kBase.bold();
    band.addHeaderField({2, 10, 91, 5}, "dodavatelNazev", name);
    band.addHeaderField({2, 15, 91, 5}, "dodavatelAdresa", name);
    band.addHeaderField({2, 20, 91, 5}, "dodavatelObec", name);
    band.addHeaderField({2, 26, 45, 5}, "dodavatelICO", kBase);
    band.addHeaderField({47, 26, 46, 5}, "dodavatelDIC", kBase.right());
    band.addHeaderField({2, 31.5, 91, 4}, "dodavatelRejstrik", kSmall);
    band.addLabel({2, 40, 32, 5}, "Způsob úhrady:", kBase);
    band.addHeaderField({36, 40, 57, 5}, "druhPlatby", name);
    band.addLabel({2, 46, 32, 5}, "Datum vystavení:", kBase);
    band.addHeaderField({36, 46, 57, 5}, "datumVystaveni", name);

    TextStyle caption = kSmall;
    caption.background = Qt::white;
    // The white background lets this caption, which spans 6.6 to 10.4 mm, cover the frame's top
    // edge at 8.5 mm.
    band.addLabel({100, 6.6, 19, 3.8}, "  Odběratel  ", caption);
    band.addHeaderField({98, 11, 90, 5}, "odberatelNazev", name);
    band.addHeaderField({98, 16, 90, 5}, "odberatelAdresa", name);
    band.addHeaderField({98, 21, 90, 5}, "odberatelObec", name);
    band.addHeaderField({98, 27, 45, 5}, "odberatelICO", kBase);
    band.addHeaderField({143, 27, 45, 5}, "odberatelDIC", kBase);
    band.addLabel({98, 40, 32, 5}, "Doklad vystavil:", kBase.italic());
    band.addHeaderField({130, 40, 58, 5}, "dokladVystavil", kBase.italic()).name = "operator";
    band.addLabel({98, 46, 18, 4}, "Poznámka:", kSmall.italic());
    band.addHeaderField({116, 46, 72, 4}, "poznamka", kSmall.italic());

    const TextStyle heading = kSmall.bold();
    // The heading strip runs from 54 to 59 mm. Its separators at 11, 144.5 and 161 mm fall in the
    // gaps between the detail band's columns.
    band.addFrame({0, 54, 190, 5});
    band.addLabel({0.5, 54.6, 9.5, 4}, "Pol.", heading.right());
    band.addLabel({12, 54.6, 130, 4}, "Stručný popis provedených úkonů", heading);
    band.addLabel({145, 54.6, 15, 4}, "DPH", heading.centred());
    band.addLabel({162, 54.6, 27, 4}, "Cena s DPH", heading.right());
    for (double x : {11.0, 144.5, 161.0})
        band.addLine({x, 54, x, 59});
}

void detail(Band& band)
{
    band.setHeight(kLineHeight);
    // Rows alternate by id parity: odd ids print on white, even ids on light grey. Because ids
    // restart in each copy, every copy starts with a white row.
    band.setBackground([](const printing::PrintContext& c) {
        return c.integer("id") % 2 == 1 ? QColor(Qt::white) : QColor(0xF5, 0xF5, 0xF5);
    });
    band.addField({0.5, 0.6, 9.5, 4.5}, "id", kBase.right());
    // Only the description stretches, so a long text makes its row taller while the other fields
    // keep their 4.5 mm boxes.
    band.addField({12, 0.6, 132, 4.5}, "popisUkonu", kBase.stretching());
    band.addField({145, 0.6, 15, 4.5}, "sazbaDPH", kBase.right());
    band.addField({162, 0.6, 27, 4.5}, "celkem", kBase.right());
}

void groupFooter(Band& band, int copies, int lines)
{
    band.setHeight(kFooterHeight);
    band.addFrame({0, 1, 190, 18.4});
    band.addLabel({2, 2, 40, 4}, "Daňová rekapitulace", kSmall.bold());
    const double columns[] = {45, 70, 95, 115};
    const char* headings[] = {"Sazba DPH", "Základ daně", "DPH", "Celkem"};
    const char* fields[] = {"sazba", "zaklad", "dph", "celkem"};
    for (int c = 0; c < 4; ++c) {
        band.addLabel({columns[c], 2, 20, 4}, headings[c], kSmall.bold().right());
        // The recap values sit in three rows 3.6 mm apart, starting at 7 mm, so row 2 is at 14.2
        // mm. Their field names take the form "zaklad2".
        for (int row = 0; row < 3; ++row)
            band.addHeaderField({columns[c], 7.0 + row * 3.6, 20, 3.5}, fields[c] + QString::number(row), kRecap);
    }
    band.addLine({43, 1, 43, 19.4});
    band.addLine({137, 1, 137, 19.4});
    band.addLabel({140, 3, 48, 5}, "Celkem k úhradě", kBase.withSize(9).bold().right());
    band.addHeaderField({120, 9, 68, 8}, "celkemZaplatit", kBase.withSize(14).bold().right());
    band.addLabel({0, 20, 120, 3}, "Orvix-Účtenky 2.4", kBase.withSize(6));

    // The cut line and its scissors show only under the first of two copies.
    band.addLine({4, 0, 186, 0}, Pen::dashed(0.3)).name = "cut";
    // The left picture spans -1 to 4 mm and ends where the cut line begins. The right one starts
    // where the line ends, at 186 mm, and is mirrored.
    band.addImage({-1, 0, 5, 3.5}, scissors()).name = "scissorsLeft";
    band.addImage({186, 0, 5, 3.5}, scissors().mirrored(true, false)).name = "scissorsRight";
    // Runs for each print of the footer. Visibility is set on every call, so the second copy's
    // footer hides the line and the scissors. The cut sits 9.8 mm above the band's bottom at
    // whichever height applies. Each picture's centre goes 1.9 mm above the cut, with its bottom
    // at cut - 1.9 + 3.5 / 2 = cut - 0.15.
    band.setBeforePrint([copies, lines](printing::BandPrint& p) {
        const bool stretched = copies == 2 && p.context().groupNumber() == 0;
        // The stretch happens before p.height() is read below, so the cut follows the taller band.
        if (stretched)
            p.setHeight(firstCopyFooterHeight(lines));
        const double cut = p.height() - 9.8;
        printing::Element& line = p.element("cut");
        line.visible = stretched;
        line.rect.moveTop(cut);
        for (const char* name : {"scissorsLeft", "scissorsRight"}) {
            printing::Element& picture = p.element(name);
            picture.visible = stretched;
            picture.rect.moveBottom(cut - 1.9 + picture.rect.height() / 2.0);
        }
    });
}

} // namespace

// Returns the height that stretches the first copy's footer; 5 lines give 5 × kLineHeight + 32.1.
// Header, lines and footer then add up to 59 + 10 × kLineHeight + 32.1 for any count, so the
// second copy starts at the same place. Above 10 lines the footer drops below 32.1.
double firstCopyFooterHeight(int lines)
{
    return (10 - lines) * kLineHeight + 32.1;
}

// Draws a 100 × 70 pixel scissors picture on a transparent background, with antialiasing. It has
// two rings for the handles and two crossing strokes for the blades.
QImage scissors()
{
    QImage image(100, 70, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 6));
    painter.drawEllipse(QRectF(6, 6, 26, 22));
    painter.drawEllipse(QRectF(6, 42, 26, 22));
    painter.drawLine(QPointF(30, 24), QPointF(96, 52));
    painter.drawLine(QPointF(30, 46), QPointF(96, 18));
    return image;
}

// narrow picks the 58 mm roll and false picks the 80 mm one. Every column is sized from the
// content width, so the same bands fit either roll.
std::unique_ptr<printing::Report> tillRoll(int items, bool narrow)
{
    auto report = std::make_unique<printing::Report>();
    report->setTitle("Účtenka č. 2024000124");
    report->setPage(narrow ? printing::PageSetup::tillRoll58() : printing::PageSetup::tillRoll80());
    const double width = report->page().contentRect().width();
    const TextStyle body{.font = {.pointSize = 7}};

    report->header().set("cisloDokladu", "číslo 2024000124");
    report->header().set("dodavatelNazev", "STK Líšeň s.r.o.");
    report->header().set("celkemZaplatit", "6 500,00 Kč");
    printing::DataTable& d = report->detail();
    d.setColumns({"id", "popisUkonu", "popisDetail", "sazbaDPH", "celkem"});
    for (int i = 0; i < items; ++i) {
        // Every third item (i % 3 == 2) has no vehicle text, so the print condition below skips
        // its child line.
        const QString vehicle = i % 3 == 2 ? QString() : QStringLiteral(" (RZ: 1BA%1 - ŠKODA OCTAVIA)").arg(2000 + i);
        d.append({QString::number(i + 1), QStringLiteral("Položka %1 – měření emisí").arg(i + 1), vehicle, "21 %",
                  "650,00"});
    }

    Band& title = report->band(BandKind::Title).setHeight(12);
    title.addLabel({0, 0, width, 4}, "Účtenka - daňový doklad", body.withSize(8).bold().centred());
    title.addHeaderField({0, 4, width, 4}, "cisloDokladu", body.withSize(8).bold().centred());
    title.addHeaderField({0, 8, width, 4}, "dodavatelNazev", body.centred());

    Band& row = report->band(BandKind::Detail).setHeight(3.4);
    // The description takes all but the last 18 mm. An 11 mm price column and a 7 mm rate column
    // follow it and end at the right edge.
    row.addField({0, 0, width - 18, 3.4}, "popisUkonu", body.stretching());
    row.addField({width - 18, 0, 11, 3.4}, "celkem", body.right());
    row.addField({width - 7, 0, 7, 3.4}, "sazbaDPH", body.right());
    Band& vehicle = row.addChild(3.4);
    vehicle.setPrintWhen([](const printing::PrintContext& c) { return !c.field("popisDetail").trimmed().isEmpty(); });
    vehicle.addField({0, 0, width, 3.4}, "popisDetail", body);

    Band& summary = report->band(BandKind::Summary).setHeight(6);
    summary.addLine({0, 0.5, width, 0.5}, Pen::dashed());
    summary.addLabel({0, 1, 20, 5}, "Součet", body.withSize(9).bold());
    summary.addHeaderField({20, 1, width - 20, 5}, "celkemZaplatit", body.withSize(10).bold().right());
    return report;
}

// The group must be on "kopie", the column fillData writes. The footer hook gets the copy and line
// counts so it can decide when to stretch and how much.
std::unique_ptr<printing::Report> receipt(const ReceiptOptions& options)
{
    auto report = std::make_unique<printing::Report>();
    report->setTitle("Účtenka č. 2024000123");
    fillData(*report, options);
    printing::Group& copy = report->addGroup("kopie");
    groupHeader(copy.header());
    detail(report->band(BandKind::Detail));
    groupFooter(copy.footer(), options.copies, options.lines);
    return report;
}

} // namespace sample
