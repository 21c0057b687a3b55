#include "SampleReceipt.h"

#include "printing/BandPrint.h"
#include "printing/FontMap.h"
#include "printing/PrintContext.h"
#include "printing/Report.h"
#include "support/ReportPdf.h"

#include <QFontInfo>
#include <QPrinter>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace printing;

// Readable failure messages for texts.
void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

const TextStyle kText{.font = {.pointSize = 9}};

// A text as it was laid out: its page (from 1) and position in millimetres.
struct Placed
{
    int page;
    double x;
    double y;
    QString text;
};

std::vector<Placed> placedTexts(const Document& document)
{
    std::vector<Placed> result;
    for (int p = 0; p < document.pageCount(); ++p) {
        for (const DrawItem& item : document.pages()[p].items) {
            if (item.kind == DrawItem::Kind::Text)
                result.push_back({p + 1, item.rect.x(), item.rect.y(), item.text});
        }
    }
    return result;
}

QStringList textsOfPage(const Document& document, int page)
{
    QStringList texts;
    for (const Placed& t : placedTexts(document)) {
        if (t.page == page)
            texts << t.text;
    }
    return texts;
}

const Placed* findText(const std::vector<Placed>& texts, const QString& text, int occurrence = 0)
{
    for (const Placed& t : texts) {
        if (t.text == text && occurrence-- == 0)
            return &t;
    }
    return nullptr;
}

int pageOf(const Document& document, const QString& text)
{
    const std::vector<Placed> texts = placedTexts(document);
    const Placed* t = findText(texts, text);
    return t ? t->page : 0;
}

// A list over several A4 pages: every report-level band carries one label.
void buildList(Report& report, int rows)
{
    report.setTitle("Seznam vydaných dokladů");
    report.detail().setColumns({"id", "popis"});
    for (int i = 1; i <= rows; ++i)
        report.detail().append({QString::number(i), QStringLiteral("Řádek %1").arg(i)});

    Band& pageHeader = report.band(BandKind::PageHeader).setHeight(15);
    pageHeader.addLabel({0, 0, 120, 6}, "Seznam vydaných dokladů", kText.withSize(12).bold());
    pageHeader.addPageNumber({140, 0, 50, 5}, "List: %1 / %2", kText.right());
    report.band(BandKind::Title).setHeight(20).addLabel({0, 0, 100, 5}, "Titulní blok", kText);
    report.band(BandKind::ColumnHeader).setHeight(6).addLabel({0, 0, 100, 5}, "Popis", kText.bold());
    report.band(BandKind::Detail).setHeight(5).addField({0, 0, 100, 5}, "popis", kText);
    report.band(BandKind::Summary).setHeight(8).addLabel({0, 0, 100, 5}, "Součet řádků", kText);
    report.band(BandKind::ReportEnd).setHeight(6).addLabel({0, 0, 100, 5}, "Konec sestavy", kText);
    report.band(BandKind::PageFooter).setHeight(6).addLabel({0, 0, 100, 5}, "Patička", kText);
}

} // namespace

