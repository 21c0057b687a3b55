// Renders the invoice basis and the invoice from a demo station database as
// pictures for the documentation:
//   invoice_screenshots <folder>
// invoice-basis.png           an invoice basis of a VAT payer, two copies on one sheet
// invoice-logo-qr.png         an invoice with the supplier's logo and the QR payment code
// invoice-non-payer.png       an invoice of a supplier that is no VAT payer

#include "DemoStation.h"

#include "support/ScreenshotFolder.h"

#include "printing/QrPlatba.h"
#include "printing/RptFaktura.h"
#include "printing/RptPodkladFa.h"

#include "db/Firebird.h"
#include "db/Query.h"
#include "documents/Fakturace.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>

namespace {

// A logo of the kind a station would store: a blue badge with its initials.
QByteArray logoJpeg()
{
    // Draws a blue disc inset 10 px on a white 240 × 240 image with the initials centred in the
    // same rectangle, then encodes it as JPEG at quality 90 into memory; the bytes are bound to
    // :logo in the UPDATE below, which also sets logoExt to '.jpg' to match.
    QImage logo(240, 240, QImage::Format_RGB32);
    logo.fill(Qt::white);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x1F, 0x4E, 0x9A));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(10, 10, 220, 220));
    painter.setPen(Qt::white);
    QFont font(QStringLiteral("DejaVu Sans"), 60, QFont::Bold);
    painter.setFont(font);
    painter.drawText(QRectF(10, 10, 220, 220), Qt::AlignCenter, QStringLiteral("VS"));
    // Painting is ended before the image is encoded, so the JPEG holds the finished drawing.
    painter.end();
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "JPEG", 90);
    return data;
}

// Two bases of one customer, the second with two vehicles, and a text line
// between them, made into an invoice.
int faktura(int dodavatel, int zakaznik, int cislo)
{
    // Zero padding makes the plate and VIN unique per call; with cislo 50 they become "7B00050"
    // and "TMBJJ7NE1F0000050".
    const int prvni = demo::vehicle(QStringLiteral("7B%1").arg(cislo, 5, 10, QChar(u'0')),
                                    QStringLiteral("TMBJJ7NE1F%1").arg(cislo, 7, 10, QChar(u'0')));
    // Each inner vector becomes one basis: the first has two items on the new vehicle, the second
    // at VAT rate row 3, and the second basis has one item on vehicle 9.
    std::vector<testsupport::ItemSpec> polozky[]
        = {{{.vehicle = prvni, .description = 1, .price = "1400,00"},
            {.vehicle = prvni, .description = 6, .vatRate = 3, .price = "650,00"}},
           {{.vehicle = 9, .description = 2, .price = "1800,00"}}};
    int n = 0;
    for (auto& items : polozky) {
        testsupport::DocumentSpec podklad;
        podklad.supplier = dodavatel;
        podklad.customer = zakaznik;
        podklad.payment = 1;
        // n++ numbers consecutive bases, so cislo 50 gives PF0050/26 and then PF0051/26.
        podklad.number = QStringLiteral("PF%1/26").arg(cislo + n++, 4, 10, QChar(u'0'));
        podklad.items = items;
        demo::document(podklad);
    }
    documents::Fakturace fakturace(demo::kontext().firebird, dodavatel);
    const auto radky = fakturace.radky(zakaznik);
    // Indexing radky[2] requires the customer to have at least three rows by this point.
    fakturace.vlozitText(radky, radky[2], QStringLiteral("Vozidla dovozce (objednávka z 10.3.2026):"));
    documents::TiskFakturyData d;
    d.DodavatelID = dodavatel;
    d.ZakaznikID = zakaznik;
    d.KonstSymbol = QStringLiteral("0308");
    d.Objednavka = QStringLiteral("OBJ-2026-114");
    d.TextFaktury = fakturace.textObdobi(zakaznik);
    // Issue and supply date are the same day, and payment is due 14 days later (20 March → 3
    // April).
    d.DatumVystaveni = d.DatumPlneni = QDate(2026, 3, 20);
    d.DatumSplatnosti = QDate(2026, 4, 3);
    // The invoice is created from the customer's bases and its id is what the report renders.
    return fakturace.vytvorit(d, 10)->id;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    // An empty folder ends with 2, kept apart from 1, which means a picture failed.
    const QString folder = testsupport::screenshotFolder(argc, argv, "invoice_screenshots");
    if (folder.isEmpty())
        return 2;
    demo::setUp();
    // Links the QR payment library from the bin directory, taken from the environment variable or
    // else ../bin beside the executable, into the demo program directory; the link's result is not
    // checked.
    QFile::link(qEnvironmentVariable("ORVIX_BIN_DIR", QCoreApplication::applicationDirPath() + "/../bin") + "/"
                    + printing::QrPlatba::kKnihovna,
                demo::programDir() + "/" + printing::QrPlatba::kKnihovna);

    // Supplier 1 gets a full account, FA numbering from 114 with six digits, two bases per sheet
    // and the logo.
    demo::execute(
        QStringLiteral("UPDATE UctenkyDodavatel SET ucetPrefix='19', ucetCislo='2000145399', ucetBanka='0800',"
                       " ucetKonstSymbol='0308', fakPrefix='FA', fakCislo=114, fakCisloDelka=6, fakSufix='',"
                       " tisk2PodkladyFa=1, logo=:logo, logoExt='.jpg' WHERE id=1"),
        {{"logo", logoJpeg()}});
    // Supplier 2 has an account with no prefix and numbering E + four digits + "/26", distinct
    // from supplier 1.
    demo::execute(QStringLiteral("UPDATE UctenkyDodavatel SET ucetPrefix='', ucetCislo='2000145399', ucetBanka='0800',"
                                 " fakPrefix='E', fakCislo=7, fakCisloDelka=4, fakSufix='/26' WHERE id=2"));
    demo::supplier(1, {});
    demo::supplier(2, {.vatPayer = false});

    testsupport::DocumentSpec podklad;
    podklad.payment = 1;
    podklad.customer = 1;
    podklad.number = "PF0042/26";
    podklad.items = {{.vehicle = 1, .description = 1, .price = "1400,00"},
                     {.vehicle = 9, .description = 2, .price = "1800,00"},
                     {.vehicle = 1, .description = 6, .vatRate = 3, .price = "650,00"}};
    const int podkladId = demo::document(podklad);
    // Different cislo values keep the plates, VINs and basis numbers of the two invoices from
    // colliding.
    const int platce = faktura(1, 2, 50);
    const int neplatce = faktura(2, 3, 60);

    bool ok = true;
    const auto save = [&](printing::Sestava& report, int id, const char* name) {
        const auto pdf = demo::render(report, id);
        // The save runs before "&& ok", so a failed picture marks the run failed without skipping
        // the later ones.
        ok = pdf->pageImage(1, 100).save(folder + "/" + name) && ok;
    };
    printing::RptPodkladFa zaklad(demo::kontext());
    save(zaklad, podkladId, "invoice-basis.png");
    printing::RptFaktura sLogem(demo::kontext());
    save(sLogem, platce, "invoice-logo-qr.png");
    // The logo invoice must also have produced its QR code with no error text.
    ok = ok && sLogem.chybaQr().isEmpty();
    printing::RptFaktura bezDph(demo::kontext());
    save(bezDph, neplatce, "invoice-non-payer.png");
    demo::tearDown();
    return ok ? 0 : 1;
}
