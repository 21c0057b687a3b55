// The invoice basis and the invoice over the demo station: the invoice is
// made by the invoicing service from bases, printed to PDF and read back,
// its QR code with zbarimg.
#include "DemoStation.h"

#include "printing/Error.h"
#include "printing/QrPlatba.h"
#include "printing/RptFaktura.h"
#include "printing/RptPodkladFa.h"

#include "db/Firebird.h"
#include "db/Query.h"
#include "documents/Fakturace.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

using testsupport::DocumentSpec;
using testsupport::ItemSpec;

namespace {

// What zbarimg reads of the QR codes on a page; empty when it finds none.
QString qrKody(const testsupport::ReportPdf& pdf)
{
    const QString png = pdf.pagePng(1, 300);
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"),
               {QStringLiteral("--nodbus"), QStringLiteral("--raw"), QStringLiteral("-q"), png});
    zbar.waitForFinished(30000);
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

class FakturaTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The program finds the QR library in its folder.
        const QString knihovna = qEnvironmentVariable("ORVIX_BIN_DIR") + "/" + printing::QrPlatba::kKnihovna;
        QFile::link(knihovna, demo::programDir() + "/" + printing::QrPlatba::kKnihovna);
    }

    void ucet(int dodavatel, const QString& prefix, const QString& cislo, const QString& banka, bool platce)
    {
        demo::execute(
            QStringLiteral("UPDATE UctenkyDodavatel SET ucetPrefix=:p, ucetCislo=:c, ucetBanka=:b, platceDPH=:platce,"
                           " fakPrefix='FA', fakCislo=41, fakCisloDelka=5, fakSufix='/26' WHERE id=:id"),
            {{"p", prefix}, {"c", cislo}, {"b", banka}, {"platce", platce ? 1 : 0}, {"id", dodavatel}});
    }

    // An invoice of two bases of one customer (500 + 710 Kč unless given,
    // each price with its UctenkySazbaDPH id) with a text line before the
    // second basis's line.
    documents::Fakturace::Faktura
    faktura(int dodavatel, const std::vector<std::pair<QString, int>>& podklady = {{"500,00", 4}, {"710,00", 4}})
    {
        const int c = 7000 + ++m_zakaznik;
        demo::execute(
            QStringLiteral("INSERT INTO Customer (id, lastName, street, city, postCode, ico, dic, active_)"
                           " VALUES (:id, 'Autodoprava Horák s.r.o.', 'Polní 12', 'Jihlava', '58601', '27074358',"
                           " 'CZ27074358', 1)"),
            {{"id", c}});
        const int vuz = demo::vehicle(QStringLiteral("2J%1").arg(c), QStringLiteral("TMBJJ7NE1F%1").arg(c));
        for (const auto& [cena, sazba] : podklady) {
            DocumentSpec podklad;
            podklad.supplier = dodavatel;
            podklad.customer = c;
            podklad.payment = 1;
            podklad.items = {{.vehicle = vuz, .vatRate = sazba, .price = cena}};
            demo::document(podklad);
        }
        documents::Fakturace fakturace(demo::kontext().firebird, dodavatel);
        const auto radky = fakturace.radky(c);
        fakturace.vlozitText(radky, radky[1], QStringLiteral("Opakovaná prohlídka"));
        documents::TiskFakturyData d;
        d.DodavatelID = dodavatel;
        d.ZakaznikID = c;
        d.KonstSymbol = QStringLiteral("0308");
        d.TextFaktury = QStringLiteral("Za období od 14.3.2026 do 14.3.2026 vám fakturujeme:");
        d.DatumVystaveni = d.DatumPlneni = QDate(2026, 3, 20);
        d.DatumSplatnosti = QDate(2026, 4, 3);
        return *fakturace.vytvorit(d, 10);
    }

    static inline int m_zakaznik = 0;
};