// A4 holds 277 mm inside the margins; the page footer takes 6. Page 1 then has
// 15 + 20 + 6 mm of page bands and room for exactly 46 rows of 5 mm, later
// pages (no title) for 50.
TEST(ReportEngine, BandsKeepTheirOrderAndPagesCarryHeadersAndCount)
{
    Report report;
    buildList(report, 100);
    const Document document = report.layout();
    EXPECT_TRUE(document.warnings().isEmpty()) << document.warnings().join("; ").toStdString();
    ASSERT_EQ(document.pageCount(), 3);

    const int firstRow[] = {1, 47, 97};
    const int lastRow[] = {46, 96, 100};
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        QStringList expected{"Seznam vydaných dokladů", QStringLiteral("List: %1 / 3").arg(page)};
        if (page == 1)
            expected << "Titulní blok";
        expected << "Popis";
        for (int row = firstRow[page - 1]; row <= lastRow[page - 1]; ++row)
            expected << QStringLiteral("Řádek %1").arg(row);
        if (page == 3)
            expected << "Součet řádků" << "Konec sestavy";
        expected << "Patička";
        EXPECT_EQ(textsOfPage(document, page), expected);
    }

    // Bands stack from the top margin; the footer sits on the bottom margin.
    const std::vector<Placed> texts = placedTexts(document);
    EXPECT_DOUBLE_EQ(findText(texts, "Titulní blok")->y, 25.0);
    EXPECT_DOUBLE_EQ(findText(texts, "Řádek 1")->y, 51.0);
    EXPECT_DOUBLE_EQ(findText(texts, "Řádek 47")->y, 31.0);
    EXPECT_DOUBLE_EQ(findText(texts, "Patička", 2)->y, 281.0);
    EXPECT_LT(findText(texts, "Řádek 100")->y, findText(texts, "Součet řádků")->y);

    // The page count known without printing is what the printout has.
    testsupport::ReportPdf pdf(document);
    ASSERT_TRUE(pdf.ok()) << pdf.error().toStdString();
    EXPECT_EQ(pdf.pageCount(), 3);
    const QStringList pages = pdf.pages();
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[1].contains("List: 2 / 3"));
    EXPECT_TRUE(pages[0].contains("Titulní blok"));
    EXPECT_FALSE(pages[1].contains("Titulní blok"));
    EXPECT_TRUE(pages[2].contains("Konec sestavy"));
}

