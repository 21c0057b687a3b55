/*
 * Tests the closing report and the daily overview on documents that ClosingStation creates. Each
 * report is laid out, rendered to PDF and its text searched for expected lines. The fixture sets
 * supplier 1 and a March 2026 period in a filter that KontextTisku shares with the reports by
 * pointer. The last test goes through the print dispatcher and reads the PDF it leaves behind.
 */
#include "ClosingStation.h"

#include "printing/FakePrompts.h"

#include "printing/RptUzaverka.h"
#include "printing/RptUzaverkaPrehled.h"
#include "printing/TiskovaSluzba.h"

#include "settings/DataModul.h"
#include "statistics/UzaverkaFiltr.h"
#include "support/ReportPdf.h"
#include "support/TempProgramDir.h"

#include <QGuiApplication>
#include <QRegularExpression>

namespace {

// No printer installed: every print becomes a PDF file in the program folder.
class NoPrinters : public printing::PrinterSystem
{
public:
    std::vector<printing::InstalledPrinter> printers() override { return {}; }
    bool print(const printing::Document&, const QString&) override { return false; }
};

// The text of a report, blanks between words collapsed to one.
QString prostyText(const testsupport::ReportPdf& pdf)
{
    // Only spaces and tabs are collapsed; newlines stay, so each expected string must fall within
    // one line of the PDF text.
    return pdf.text().replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
}

class ClosingReportsTest : public ClosingStation
{
protected:
    // The base SetUp runs first. Because m_kontext points at m_filtr, anything a test later sets
    // in the filter reaches the reports.
    void SetUp() override
    {
        ClosingStation::SetUp();
        m_dataModul.nastaveni().Dodavatel = 1;
        m_filtr.DatumOd = QDate(2026, 3, 1);
        m_filtr.DatumDo = QDate(2026, 3, 31);
    }