TEST_F(FakturaTest, AVatPayersInvoiceCarriesItsPaymentInTheQrCode)
{
    ucet(1, QStringLiteral("19"), QStringLiteral("2000145399"), QStringLiteral("0800"), true);
    const auto f = faktura(1);
    EXPECT_EQ(f.cislo, QStringLiteral("FA00041/26"));
    printing::RptFaktura report(demo::kontext());
    const auto pdf = demo::render(report, f.id);
    EXPECT_TRUE(report.chybaQr().isEmpty()) << report.chybaQr().toStdString();
    const QString text = pdf->text();
    EXPECT_EQ(report.report().header().value("cisloDokladu"), QStringLiteral("FAKTURA - DAŇOVÝ DOKLAD  č. FA00041/26"));
    EXPECT_EQ(report.report().header().value("dodavatelCisloUctu"), QStringLiteral("19 - 2000145399 / 0800"));
    for (const char* ocekavany : {"Datum uskutečnění plnění:", "Daňová rekapitulace", "Opakovaná prohlídka",
                                  "Za období od 14.3.2026 do 14.3.2026 vám fakturujeme:", "1 210,00 Kč"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(ocekavany))) << ocekavany << "\n" << text.toStdString();
    // The text line has no date and no price of its own.
    const QStringList radky = text.split(u'\n');
    const auto radek
        = std::find_if(radky.begin(), radky.end(), [](const QString& r) { return r.contains("Opakovaná"); });
    ASSERT_NE(radek, radky.end());
    EXPECT_EQ(radek->simplified(), QStringLiteral("Opakovaná prohlídka"));

    EXPECT_EQ(qrKody(*pdf),
              QStringLiteral("SPD*1.0*ACC:CZ6508000000192000145399*AM:1210.00*CC:CZK*DT:20260403"
                             "*X-VS:00041*X-KS:0308*MSG:Faktura č. FA00041/26"));
}

// A 12 % and a 21 % line: one recapitulation row for each rate, no row for
// a rate the invoice does not use, and their sum to pay, in the code too.
TEST_F(FakturaTest, RecapitulationHasARowPerRateUsed)
{
    ucet(1, QStringLiteral("19"), QStringLiteral("2000145399"), QStringLiteral("0800"), true);
    const auto f = faktura(1, {{"112,00", 5}, {"1210,00", 4}});
    printing::RptFaktura report(demo::kontext());
    const auto pdf = demo::render(report, f.id);
    // pdftotext may drop the narrow blank of a right-aligned "12 %".
    static const QRegularExpression procento(QStringLiteral("(\\d)%"));
    QStringList radky;
    for (const QString& radek : pdf->text().split(u'\n'))
        radky << radek.simplified().replace(procento, QStringLiteral("\\1 %"));
    const QString text = radky.join(u'\n');
    const qsizetype dvanact = text.indexOf(QString::fromUtf8("12 % 100,00 Kč 12,00 Kč 112,00 Kč"));
    const qsizetype dvacetJedna = text.indexOf(QString::fromUtf8("21 % 1 000,00 Kč 210,00 Kč 1 210,00 Kč"));
    EXPECT_GE(dvanact, 0) << text.toStdString();
    EXPECT_GT(dvacetJedna, dvanact);
    EXPECT_TRUE(text.contains(QString::fromUtf8("1 322,00 Kč")));
    EXPECT_FALSE(text.contains(QStringLiteral("15 %")));
    EXPECT_TRUE(qrKody(*pdf).contains(QStringLiteral("*AM:1322.00*")));
}

TEST_F(FakturaTest, ANonPayerPrintsNoTaxableSupplyNoRecapitulationAndAnInvalidAccountNoCode)
{
    ucet(2, {}, QStringLiteral("2000145398"), QStringLiteral("0800"), false);
    const auto f = faktura(2);
    printing::RptFaktura report(demo::kontext());
    const auto pdf = demo::render(report, f.id);
    const QString text = pdf->text();
    EXPECT_EQ(report.report().header().value("cisloDokladu"), QStringLiteral("FAKTURA č. FA00041/26"));
    EXPECT_EQ(report.report().header().value("dodavatelCisloUctu"), QStringLiteral("2000145398 / 0800"));
    EXPECT_TRUE(text.contains(QStringLiteral("Cena celkem")));
    for (const char* chybejici : {"DAŇOVÝ", "Datum uskutečnění plnění:", "Daňová rekapitulace", "QR Platba"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(chybejici))) << chybejici;
    EXPECT_FALSE(report.chybaQr().isEmpty());
    EXPECT_EQ(qrKody(*pdf), QString());
}