// Two receipts on one sheet: the copies are groups of the field "kopie"; the
// first copy's footer is stretched by its hook and carries the cut line.
TEST(ReportEngine, GroupsPrintHeaderAndFooterPerCopy)
{
    const auto report = sample::receipt({.lines = 3, .copies = 2, .longLines = 0});
    const Document document = report->layout();
    EXPECT_TRUE(document.warnings().isEmpty()) << document.warnings().join("; ").toStdString();
    ASSERT_EQ(document.pageCount(), 1);

    const std::vector<Placed> texts = placedTexts(document);
    QStringList order;
    for (const Placed& t : texts) {
        if (t.text.startsWith("Účtenka za hotové") || t.text == "Celkem k úhradě" || t.x == 10.5)
            order << t.text;
    }
    const QStringList expected{"Účtenka za hotové - daňový doklad", "Pol.", "1", "2", "3", "Celkem k úhradě",
                               "Účtenka za hotové - daňový doklad", "Pol.", "1", "2", "3", "Celkem k úhradě"};
    EXPECT_EQ(order, expected);

    // Header 59 mm and three lines of 5.7 mm from the top margin: the first footer
    // starts at 86.1 mm and is stretched to (10 - 3) × 5.7 + 32.1 = 72 mm.
    const double firstFooter = 10.0 + 59.0 + 3 * sample::kLineHeight;
    const double stretched = sample::firstCopyFooterHeight(3);
    EXPECT_NEAR(findText(texts, "Celkem k úhradě", 0)->y, firstFooter + 3.0, 1e-9);
    EXPECT_NEAR(findText(texts, "Účtenka za hotové - daňový doklad", 1)->y, firstFooter + stretched, 1e-9);

    std::vector<double> cutLines;
    int pictures = 0;
    for (const DrawItem& item : document.pages()[0].items) {
        if (item.kind == DrawItem::Kind::Line && item.pen.style == Qt::DashLine)
            cutLines.push_back(item.rect.y());
        pictures += item.kind == DrawItem::Kind::Image;
    }
    ASSERT_EQ(cutLines.size(), 1u);
    EXPECT_NEAR(cutLines[0], firstFooter + stretched - 9.8, 1e-9);
    EXPECT_EQ(pictures, 2);

    // The hook changed copies (it hid the cut line of the second footer last):
    // the band definitions are as they were, and a second layout (the next
    // print run) gives the same pages.
    EXPECT_TRUE(report->groups()[0]->footer().element("cut").visible);
    const std::vector<Placed> again = placedTexts(report->layout());
    ASSERT_EQ(again.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(again[i].y, texts[i].y);
}

// A long description in a 40 mm column: only a stretching text makes its band
// (and the column line that grows with it) taller; the others are cut.
TEST(ReportEngine, StretchingTextGrowsItsBand)
{
    const QString longText =
        "Technická prohlídka před schválením technické způsobilosti vozidla dovezeného ze zahraničí konec";
    struct Case
    {
        Overflow overflow;
        bool grows;
        bool clipped;
    };
    for (const Case& c : {Case{Overflow::Clip, false, true}, Case{Overflow::Wrap, false, true},
                          Case{Overflow::Stretch, true, false}}) {
        SCOPED_TRACE(int(c.overflow));
        Report report;
        report.detail().setColumns({"popis"});
        report.detail().append({longText});
        report.detail().append({"další"});
        Band& detail = report.band(BandKind::Detail).setHeight(5);
        TextStyle style = kText;
        style.overflow = c.overflow;
        detail.addField({10, 0.5, 40, 4}, "popis", style);
        detail.addLine({60, 0, 60, 5}).growWithBand = true;

        const Document document = report.layout();
        const std::vector<Placed> texts = placedTexts(document);
        const double rowHeight = findText(texts, "další")->y - texts[0].y;
        const DrawItem* text = nullptr;
        const DrawItem* line = nullptr;
        for (const DrawItem& item : document.pages()[0].items) {
            if (!text && item.kind == DrawItem::Kind::Text)
                text = &item;
            if (!line && item.kind == DrawItem::Kind::Line)
                line = &item;
        }
        ASSERT_TRUE(text && line);
        EXPECT_EQ(text->clip, c.clipped);
        if (c.grows) {
            const qsizetype lines = text->text.count(u'\n') + 1;
            EXPECT_GE(lines, 3);
            EXPECT_NEAR(rowHeight, 5.0 + lines * text->lineSpacing - 4.0, 1e-9);
            EXPECT_NEAR(line->rect.height(), rowHeight, 1e-9);
            testsupport::ReportPdf pdf(document);
            const QString printed = pdf.text().simplified();
            EXPECT_TRUE(printed.startsWith("Technická prohlídka")) << printed.toStdString();
            EXPECT_TRUE(printed.contains("zahraničí konec"));
        } else {
            EXPECT_DOUBLE_EQ(rowHeight, 5.0);
            EXPECT_DOUBLE_EQ(line->rect.height(), 5.0);
        }
    }
}

// Print conditions and before-print hooks decide per row: the detail band of
// row C is suppressed while its children still print; the customer child
// prints only with a customer; the hook hides the card mark and, for row B,
// the whole note band.
TEST(ReportEngine, ConditionsAndHooksDecideWhatPrints)
{
    Report report;
    report.detail().setColumns({"popis", "zakaznik", "platba"});
    report.detail().append({"A", "Jan Novák", "2"});
    report.detail().append({"B", "", "0"});
    report.detail().append({"C", "Eva Černá", "0"});

    Band& row = report.band(BandKind::Detail).setHeight(5);
    row.setPrintWhen([](const PrintContext& c) { return c.field("popis") != "C"; });
    row.addField({0, 0, 50, 5}, "popis", kText);
    row.addLabel({60, 0, 20, 5}, "KARTA", kText).name = "karta";
    row.setBeforePrint([](BandPrint& p) { p.element("karta").visible = p.context().integer("platba") == 2; });
    Band& customer = row.addChild(5);
    customer.setPrintWhen([](const PrintContext& c) { return !c.field("zakaznik").isEmpty(); });
    customer.addField({10, 0, 80, 5}, "zakaznik", kText.italic());
    Band& note = row.addChild(5);
    note.addText({10, 0, 80, 5}, [](const PrintContext& c) { return "pozn. " + c.field("popis"); }, kText);
    note.setBeforePrint([](BandPrint& p) { p.setVisible(p.context().row() != 1); });
    report.band(BandKind::Summary).setHeight(5).addField({0, 0, 50, 5}, "zakaznk", kText);

    const Document document = report.layout();
    EXPECT_EQ(textsOfPage(document, 1),
              (QStringList{"A", "KARTA", "Jan Novák", "pozn. A", "B", "Eva Černá", "pozn. C"}));
    EXPECT_EQ(document.warnings(), QStringList{"unknown detail field 'zakaznk'"});
}

// A hook makes room in its band for one print: what lies from the given
// height down moves down, a frame and a line across it grow, what lies above
// stays; an element the hook adds prints in the room, and the next row
// follows the taller band. The band of the next row is as it was built.
TEST(ReportEngine, HookMakesRoomForAnElementItAdds)
{
    Report report;
    report.detail().setColumns({"popis"});
    report.detail().append({"A"});
    report.detail().append({"B"});
    Band& row = report.band(BandKind::Detail).setHeight(12);
    row.addFrame({0, 1, 100, 10});
    row.addLine({50, 1, 50, 11});
    row.addField({2, 2, 40, 4}, "popis", kText);
    row.addLabel({2, 7, 40, 4}, "pod", kText);
    row.setBeforePrint([](BandPrint& p) {
        if (p.context().field("popis") != "A")
            return;
        p.insertSpace(6.5, 5);
        Element navic;
        navic.rect = {2, 7, 40, 4};
        navic.text = "navíc";
        navic.style = kText;
        p.add(navic);
    });

    const Document document = report.layout();
    const std::vector<Placed> texts = placedTexts(document);
    ASSERT_EQ(texts.size(), 5u);
    const double top = texts[0].y;
    const std::vector<std::pair<QString, double>> expected
        = {{"A", 0}, {"pod", 10}, {"navíc", 5}, {"B", 17}, {"pod", 22}};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].text, expected[i].first);
        EXPECT_NEAR(texts[i].y - top, expected[i].second, 1e-9) << i;
    }
    std::vector<double> heights;
    for (const DrawItem& item : document.pages()[0].items) {
        if (item.kind == DrawItem::Kind::Frame || item.kind == DrawItem::Kind::Line)
            heights.push_back(item.rect.height());
    }
    EXPECT_EQ(heights, (std::vector<double>{15, 15, 10, 10}));
}

