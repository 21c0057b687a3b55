/*
 * Tests the price-list report built by RptCenik. Rows made by the cena helper are loaded with
 * nactiData, laid out, written to PDF through the test support class, and the extracted text is
 * checked. One test checks a short list on one A4 page, including the computed prices without VAT
 * and that a repeated category and description print only once. The other checks that a long list
 * repeats the column heading and the page numbering on every page.
 */
#include "printing/RptCenik.h"

#include "support/ReportPdf.h"

#include <gtest/gtest.h>

using common::Money;
using printing::RptCenik;

namespace {

// Builds one price row from a price with VAT written as plain decimal text. The price without VAT
// comes from splitting that price at a 21 % rate, so "1500" gives the 1 239,67 Kč the first test
// expects. The text must be one Money::parse accepts, since its result is used directly. The last
// argument marks whether the row is valid.
RptCenik::Radek cena(const char* kategorie, const char* popis, const char* vozidlo, const char* sDPH,
                     bool platne = true)
{
    const Money s = *Money::parse(QString::fromLatin1(sDPH));
    const common::VatSplit rozklad = common::splitVat(s, 21);
    return {QString::fromUtf8(kategorie),
            QString::fromUtf8(popis),
            QString::fromLatin1(vozidlo),
            rozklad.withoutVat,
            s,
            QStringLiteral("21 %"),
            platne};
}

} // namespace

// The fourth row is marked not valid yet still counts, as "Počet cen: 4" expects. Rows two and
// three share a category and a description, so those texts print once, and the M1 row's line holds
// only the vehicle class, the two prices and the rate.
TEST(RptCenik, PrintsTheShownPricesOnA4)
{
    RptCenik rpt;
    rpt.nactiData(QStringLiteral("STK Líšeň s.r.o."), QStringLiteral("Všechny kategorie"),
                  {cena("Ostatní služby", "Vystavení duplikátu protokolu", "---", "200"),
                   cena("Technické prohlídky", "Technická prohlídka pravidelná", "---", "1500"),
                   cena("Technické prohlídky", "Technická prohlídka pravidelná", "M1", "1400"),
                   cena("Technické prohlídky", "Technická prohlídka opakovaná", "---", "500", false)},
                  QDateTime(QDate(2026, 3, 14), QTime(9, 5)));
    const printing::Document document = rpt.report().layout();
    EXPECT_TRUE(document.warnings().isEmpty()) << document.warnings().join(u'\n').toStdString();
    testsupport::ReportPdf pdf(document);
    ASSERT_TRUE(pdf.ok()) << pdf.error().toStdString();
    EXPECT_EQ(pdf.info(QStringLiteral("Title")), RptCenik::kTitulek);
    EXPECT_TRUE(pdf.info(QStringLiteral("Page size")).contains(QStringLiteral("(A4)")));
    EXPECT_EQ(pdf.pageCount(), 1);
    // Thousands are set off by a no-break space.
    const QString text = pdf.text().replace(QChar(0xA0), u' ');
    // Each expected text is looked up in the whole page text, so their order is not checked. The
    // print time passed to nactiData must appear as day.month.year hours:minutes.
    for (const char* ocekavano :
         {"Ceník poskytnutých služeb", "STK Líšeň s.r.o.", "Kategorie ceníku: Všechny kategorie", "Kategorie ceníku",
          "Popis úkonu / služby", "Kat. vozidla", "Cena bez DPH", "Cena s DPH", "1 239,67 Kč", "1 500,00 Kč",
          "1 157,02 Kč", "Počet cen: 4", "Vytištěno 14.3.2026 09:05", "Strana 1 / 1"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(ocekavano))) << ocekavano << "\n" << text.toStdString();
    }
    // A category and a description print once for the rows that follow them.
    EXPECT_EQ(text.count(QStringLiteral("Technická prohlídka pravidelná")), 1);
    EXPECT_EQ(text.count(QStringLiteral("Technické prohlídky")), 1);
    const QStringList radky = text.split(u'\n');
    // Returns the first extracted text line that contains the given part, with its whitespace
    // collapsed, or an empty string when no line does. The check below thus sees the whole printed
    // row, here 1400 split to 1 157,02 without VAT.
    const auto radek = [&](const QString& obsahuje) {
        for (const QString& r : radky) {
            if (r.contains(obsahuje))
                return r.simplified();
        }
        return QString();
    };
    EXPECT_EQ(radek(QStringLiteral("157,02")), QStringLiteral("M1 1 157,02 Kč 1 400,00 Kč 21 %"));
}

TEST(RptCenik, LongListsRepeatTheColumnHeadingOnEveryPage)
{
    std::vector<RptCenik::Radek> radky;
    for (int i = 0; i < 150; ++i)
        radky.push_back(cena("Technické prohlídky", QStringLiteral("Úkon %1").arg(i, 3, 10, QLatin1Char('0')).toUtf8(),
                             "M1", "100"));
    RptCenik rpt;
    // An empty supplier name makes the first page print the heading for all suppliers, as checked
    // below.
    rpt.nactiData(QString(), QStringLiteral("Technické prohlídky"), radky, QDateTime::currentDateTime());
    testsupport::ReportPdf pdf(rpt.report().layout());
    ASSERT_TRUE(pdf.ok()) << pdf.error().toStdString();
    const int stran = pdf.pageCount();
    ASSERT_GE(stran, 3);
    const QStringList strany = pdf.pages();
    // Each page number is checked as "Strana s / n", with n taken from the PDF's own page count,
    // so the total the report prints must match the printout.
    for (int s = 0; s < stran; ++s) {
        EXPECT_TRUE(strany[s].contains(QStringLiteral("Popis úkonu / služby"))) << s;
        EXPECT_TRUE(strany[s].contains(QStringLiteral("Strana %1 / %2").arg(s + 1).arg(stran))) << s;
    }
    EXPECT_TRUE(strany[0].contains(QStringLiteral("Ceníky všech dodavatelů")));
    EXPECT_FALSE(strany[1].contains(RptCenik::kTitulek)); // the title is on the first page only
    EXPECT_TRUE(strany.last().contains(QStringLiteral("Úkon 149")));
    EXPECT_TRUE(strany.last().contains(QStringLiteral("Počet cen: 150")));
}