TEST_F(FakturaTest, TheLogoIsDrawnFromAnyStoredFormat)
{
    ucet(1, QStringLiteral("19"), QStringLiteral("2000145399"), QStringLiteral("0800"), true);
    QImage logo(60, 60, QImage::Format_RGB32);
    logo.fill(QColor(0, 0, 200));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    demo::execute(QStringLiteral("UPDATE UctenkyDodavatel SET logo=:logo, logoExt='.png' WHERE id=1"), {{"logo", png}});
    const auto f = faktura(1);
    printing::RptFaktura report(demo::kontext());
    const auto pdf = demo::render(report, f.id);
    demo::execute(QStringLiteral("UPDATE UctenkyDodavatel SET logo=NULL, logoExt='' WHERE id=1"));
    // The logo box lies at the upper left, 12 mm from the margins.
    const QImage strana = pdf->pageImage(1, 100);
    const double px = 100 / 25.4;
    const QColor stred = strana.pixelColor(int((10 + 2 + 13.9) * px), int((10 + 12.5 + 13.9) * px));
    EXPECT_GT(stred.blue(), 150);
    EXPECT_LT(stred.red(), 80);
}

TEST_F(FakturaTest, WithoutTheLibraryNothingIsLoaded)
{
    const QString cesta = demo::programDir() + "/" + printing::QrPlatba::kKnihovna;
    const QString odkaz = QFile::symLinkTarget(cesta);
    QFile::remove(cesta);
    printing::RptFaktura report(demo::kontext());
    try {
        report.nactiData(1);
        ADD_FAILURE() << "loaded without the library";
    } catch (const printing::Error& e) {
        EXPECT_EQ(e.cause(), printing::Error::Cause::NoLibrary);
        EXPECT_EQ(e.message(), QStringLiteral("Nelze načíst libqrcodes.so"));
    }
    QFile::link(odkaz, cesta);
}

TEST_F(FakturaTest, InvoiceBasisTwoCopiesOnOneSheetOnlyWithItsOwnSwitch)
{
    DocumentSpec podklad;
    podklad.payment = 1;
    podklad.number = QStringLiteral("PF0007/26");
    podklad.items = {ItemSpec{}, ItemSpec{.vatRate = 3}, ItemSpec{}, ItemSpec{.vatRate = 1, .price = "100,00"}};
    const int id = demo::document(podklad);
    struct Pripad
    {
        bool dvaPodklady;
        int vyskyty;
    };
    for (const Pripad& p : {Pripad{true, 2}, Pripad{false, 1}}) {
        demo::supplier(1, {.twoPerSheet = true});
        demo::execute(QStringLiteral("UPDATE UctenkyDodavatel SET tisk2PodkladyFa=:p WHERE id=1"),
                      {{"p", p.dvaPodklady ? 1 : 0}});
        printing::RptPodkladFa report(demo::kontext());
        const auto pdf = demo::render(report, id);
        EXPECT_EQ(pdf->pageCount(), 1);
        EXPECT_EQ(report.pocetKopii(), p.vyskyty);
        EXPECT_EQ(pdf->text().count(QStringLiteral("Podklad pro fakturaci (neslouží jako daňový doklad)")), p.vyskyty);
        EXPECT_EQ(pdf->text().count(QStringLiteral("PF0007/26")), p.vyskyty);
        EXPECT_TRUE(pdf->text().contains(QStringLiteral("Cena s DPH")));
        EXPECT_TRUE(pdf->text().contains(QStringLiteral("3 730,00 Kč"))) << pdf->text().toStdString();
    }
}

} // namespace