// Keep-together, keep-with-next, forced pages and bottom alignment. The title
// band fills page 1 up to the given free space (A4: 277 mm inside the margins).
TEST(ReportEngine, PageBreakOptions)
{
    struct Case
    {
        const char* name;
        double freeOnFirstPage;
        std::function<void(Report&)> setup;
        const char* marker;
        int expectedPage;
        int expectedPages;
    };
    const auto withChild = [](bool keep) {
        return [keep](Report& r) {
            Band& row = r.band(BandKind::Detail);
            row.setKeepTogether(keep);
            row.addChild(5).addLabel({0, 0, 50, 5}, "dítě", kText);
        };
    };
    const Case cases[] = {
        {"row splits from its child", 5, withChild(false), "řádek 1", 1, 2},
        {"keep-together moves row and child", 5, withChild(true), "řádek 1", 2, 2},
        {"group header never ends a page", 7,
         [](Report& r) { r.addGroup("skupina").header().setHeight(5).addField({0, 0, 50, 5}, "skupina", kText); },
         "g1", 2, 2},
        {"new page per group, none empty", 277,
         [](Report& r) {
             r.addGroup("skupina").header().setHeight(5).setNewPageBefore().addField({0, 0, 50, 5}, "skupina", kText);
         },
         "g2", 2, 2},
        {"new page after a row", 277, [](Report& r) { r.band(BandKind::Detail).setNewPageAfter(); }, "řádek 2", 2,
         2},
        {"a hook asks for a new page after one group's footer", 277,
         [](Report& r) {
             Band& footer = r.addGroup("skupina").footer();
             footer.setHeight(5).addLabel({0, 0, 50, 5}, "konec", kText);
             footer.setBeforePrint([](BandPrint& p) { p.setNewPageAfter(p.context().field("skupina") == "g1"); });
             r.detail().append({"g3", "řádek 3"});
         },
         "řádek 2", 2, 2},
        {"new page after the last band adds none", 277,
         [](Report& r) { r.band(BandKind::Summary).setHeight(5).setNewPageAfter().addLabel({0, 0, 50, 5}, "suma", kText); },
         "suma", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Report report;
        report.detail().setColumns({"skupina", "text"});
        report.detail().append({"g1", "řádek 1"});
        report.detail().append({"g2", "řádek 2"});
        report.band(BandKind::Title).setHeight(277 - c.freeOnFirstPage);
        report.band(BandKind::Detail).setHeight(5).addField({0, 0, 50, 5}, "text", kText);
        c.setup(report);
        const Document document = report.layout();
        EXPECT_EQ(pageOf(document, c.marker), c.expectedPage);
        EXPECT_EQ(document.pageCount(), c.expectedPages);
    }

    Report report;
    report.band(BandKind::PageFooter).setHeight(10);
    report.band(BandKind::ReportEnd).setHeight(6).setAlignToBottom().addLabel({0, 0, 50, 5}, "program", kText);
    const std::vector<Placed> texts = placedTexts(report.layout());
    EXPECT_DOUBLE_EQ(findText(texts, "program")->y, 297.0 - 10.0 - 10.0 - 6.0);
}

// A 58 mm roll prints 48 mm wide pages of 297 mm; a long receipt goes on over
// further pages without losing or repeating a line.
TEST(ReportEngine, TillRollContinuesOnFurtherPages)
{
    const Document document = sample::tillRoll(120, true)->layout();
    ASSERT_GE(document.pageCount(), 2);
    testsupport::ReportPdf pdf(document);
    ASSERT_TRUE(pdf.ok());
    EXPECT_EQ(pdf.pageCount(), document.pageCount());
    EXPECT_EQ(pdf.info("Page size"), "136 x 842 pts");

    const QStringList pages = pdf.pages();
    QList<int> items;
    static const QRegularExpression item("Položka (\\d+)");
    for (const QString& page : pages) {
        for (auto m = item.globalMatch(page); m.hasNext();)
            items << m.next().captured(1).toInt();
    }
    QList<int> expected;
    for (int i = 1; i <= 120; ++i)
        expected << i;
    EXPECT_EQ(items, expected);
    EXPECT_TRUE(pages.front().contains("Účtenka - daňový doklad"));
    EXPECT_FALSE(pages.back().contains("Účtenka - daňový doklad"));
    EXPECT_TRUE(pages.back().contains("Součet"));
    EXPECT_FALSE(pages.front().contains("Součet"));
}

// Text is real text in the PDF, Czech letters included, in the fonts that
// stand for the layouts' families; the document carries the report's title.
TEST(ReportEngine, PdfHoldsCzechTextInMappedFonts)
{
    EXPECT_TRUE(FontMap::missingFamilies().isEmpty()) << FontMap::missingFamilies().join(", ").toStdString();
    FontMap::install();
    EXPECT_EQ(QFontInfo(QFont("Arial CE")).family(), "Liberation Sans");
    EXPECT_EQ(QFontInfo(QFont("Verdana")).family(), "DejaVu Sans");

    Report report;
    report.setTitle("Účtenka č. 2024000123");
    const QString pangram = "Příliš žluťoučký kůň úpěl ďábelské ódy";
    const QString capitals = "ĚŠČŘŽÝÁÍÉÚŮĎŤŇ ěščřžýáíéúůďťň";
    Band& title = report.band(BandKind::Title).setHeight(40);
    title.addLabel({0, 0, 190, 6}, pangram, kText);
    title.addLabel({0, 8, 190, 6}, capitals, kText.bold());
    title.addLabel({0, 16, 190, 6}, "Verdana: " + pangram, TextStyle{.font = {.family = "Verdana"}});
    title.addLabel({0, 24, 190, 6}, "Segoe UI: " + capitals, TextStyle{.font = {.family = "Segoe UI", .italic = true}});

    testsupport::ReportPdf pdf(report.layout());
    ASSERT_TRUE(pdf.ok());
    const QString text = pdf.text();
    EXPECT_TRUE(text.contains(pangram)) << text.toStdString();
    EXPECT_TRUE(text.contains(capitals));
    EXPECT_TRUE(text.contains("Verdana: " + pangram));
    EXPECT_TRUE(text.contains("Segoe UI: " + capitals));
    QStringList fonts = pdf.fonts();
    fonts.sort();
    EXPECT_EQ(fonts, (QStringList{"DejaVuSans", "LiberationSans", "LiberationSans-Bold", "LiberationSans-Italic"}));
    EXPECT_EQ(pdf.info("Title"), "Účtenka č. 2024000123");
}

// Positions are true millimetres on paper: a frame and a picture read back
// from the PDF rendered at 10 pixels per millimetre. The 2:1 picture in a
// square box keeps its aspect, centred.
TEST(ReportEngine, FramesAndImagesSitAtTrueMillimetres)
{
    Report report;
    QImage red(200, 100, QImage::Format_RGB32);
    red.fill(Qt::red);
    Band& title = report.band(BandKind::Title).setHeight(100);
    title.addFrame({40, 40, 60, 30}, Pen{0.5});
    title.addImage({100, 10, 40, 40}, red);

    testsupport::ReportPdf pdf(report.layout());
    ASSERT_TRUE(pdf.ok());
    EXPECT_EQ(pdf.info("Page size"), "595 x 842 pts (A4)");
    const QImage page = pdf.pageImage(1, 254);
    ASSERT_FALSE(page.isNull());
    const auto at = [&page](double xMm, double yMm) { return QColor(page.pixel(int(xMm * 10), int(yMm * 10))); };
    const auto dark = [](const QColor& c) { return c.lightness() < 80; };
    const auto white = [](const QColor& c) { return c.lightness() > 240; };

    // The frame spans 50..110 × 50..80 mm on the page (margins 10 mm).
    EXPECT_TRUE(dark(at(50, 65)));
    EXPECT_TRUE(dark(at(110, 65)));
    EXPECT_TRUE(dark(at(80, 50)));
    EXPECT_TRUE(dark(at(80, 80)));
    EXPECT_TRUE(white(at(51, 65)));
    EXPECT_TRUE(white(at(80, 51)));
    // The picture fills 110..150 × 30..50 mm.
    const QColor centre = at(130, 40);
    EXPECT_GT(centre.red(), 200);
    EXPECT_LT(centre.green(), 60);
    EXPECT_TRUE(white(at(130, 27)));
    EXPECT_TRUE(white(at(130, 53)));
    EXPECT_GT(at(111, 31).red(), 200);

    report.setPage(PageSetup::a4(QPageLayout::Landscape));
    testsupport::ReportPdf landscape(report.layout());
    EXPECT_EQ(landscape.info("Page size"), "842 x 595 pts (A4)");
}

// A laid-out document prints as often as asked (print runs), through QPrinter
// as through the PDF writer, with the same pages and the job title.
TEST(ReportEngine, DocumentPrintsAgainOnAPrinter)
{
    Report report;
    buildList(report, 60);
    const Document document = report.layout();
    testsupport::ReportPdf written(document);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        testsupport::ReportPdf printed([&document](const QString& path) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            return document.print(printer);
        });
        ASSERT_TRUE(printed.ok());
        EXPECT_EQ(printed.pageCount(), document.pageCount());
        EXPECT_EQ(printed.info("Title"), "Seznam vydaných dokladů");
        EXPECT_EQ(printed.pages(), written.pages());
    }
}
