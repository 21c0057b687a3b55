// The list of issued documents loaded from a demo station database and read
// back from its PDF.
#include "DemoStation.h"

#include "db/Query.h"
#include "printing/RptSeznamDokladu.h"
#include "printing/RptSeznamPFa.h"
#include "settings/DataModul.h"

#include <gtest/gtest.h>

using testsupport::DocumentSpec;
using testsupport::ItemSpec;

namespace {

class SeznamDokladuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        demo::kontext().dataModul.nastaveni().Dodavatel = 1;
        demo::kontext().dataModul.nastaveni().Zobrazeni.VydaneDoklady = {};
    }

    static std::unique_ptr<testsupport::ReportPdf> vytisknout(const QDate& den, const QString& hledat = {})
    {
        printing::RptSeznamDokladu report(demo::kontext());
        report.setZadani({den, den, hledat, QStringLiteral("ud.doklad"), false});
        return demo::render(report, 0);
    }

    static QString stranka(const testsupport::ReportPdf& pdf, int page)
    {
        QStringList lines;
        for (const QString& line : pdf.pages().at(page).split(u'\n')) {
            if (!line.simplified().isEmpty())
                lines << line.simplified();
        }
        return lines.join(u'\n');
    }
};

// A document with several items prints its total with "viz rozpis úkonů",
// then one row per item; a cancelled one is marked in the paid column; the
// page text counts all pages.
TEST_F(SeznamDokladuTest, DocumentsWithTheirItemsOnNumberedPages)
{
    const QDate den(2026, 5, 4);
    demo::document({.number = "L0001/26",
                    .date = den,
                    .items = {ItemSpec{.vehicle = 1, .price = "1000,00"}, ItemSpec{.vehicle = 1, .price = "210,00"}}});
    demo::document(
        {.cancelled = true, .number = "L0002/26", .date = den, .items = {ItemSpec{.vehicle = 1, .price = "500,00"}}});
    for (int i = 3; i <= 80; ++i)
        demo::document({.number = QStringLiteral("L%1/26").arg(i, 4, 10, QLatin1Char('0')), .date = den});

    const auto pdf = vytisknout(den);
    ASSERT_TRUE(pdf->ok()) << pdf->error().toStdString();
    ASSERT_EQ(pdf->pageCount(), 3);
    const QString prvni = stranka(*pdf, 0);
    EXPECT_TRUE(prvni.contains("List: 1 / 3")) << prvni.toStdString();
    EXPECT_TRUE(stranka(*pdf, 2).contains("List: 3 / 3"));
    EXPECT_TRUE(prvni.contains("Vybrané období: 4.5.2026 - 4.5.2026"));
    EXPECT_TRUE(prvni.contains(QStringLiteral("L0001/26 viz rozpis úkonů 1210,00 Kč"))) << prvni.toStdString();
    EXPECT_TRUE(prvni.contains(QStringLiteral("1000,00 Kč")));
    EXPECT_TRUE(prvni.contains(QStringLiteral("210,00 Kč")));
    EXPECT_TRUE(prvni.contains(QStringLiteral("STORNO")));
}

// The search is bound: a percent sign finds itself, an apostrophe is no error.
TEST_F(SeznamDokladuTest, SearchIsData)
{
    const QDate den(2026, 5, 5);
    demo::document({.number = "50%A", .date = den});
    demo::document({.number = "50XA", .date = den});

    const auto pdf = vytisknout(den, QStringLiteral("50%"));
    ASSERT_TRUE(pdf->ok());
    const QString text = stranka(*pdf, 0);
    EXPECT_TRUE(text.contains("50%A"));
    EXPECT_FALSE(text.contains("50XA"));
    EXPECT_TRUE(vytisknout(den, QStringLiteral("O'B --"))->ok());
}

// The invoice's lines with their totals; a text line shows only its text
// and counts in no total; the heading names the invoice when asked to.
TEST_F(SeznamDokladuTest, InvoiceBasesWithAndWithoutTheNumber)
{
    const int basis = demo::document(
        {.payment = 1,
         .number = "PB0001/26",
         .date = QDate(2026, 5, 6),
         .items = {ItemSpec{.vehicle = 1, .price = "1210,00"}, ItemSpec{.vehicle = 1, .price = "605,00"}}});
    const std::vector<int> items = testsupport::itemIds(demo::connection(), basis);
    const int invoice = testsupport::invoiceItems(demo::connection(), {.number = "FB0001/26"}, items);
    db::Query text(demo::connection());
    text.setSql(QStringLiteral("UPDATE UctenkyUkon SET faText=1 WHERE id=:id"));
    text.prepare();
    text.setParam(QStringLiteral("id"), items.back());
    text.execute();

    for (const bool sCislem : {true, false}) {
        printing::RptSeznamPFa report(demo::kontext());
        report.setSCislem(sCislem);
        const auto pdf = demo::render(report, invoice);
        ASSERT_TRUE(pdf->ok());
        const QString page = stranka(*pdf, 0);
        EXPECT_EQ(page.contains(QStringLiteral("Seznam podkladů k faktuře č. FB0001/26")), sCislem)
            << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("Seznam podkladů k faktuře"))) << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("Cena celkem 1 000,00 Kč"))) << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("Celkem DPH 210,00 Kč"))) << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("\n1 210,00 Kč\n"))) << page.toStdString();
    }
}

} // namespace