    // Members are built in declaration order: m_dataModul needs m_dir's path, and m_kontext needs
    // both m_dataModul and m_filtr.
    testsupport::TempProgramDir m_dir;
    settings::DataModul m_dataModul{m_dir.path()};
    statistics::UzaverkaFiltr m_filtr;
    printing::KontextTisku m_kontext{firebird(), m_dataModul, {}, &m_filtr};
};

TEST_F(ClosingReportsTest, ClosingPrintsCashAndAccountColumnsAndTheRecapitulation)
{
    // Worked numbers: the card document holds 40000000.00 plus a default 1210.00 item, so
    // 40001210.00. Its base is 40001210 / 1.21 = 33058851.24 and its VAT 6942358.76. The invoice
    // adds 1000 + 210, giving the 40002420.00 grand total.
    doc({.platba = Platba::Kartou, .items = {Item{.cena = QStringLiteral("40000000,00")}, Item{}}});
    doc({.platba = Platba::Faktura});
    m_filtr.TriditDle = QStringLiteral("celkemFloat");
    m_filtr.SmerTrideni = QStringLiteral("DESC");
    m_filtr.OperatorJmeno = QStringLiteral("Nováková Jana");

    printing::RptUzaverka sestava(m_kontext);
    EXPECT_EQ(sestava.nactiData(-1), 1);
    const printing::Document document = sestava.report().layout();
    // Joining the warnings makes a failed check print them all.
    EXPECT_TRUE(document.warnings().isEmpty()) << document.warnings().join(u'\n').toStdString();
    testsupport::ReportPdf pdf(document);
    ASSERT_TRUE(pdf.ok()) << pdf.error().toStdString();
    const QString text = prostyText(pdf);
    for (const char* ocekavane :
         {"Uzávěrka tržeb", "Vaduvod STK s.r.o.", "Vybrané období: 1.3.2026 - 31.3.2026", "Nováková Jana",
          "všechny kategorie služeb", "Setřídění seznamu: Cena celkem",
          "Technická prohlídka pravidelná M1 1 40000000.00 Kč 21", "Technická prohlídka pravidelná M1 1 1210.00 Kč 21",
          "Celková rekapitulace Sazba DPH Základ daně DPH Celkem",
          "Platba kartou 21 % 33058851.24 Kč 6942358.76 Kč 40001210.00 Kč",
          "Nefakturované úkony 21 % 1000.00 Kč 210.00 Kč 1210.00 Kč",
          "Hotově včetně platby kartou 33058851.24 Kč 6942358.76 Kč 40001210.00 Kč",
          "Fakturace včetně nevystavených faktur 1000.00 Kč 210.00 Kč 1210.00 Kč",
          "Celkem tržby 33059851.24 Kč 6942568.76 Kč 40002420.00 Kč", "Orvix-Účtenky 2.4", "Tisk: "})
        EXPECT_TRUE(text.contains(QString::fromUtf8(ocekavane))) << ocekavane << "\n" << text.toStdString();
    // The card row first: the sort by the total, descending.
    EXPECT_LT(text.indexOf(QStringLiteral("40000000.00")), text.indexOf(QStringLiteral("1210.00 Kč 21")));
}

TEST_F(ClosingReportsTest, DailyOverviewEndsWithTheColumnTotals)
{
    // A cash document on 2 March and an invoice on 3 March. Each carries 210,00 of VAT, so the
    // CELKEM row shows 420,00 and 2420,00.
    doc({.datum = QDate(2026, 3, 2)});
    doc({.platba = Platba::Faktura, .datum = QDate(2026, 3, 3)});

    printing::RptUzaverkaPrehled sestava(m_kontext);
    sestava.nactiData(-2);
    testsupport::ReportPdf pdf(sestava.report().layout());
    ASSERT_TRUE(pdf.ok()) << pdf.error().toStdString();
    const QString text = prostyText(pdf);
    for (const char* ocekavane : {"Přehled denních uzávěrek tržeb", "Setřídění seznamu: Datum dokladu",
                                  "Datum Hotově Kartou Fakturováno Nefakturováno DPH Součet",
                                  "2.3.2026 1000,00 Kč 0,00 Kč 0,00 Kč 0,00 Kč 210,00 Kč 1210,00 Kč",
                                  "3.3.2026 0,00 Kč 0,00 Kč 0,00 Kč 1000,00 Kč 210,00 Kč 1210,00 Kč",
                                  "CELKEM 1000,00 Kč 0,00 Kč 0,00 Kč 1000,00 Kč 420,00 Kč 2420,00 Kč"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(ocekavane))) << ocekavane << "\n" << text.toStdString();
}

// The dispatcher's closing codes: -1 the closing, -2 the daily overview.
TEST_F(ClosingReportsTest, DispatcherPrintsTheClosingsUnderTheirTitles)
{
    doc({});
    NoPrinters printers;
    FakePrompts prompts;
    printing::TiskovaSluzba sluzba(m_kontext, printers, prompts);

    // Code -1 must select tsUzaverka. The PDF copied from posledniPdf must carry the closing's
    // title.
    ASSERT_TRUE(sluzba.tiskDokladu(-1));
    EXPECT_EQ(sluzba.tiskovaSestava(), printing::TiskovaSestava::tsUzaverka);
    EXPECT_EQ(testsupport::ReportPdf([&](const QString& path) {
                  return QFile::copy(sluzba.posledniPdf(), path);
              }).info(QStringLiteral("Title")),
              "Uzávěrka tržeb");
    ASSERT_TRUE(sluzba.tiskDokladu(-2));
    EXPECT_EQ(sluzba.tiskovaSestava(), printing::TiskovaSestava::tsUzaverkaPrehled);
    // The prompts record one busy text per print, in print order.
    EXPECT_EQ(prompts.busy, QStringList({"Tisk uzávěrky tržeb...", "Tisk účetního dokladu..."}));
}

} // namespace

int main(int argc, char* argv[])
{
    // The GUI application must exist before the tests run, because the reports are laid out and
    // rendered during them.
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
