// The invoice basis and the invoice over the demo station: the invoice is
// made by the invoicing service from bases, printed to PDF and read back,
// its QR code with zbarimg.
#include "DemoStation.h"

#include "printing/Error.h"
#include "printing/QrPlatba.h"
#include "printing/RptFaktura.h"
#include "printing/RptPodkladFa.h"

#include "common/Money.h"
#include "db/Firebird.h"
#include "db/Query.h"
#include "documents/ExportError.h"
#include "documents/Fakturace.h"
#include "documents/IsdocExport.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <pugixml.hpp>

#include <gtest/gtest.h>

using testsupport::DocumentSpec;
using testsupport::ItemSpec;

namespace {

// What zbarimg reads of the QR codes on a page; empty when it finds none.
QString qrKody(const testsupport::ReportPdf& pdf)
{
    // Page 1 is rendered at 300 dpi so the QR modules are large enough for zbarimg; later pages
    // are not read.
    const QString png = pdf.pagePng(1, 300);
    QProcess zbar;
    // --raw prints only the decoded data and -q drops the summary, so standard output is the
    // payload alone, or empty when no code is found.
    zbar.start(QStringLiteral("zbarimg"),
               {QStringLiteral("--nodbus"), QStringLiteral("--raw"), QStringLiteral("-q"), png});
    zbar.waitForFinished(30000);
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

class FakturaTest : public ::testing::Test
{
protected:
    // The symbolic link makes the QR library reachable from the demo program folder; an existing
    // link of the same name is left as it is.
    static void SetUpTestSuite()
    {
        // The program finds the QR library in its folder.
        const QString knihovna = qEnvironmentVariable("ORVIX_BIN_DIR") + "/" + printing::QrPlatba::kKnihovna;
        QFile::link(knihovna, demo::programDir() + "/" + printing::QrPlatba::kKnihovna);
    }

    void ucet(int dodavatel, const QString& prefix, const QString& cislo, const QString& banka, bool platce)
    {
        // Besides the account and the VAT-payer flag, numbering is reset to prefix FA, number 41,
        // five digits and suffix /26. So the next invoice of that supplier is FA00041/26 in every
        // test that calls this.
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
        // The counter is shared by all tests of the program, so customers are 7001, 7002 and so on
        // and never clash in the shared database.
        const int c = 7000 + ++m_zakaznik;
        demo::execute(
            QStringLiteral("INSERT INTO Customer (id, lastName, street, city, postCode, ico, dic, active_)"
                           " VALUES (:id, 'Autodoprava Horák s.r.o.', 'Polní 12', 'Jihlava', '58601', '27074358',"
                           " 'CZ27074358', 1)"),
            {{"id", c}});
        // Registration and VIN end in the customer id, making the vehicle unique to this call.
        const int vuz = demo::vehicle(QStringLiteral("2J%1").arg(c), QStringLiteral("TMBJJ7NE1F%1").arg(c));
        // Each price becomes one basis document of its own, with payment 1 and one item of that
        // price and VAT rate id.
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
        // The text line goes before the second basis line, so podklady needs at least two entries
        // for radky[1] to exist.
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
    // The number follows from the numbering ucet set: prefix FA, 41 padded to five digits, suffix
    // /26.
    EXPECT_EQ(f.cislo, QStringLiteral("FA00041/26"));
    printing::RptFaktura report(demo::kontext());
    const auto pdf = demo::render(report, f.id);
    EXPECT_TRUE(report.chybaQr().isEmpty()) << report.chybaQr().toStdString();
    const QString text = pdf->text();
    EXPECT_EQ(report.report().header().value("cisloDokladu"), QStringLiteral("FAKTURA - DAŇOVÝ DOKLAD  č. FA00041/26"));
    // The account prints as "prefix - number / bank".
    EXPECT_EQ(report.report().header().value("dodavatelCisloUctu"), QStringLiteral("19 - 2000145399 / 0800"));
    // The total 1 210,00 Kč is the sum of the two bases, 500 + 710.
    for (const char* ocekavany : {"Datum uskutečnění plnění:", "Daňová rekapitulace", "Opakovaná prohlídka",
                                  "Za období od 14.3.2026 do 14.3.2026 vám fakturujeme:", "1 210,00 Kč"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(ocekavany))) << ocekavany << "\n" << text.toStdString();
    // The text line has no date and no price of its own.
    const QStringList radky = text.split(u'\n');
    const auto radek
        = std::find_if(radky.begin(), radky.end(), [](const QString& r) { return r.contains("Opakovaná"); });
    ASSERT_NE(radek, radky.end());
    // The line that holds the text, simplified, is the text alone, with no date or amount beside
    // it.
    EXPECT_EQ(radek->simplified(), QStringLiteral("Opakovaná prohlídka"));

    // Amount 1210.00 is the invoice total and DT the due date 2026-04-03. X-VS is the invoice's
    // five-digit number 00041 and X-KS the constant symbol 0308; the account goes in as an IBAN
    // built from prefix, number and bank code.
    EXPECT_EQ(qrKody(*pdf),
              QStringLiteral("SPD*1.0*ACC:CZ6508000000192000145399*AM:1210.00*CC:CZK*DT:20260403"
                             "*X-VS:00041*X-KS:0308*MSG:Faktura č. FA00041/26"));
}

// A 12 % and a 21 % line: one recapitulation row for each rate, no row for
// a rate the invoice does not use, and their sum to pay, in the code too.
TEST_F(FakturaTest, RecapitulationHasARowPerRateUsed)
{
    ucet(1, QStringLiteral("19"), QStringLiteral("2000145399"), QStringLiteral("0800"), true);
    // Gross prices: 112 Kč is 100 base plus 12 VAT at 12 %, and 1210 Kč is 1000 plus 210 at 21 %.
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
    // The 12 % row must come before the 21 % row.
    EXPECT_GT(dvacetJedna, dvanact);
    // 112 + 1210 = 1322 to pay.
    EXPECT_TRUE(text.contains(QString::fromUtf8("1 322,00 Kč")));
    EXPECT_FALSE(text.contains(QStringLiteral("15 %")));
    // The QR amount is the same 1322.00.
    EXPECT_TRUE(qrKody(*pdf).contains(QStringLiteral("*AM:1322.00*")));
}

TEST_F(FakturaTest, ANonPayerPrintsNoTaxableSupplyNoRecapitulationAndAnInvalidAccountNoCode)
{
    // Supplier 2 is no VAT payer and has no account prefix; its account number fails its check
    // digits, so no payment code can be made.
    ucet(2, {}, QStringLiteral("2000145398"), QStringLiteral("0800"), false);
    const auto f = faktura(2);
    printing::RptFaktura report(demo::kontext());
    const auto pdf = demo::render(report, f.id);
    const QString text = pdf->text();
    // Without VAT the heading loses "DAŇOVÝ DOKLAD".
    EXPECT_EQ(report.report().header().value("cisloDokladu"), QStringLiteral("FAKTURA č. FA00041/26"));
    // With no prefix the account has no "prefix -" part.
    EXPECT_EQ(report.report().header().value("dodavatelCisloUctu"), QStringLiteral("2000145398 / 0800"));
    EXPECT_TRUE(text.contains(QStringLiteral("Cena celkem")));
    for (const char* chybejici : {"DAŇOVÝ", "Datum uskutečnění plnění:", "Daňová rekapitulace", "QR Platba"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(chybejici))) << chybejici;
    // chybaQr holds the reason no code was drawn.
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
    // A 60×60 solid blue PNG is stored in the supplier row together with its extension.
    demo::execute(QStringLiteral("UPDATE UctenkyDodavatel SET logo=:logo, logoExt='.png' WHERE id=1"), {{"logo", png}});
    const auto f = faktura(1);
    printing::RptFaktura report(demo::kontext());
    const auto pdf = demo::render(report, f.id);
    // The logo is removed straight after rendering so later tests in the shared database draw
    // none.
    demo::execute(QStringLiteral("UPDATE UctenkyDodavatel SET logo=NULL, logoExt='' WHERE id=1"));
    // The logo box lies at the upper left, 12 mm from the margins.
    const QImage strana = pdf->pageImage(1, 100);
    // At 100 dpi there are 100 / 25.4 ≈ 3.94 pixels per millimetre.
    const double px = 100 / 25.4;
    // The sample point is at 25.9 mm across and 36.4 mm down, about pixel (101, 143), inside the
    // logo's drawn area.
    const QColor stred = strana.pixelColor(int((10 + 2 + 13.9) * px), int((10 + 12.5 + 13.9) * px));
    // A strong blue and weak red at that point means the logo was drawn there and not blank paper.
    EXPECT_GT(stred.blue(), 150);
    EXPECT_LT(stred.red(), 80);
}

TEST_F(FakturaTest, WithoutTheLibraryNothingIsLoaded)
{
    const QString cesta = demo::programDir() + "/" + printing::QrPlatba::kKnihovna;
    // The link's target is read before removal so the link can be restored at the end.
    const QString odkaz = QFile::symLinkTarget(cesta);
    QFile::remove(cesta);
    printing::RptFaktura report(demo::kontext());
    try {
        // Loading must throw before any document is read.
        report.nactiData(1);
        ADD_FAILURE() << "loaded without the library";
    } catch (const printing::Error& e) {
        EXPECT_EQ(e.cause(), printing::Error::Cause::NoLibrary);
        EXPECT_EQ(e.message(), QStringLiteral("Nelze načíst libqrcodes.so"));
    }
    // The link is restored so later tests find the library again.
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
        // Each pass resets the supplier with twoPerSheet and then sets tisk2PodkladyFa on its own,
        // so only that column decides the second copy.
        demo::supplier(1, {.twoPerSheet = true});
        demo::execute(QStringLiteral("UPDATE UctenkyDodavatel SET tisk2PodkladyFa=:p WHERE id=1"),
                      {{"p", p.dvaPodklady ? 1 : 0}});
        printing::RptPodkladFa report(demo::kontext());
        const auto pdf = demo::render(report, id);
        // Both cases fit on one page; the heading and document number appear once per copy.
        EXPECT_EQ(pdf->pageCount(), 1);
        EXPECT_EQ(report.pocetKopii(), p.vyskyty);
        EXPECT_EQ(pdf->text().count(QStringLiteral("Podklad pro fakturaci (neslouží jako daňový doklad)")), p.vyskyty);
        EXPECT_EQ(pdf->text().count(QStringLiteral("PF0007/26")), p.vyskyty);
        EXPECT_TRUE(pdf->text().contains(QStringLiteral("Cena s DPH")));
        // 3 730,00 Kč is the gross total the four items add up to.
        EXPECT_TRUE(pdf->text().contains(QStringLiteral("3 730,00 Kč"))) << pdf->text().toStdString();
    }
}

// The ISDOC file of an invoice: valid against the published schema, with the
// totals of the printed invoice.
class IsdocTest : public FakturaTest
{
protected:
    // xmllint's complaints about the file; empty when it validates.
    static QString chybySchematu(const QString& soubor)
    {
        if (!QFile::exists(QStringLiteral(ORVIX_ISDOC_SCHEMA)))
            return QStringLiteral("no schema at " ORVIX_ISDOC_SCHEMA " (scripts/deps.sh fetches it)");
        QProcess xmllint;
        xmllint.start(
            QStringLiteral("xmllint"),
            {QStringLiteral("--noout"), QStringLiteral("--schema"), QStringLiteral(ORVIX_ISDOC_SCHEMA), soubor});
        if (!xmllint.waitForFinished(60000))
            return QStringLiteral("xmllint did not finish");
        // xmllint exits with 0 when the file validates; otherwise its standard error carries the
        // complaints.
        return xmllint.exitCode() == 0 ? QString() : QString::fromUtf8(xmllint.readAllStandardError());
    }

    static common::Money penize(QString text)
    {
        // Non-breaking spaces, used as thousands separators, are removed before parsing.
        text.remove(QChar(0xA0));
        // Text that does not parse becomes -1 units. No real amount equals that, so a missing node
        // fails the comparison instead of matching.
        return common::Money::parse(text).value_or(common::Money::fromUnits(-1));
    }

    // Exports the invoice, checks it against the schema and loads it.
    void nacist(int id)
    {
        const QString soubor = m_dir.filePath(QStringLiteral("faktura.isdoc"));
        // Each call writes to the same path in the fixture's folder and then reloads m_xml from
        // it.
        documents::IsdocExport(demo::connection()).write(id, soubor);
        // Schema complaints become the failure message.
        EXPECT_EQ(chybySchematu(soubor).toStdString(), "");
        ASSERT_TRUE(m_xml.load_file(soubor.toUtf8().constData()));
    }

    // Only the first node the XPath selects is read; a missing node gives an empty string.
    QString text(const char* xpath) const { return QString::fromUtf8(m_xml.select_node(xpath).node().text().get()); }
    common::Money castka(const char* xpath) const { return penize(text(xpath)); }
    std::size_t pocet(const char* xpath) const { return m_xml.select_nodes(xpath).size(); }

    QTemporaryDir m_dir;
    pugi::xml_document m_xml;
};

TEST_F(IsdocTest, AVatPayersInvoiceValidatesAndCarriesThePrintedTotals)
{
    ucet(1, QStringLiteral("19"), QStringLiteral("2000145399"), QStringLiteral("0800"), true);
    // Rate ids 4 and 3 are the 21 % and 15 % rates here.
    const auto f = faktura(1, {{"500,00", 4}, {"710,00", 3}}); // 500 Kč at 21 %, 710 Kč at 15 %
    printing::RptFaktura report(demo::kontext());
    // The report is loaded but not rendered; only its header values are compared with the export.
    report.nactiData(f.id);
    const printing::DataRecord& h = report.report().header();
    nacist(f.id);

    EXPECT_EQ(text("/Invoice/ID"), f.cislo);
    EXPECT_EQ(text("/Invoice/DocumentType"), QStringLiteral("1"));
    EXPECT_EQ(text("/Invoice/IssueDate"), QStringLiteral("2026-03-20"));
    EXPECT_EQ(text("/Invoice/TaxPointDate"), QStringLiteral("2026-03-20"));
    EXPECT_EQ(text("/Invoice/VATApplicable"), QStringLiteral("true"));
    // The text line has no price and is no invoice line.
    EXPECT_EQ(pocet("/Invoice/InvoiceLines/InvoiceLine"), 2u);
    EXPECT_EQ(castka("/Invoice/LegalMonetaryTotal/PayableAmount"), penize(h.value("celkemZaplatit")));
    // 500 + 710 = 1210 Kč including VAT.
    EXPECT_EQ(castka("/Invoice/LegalMonetaryTotal/TaxInclusiveAmount"), common::Money::fromCrowns(1210));
    // One subtotal per rate the print recapitulates, with its amounts.
    EXPECT_EQ(pocet("/Invoice/TaxTotal/TaxSubTotal"), 2u);
    // The header's numbered fields 0 to 2 describe the print's recapitulation rows. Rates such as
    // "21 %" lose " %" to match the Percent element.
    for (const char* n : {"0", "1", "2"}) {
        const common::Money celkem = penize(h.value(QStringLiteral("celkem") + n));
        const QString sazba = h.value(QStringLiteral("sazba") + n).remove(QStringLiteral(" %"));
        const pugi::xml_node sub
            = m_xml
                  .select_node(
                      ("/Invoice/TaxTotal/TaxSubTotal[TaxCategory/Percent='" + sazba + "']").toUtf8().constData())
                  .node();
        // An export subtotal must exist exactly when the print's total for that rate is non-zero;
        // a mismatch stops the loop.
        ASSERT_EQ(bool(sub), !celkem.isZero()) << sazba.toStdString();
        if (!sub)
            continue;
        EXPECT_EQ(penize(sub.child_value("TaxableAmount")), penize(h.value(QStringLiteral("zaklad") + n)));
        EXPECT_EQ(penize(sub.child_value("TaxAmount")), penize(h.value(QStringLiteral("dph") + n)));
        EXPECT_EQ(penize(sub.child_value("TaxInclusiveAmount")), celkem);
    }

    // The printed VAT number carries a "DIČ: " label that the export does not.
    const QString dic = h.value("dodavatelDIC").remove(QStringLiteral("DIČ: "));
    EXPECT_FALSE(dic.isEmpty());
    EXPECT_EQ(text("/Invoice/AccountingSupplierParty/Party/PartyTaxScheme/CompanyID"), dic);
    EXPECT_EQ(text("/Invoice/AccountingCustomerParty/Party/PartyIdentification/ID"), QStringLiteral("27074358"));
    EXPECT_EQ(text("/Invoice/AccountingCustomerParty/Party/PartyTaxScheme/CompanyID"), QStringLiteral("CZ27074358"));
    // "Polní 12" from the customer row is split into street name and building number.
    EXPECT_EQ(text("/Invoice/AccountingCustomerParty/Party/PostalAddress/StreetName"), QStringLiteral("Polní"));
    EXPECT_EQ(text("/Invoice/AccountingCustomerParty/Party/PostalAddress/BuildingNumber"), QStringLiteral("12"));

    EXPECT_EQ(text("/Invoice/PaymentMeans/Payment/PaymentMeansCode"), QStringLiteral("42"));
    EXPECT_EQ(text("/Invoice/PaymentMeans/Payment/Details/PaymentDueDate"), QStringLiteral("2026-04-03"));
    // The account ID is prefix and number joined by '-' without the printed blanks.
    EXPECT_EQ(text("/Invoice/PaymentMeans/Payment/Details/ID"), QStringLiteral("19-2000145399"));
    EXPECT_EQ(text("/Invoice/PaymentMeans/Payment/Details/BankCode"), QStringLiteral("0800"));
    EXPECT_EQ(text("/Invoice/PaymentMeans/Payment/Details/IBAN"), QStringLiteral("CZ6508000000192000145399"));
    EXPECT_EQ(text("/Invoice/PaymentMeans/Payment/Details/VariableSymbol"), h.value("variabilniSymbol"));

    // Exported again, it is the same invoice to the receiver.
    const QString uuid = text("/Invoice/UUID");
    // A second export of the same invoice must carry the same UUID, so a receiver sees one invoice
    // and not two.
    nacist(f.id);
    EXPECT_EQ(text("/Invoice/UUID"), uuid);
}

TEST_F(IsdocTest, ANonPayersInvoiceHasNoVatAndNoTaxPoint)
{
    ucet(2, {}, QStringLiteral("2000145398"), QStringLiteral("0800"), false);
    const auto f = faktura(2, {{"500,00", 4}, {"710,00", 3}});
    printing::RptFaktura report(demo::kontext());
    report.nactiData(f.id);
    nacist(f.id);
    EXPECT_EQ(text("/Invoice/VATApplicable"), QStringLiteral("false"));
    EXPECT_EQ(pocet("/Invoice/TaxPointDate"), 0u);
    EXPECT_EQ(pocet("/Invoice/AccountingSupplierParty/Party/PartyTaxScheme"), 0u);
    // With no VAT the export still has one subtotal, at 0 %.
    EXPECT_EQ(pocet("/Invoice/TaxTotal/TaxSubTotal"), 1u);
    EXPECT_EQ(text("/Invoice/TaxTotal/TaxSubTotal/TaxCategory/Percent"), QStringLiteral("0"));
    EXPECT_EQ(castka("/Invoice/TaxTotal/TaxAmount"), common::Money());
    EXPECT_EQ(castka("/Invoice/LegalMonetaryTotal/PayableAmount"), common::Money::fromCrowns(1210));
    EXPECT_EQ(castka("/Invoice/LegalMonetaryTotal/PayableAmount"),
              penize(report.report().header().value("celkemZaplatit")));
    // No IBAN for an account number that fails its check digits.
    EXPECT_EQ(text("/Invoice/PaymentMeans/Payment/Details/IBAN"), QString());
}

TEST_F(IsdocTest, OnlyALiveInvoiceIsExportedAndOnlyWhole)
{
    using Cause = documents::ExportError::Cause;
    ucet(1, QStringLiteral("19"), QStringLiteral("2000145399"), QStringLiteral("0800"), true);
    DocumentSpec podklad;
    podklad.payment = 1;
    const int stornovana = faktura(1).id;
    // The first invoice is cancelled through its storno column; the second stays valid.
    demo::execute(QStringLiteral("UPDATE UctenkyDoklad SET storno=1 WHERE id=:id"), {{"id", stornovana}});
    const int platna = faktura(1).id;
    const QString soubor = m_dir.filePath(QStringLiteral("f.isdoc"));
    // A path inside a folder that does not exist, so writing must fail.
    const QString vSlozceKteraNeni = m_dir.filePath(QStringLiteral("chybi/f.isdoc"));
    struct Pripad
    {
        const char* nazev;
        int id;
        QString soubor;
        Cause pricina;
    };
    // Each case pairs a document id and path with the ExportError cause write must throw.
    for (const Pripad& p : {Pripad{"unknown id", 987654, soubor, Cause::NoSuchDocument},
                            Pripad{"receipt", demo::document({}), soubor, Cause::NotAnInvoice},
                            Pripad{"invoice basis", demo::document(podklad), soubor, Cause::NotAnInvoice},
                            Pripad{"cancelled invoice", stornovana, soubor, Cause::NotAnInvoice},
                            Pripad{"missing folder", platna, vSlozceKteraNeni, Cause::CannotWrite}}) {
        try {
            documents::IsdocExport(demo::connection()).write(p.id, p.soubor);
            ADD_FAILURE() << p.nazev << ": written";
        } catch (const documents::ExportError& e) {
            EXPECT_EQ(e.cause(), p.pricina) << p.nazev << ": " << e.message().toStdString();
        }
        // No case may leave a file behind; the first four share one path, so a stray write in any
        // of them would show here.
        EXPECT_FALSE(QFile::exists(p.soubor)) << p.nazev;
    }
}

} // namespace
