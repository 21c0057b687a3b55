/*
 * Builds the printed invoice as a banded report and fills it from the database for one document.
 * The constructor lays out the title, detail and summary bands once. nactiData then loads the
 * items with their VAT recapitulation, the supplier, customer and payment header, the stored logo
 * and a QR payment picture. The bands' before-print callbacks read m_platceDPH and the two images,
 * so they reflect the last nactiData call, which must run before layout. Elements whose name
 * starts with the payer prefix appear only on invoices of a VAT payer.
 */
#include "printing/RptFaktura.h"

#include "printing/BlokyDokladu.h"
#include "printing/DanovaRekapitulace.h"
#include "printing/QrPlatba.h"
#include "printing/SpolecneTisku.h"

#include "common/Formats.h"
#include "common/ProgramDir.h"
#include "db/Firebird.h"
#include "db/Query.h"
#include "settings/DataModul.h"

#include <QTemporaryFile>

namespace printing {

namespace {

const TextStyle kZaklad{.font = {.family = QStringLiteral("Arial CE"), .pointSize = 9}};
const TextStyle kRadek{.font = {.family = QStringLiteral("Segoe UI"), .pointSize = 7}};

// Limits in characters, applied with QString::left. Example: a description longer than
// kSirkaPopisu keeps its first 80 characters.
constexpr int kSirkaPopisu = 80;
constexpr int kSirkaRZ = 12;
constexpr int kSirkaVin = 20;
constexpr int kSirkaCeny = 20;
constexpr int kSirkaCisla = 80;
constexpr int kSirkaTelefonu = 30;
constexpr int kSirkaEmailu = 50;
constexpr int kSirkaUctu = 22;
constexpr int kSirkaVS = 10;
constexpr int kSirkaKS = 4;
constexpr int kSirkaObjednavky = 20;

// Matched with startsWith, so names such as "platce:plneni" count as payer-only.
const QString kJenPlatce = QStringLiteral("platce:");
// Each name is used twice: as the image key in the report and as the name of the elements that
// show that image.
const QString kLogo = QStringLiteral("logo");
const QString kQr = QStringLiteral("qr");

// Sets visibility only on elements with the payer prefix; all other elements keep theirs.
void skrytNeplatce(BandPrint& p, bool platce)
{
    for (Element& e : p.elements()) {
        if (e.name.startsWith(kJenPlatce))
            e.visible = platce;
    }
}

// The stored logo in whatever format it was saved, read back through a file
// of its own that goes when the picture is loaded.
QImage nactiLogo(const QByteArray& data)
{
    QTemporaryFile soubor;
    // Empty data, a file that cannot be opened, a short write or a failed flush each give a null
    // image. The flush makes every byte reach the file before QImage reads it by name.
    if (data.isEmpty() || !soubor.open() || soubor.write(data) != data.size() || !soubor.flush())
        return {};
    // QImage works out the format from the file itself. The temporary file is removed when soubor
    // goes out of scope, after the picture has been read.
    return QImage(soubor.fileName());
}

} // namespace

RptFaktura::RptFaktura(const KontextTisku& kontext)
    : Sestava(kontext)
{
    m_report.setPage(PageSetup::a4(QPageLayout::Portrait, 10.0));
    // Order must match the seven values each row gets in nactiPolozky; "id" also drives the row
    // colouring.
    m_report.detail().setColumns({"id", "jeProhlidka", "datum", "popisUkonu", "regZnacka", "vinVozidla", "celkem"});
    vytvoritTitul(m_report.band(BandKind::Title));
    vytvoritRadek(m_report.band(BandKind::Detail));
    vytvoritSouhrn(m_report.band(BandKind::Summary));
}

void RptFaktura::vytvoritTitul(Band& band)
{
    // The band ends at 92.6 mm, where the column-caption strip starting at 87 mm also ends, so the
    // captions sit directly above the first detail row.
    band.setHeight(92.6);
    const TextStyle tucne = kZaklad.bold();
    const TextStyle maly = kZaklad.withSize(8);
    band.addHeaderField({40, 0, 150, 6}, "cisloDokladu", kZaklad.withSize(12).bold().right());
    band.addFrame({0, 7.6, 190, 72.8});
    band.addLine({95, 7.6, 95, 54});

    band.addLabel({2, 8.5, 30, 3.5}, "Dodavatel:", maly);
    band.addImage({2, 12.5, 27.8, 27.8}, kLogo).name = kLogo;
    band.addHeaderField({32, 12.5, 62, 4.5}, "dodavatelNazev", tucne);
    band.addHeaderField({32, 17, 62, 4.5}, "dodavatelAdresa", tucne);
    band.addHeaderField({32, 21.5, 62, 4.5}, "dodavatelObec", tucne);
    band.addHeaderField({32, 26.5, 30, 4}, "dodavatelICO", kZaklad);
    band.addHeaderField({62, 26.5, 32, 4}, "dodavatelDIC", kZaklad.right());
    band.addHeaderField({32, 31, 62, 4}, "dodavatelTelefon", kZaklad);
    band.addHeaderField({32, 35.5, 62, 4}, "dodavatelEmail", kZaklad);
    TextStyle rejstrik = maly;
    // Wrapping lets the register entry break onto a second line within its 6 mm height.
    rejstrik.overflow = Overflow::Wrap;
    band.addHeaderField({2, 41, 91, 6}, "dodavatelRejstrik", rejstrik);
    band.addLabel({2, 48.6, 25, 4.5}, "Číslo účtu:", kZaklad);
    band.addFrame({28, 47.5, 65, 6}, Pen::thick());
    band.addHeaderField({28, 48.6, 65, 4.5}, "dodavatelCisloUctu", tucne.centred());

    band.addLabel({2, 57, 50, 4.5}, "Datum vystavení:", kZaklad);
    band.addHeaderField({52, 57, 41, 4.5}, "datumV", kZaklad.right());
    band.addLabel({2, 62, 50, 4.5}, "Datum splatnosti:", kZaklad);
    band.addHeaderField({52, 62, 41, 4.5}, "datumS", tucne.right());
    // Caption and value share the prefixed name, so the taxable-supply date disappears entirely
    // for a non-payer.
    band.addLabel({2, 67, 50, 4.5}, "Datum uskutečnění plnění:", kZaklad).name = kJenPlatce + "plneni";
    band.addHeaderField({52, 67, 41, 4.5}, "datumP", kZaklad.right()).name = kJenPlatce + "plneni";

    band.addLabel({97, 9, 45, 4.5}, "Variabilní symbol:", kZaklad);
    band.addHeaderField({142, 9, 46, 4.5}, "variabilniSymbol", kZaklad.right());
    band.addLabel({97, 14, 45, 4.5}, "Konstantní symbol:", kZaklad);
    band.addHeaderField({142, 14, 46, 4.5}, "konstantniSymbol", kZaklad.right());
    band.addLabel({97, 19, 45, 4.5}, "Objednávka č.", kZaklad);
    band.addHeaderField({142, 19, 46, 4.5}, "odberatelObjednavka", kZaklad.right());

    band.addFrame({96, 24.5, 93, 29.5}, Pen::thick());
    band.addLabel({98, 25.5, 30, 3.5}, "Odběratel:", maly);
    band.addLabel({130, 25.5, 12, 3.5}, "IČO:", maly);
    band.addHeaderField({142, 25.5, 45, 3.5}, "odberatelICO", maly.right());
    band.addLabel({130, 29.5, 12, 3.5}, "DIČ:", maly);
    band.addHeaderField({142, 29.5, 45, 3.5}, "odberatelDIC", maly.right());
    const TextStyle odberatel = kZaklad.withSize(10).bold();
    band.addHeaderField({98, 34, 89, 5}, "odberatelNazev", odberatel);
    band.addHeaderField({98, 39.5, 89, 5}, "odberatelAdresa", odberatel);
    band.addHeaderField({98, 45, 89, 5}, "odberatelObec", odberatel);

    band.addLabel({97, 60, 25, 4.5}, "Forma úhrady:", kZaklad);
    band.addHeaderField({122, 60, 42, 4.5}, "druhPlatby", kZaklad);
    band.addImage({165.5, 55, 22.7, 22.7}, kQr).name = kQr;
    // The caption shares the kQr name with the picture, so both are hidden together when there is
    // no QR image.
    band.addLabel({162, 76.5, 29.7, 3.5}, "  QR Platba  ", maly.bold().centred()).name = kQr;

    band.addHeaderField({0, 81.5, 190, 4.5}, "textFaktury", kZaklad);
    const TextStyle zahlavi = maly.bold();
    band.addFrame({0, 87, 190, 5.6});
    band.addLabel({0.5, 87.8, 17, 4}, "Datum", zahlavi.centred());
    band.addLabel({20, 87.8, 90, 4}, "Stručný popis provedených úkonů", zahlavi);
    band.addLabel({112, 87.8, 20, 4}, "Reg.značka", zahlavi);
    band.addLabel({133, 87.8, 32, 4}, "VIN vozidla", zahlavi.centred());
    // Left empty here; nactiData sets its text once it knows whether the supplier is a VAT payer.
    band.addLabel({166, 87.8, 23, 4}, {}, zahlavi.right()).name = QStringLiteral("nadpisCeny");
    // The separators fall between the caption boxes and the detail fields. Example: 18.5 lies
    // between the date ending at 17.5 and the description starting at 20.
    for (double x : {18.5, 111.0, 132.0, 165.5})
        band.addLine({x, 87, x, 92.6});

    // Runs each time the title band prints. Payer-only elements are handled first, then the logo
    // and QR elements are hidden when their image is null.
    band.setBeforePrint([this](BandPrint& p) {
        skrytNeplatce(p, m_platceDPH);
        const bool logo = !m_report.image(kLogo).isNull();
        const bool qr = !m_report.image(kQr).isNull();
        for (Element& e : p.elements()) {
            if (e.name == kLogo)
                e.visible = logo;
            else if (e.name == kQr)
                e.visible = qr;
        }
    });
}

void RptFaktura::vytvoritRadek(Band& band)
{
    // Colours are read once, at construction, and captured by value, so later changes to the
    // settings do not reach this report object.
    const settings::BarvyTabulky& barvy = m_kontext.dataModul.nastaveni().Color.DBGrid;
    const QColor licha = barvaNastaveni(barvy.OddRow);
    const QColor suda = barvaNastaveni(barvy.EvenRow);
    band.setHeight(kVyskaRadku);
    // The parity of the running item number picks the colour: item 1 gets licha, item 2 gets suda.
    // Text-only lines are numbered too, so they take part in the alternation.
    band.setBackground([licha, suda](const PrintContext& c) { return c.integer("id") % 2 == 1 ? licha : suda; });
    band.addField({0.5, 0.8, 17, 4.2}, "datum", kRadek.right());
    band.addField({20, 0.8, 90, 4.2}, "popisUkonu", kRadek.stretching());
    band.addField({112, 0.8, 20, 4.2}, "regZnacka", kRadek);
    band.addField({133, 0.8, 32, 4.2}, "vinVozidla", kRadek.centred());
    band.addField({166, 0.8, 23, 4.2}, "celkem", kRadek.right());
}

void RptFaktura::vytvoritSouhrn(Band& band)
{
    band.setHeight(24.0);
    pridatRekapitulaci(band, kZaklad.withSize(10), kJenPlatce);
    // rozsiritRekapitulaci runs only for a VAT payer. skrytNeplatce runs for every invoice,
    // showing the prefixed elements for a payer and hiding them otherwise.
    band.setBeforePrint([this](BandPrint& p) {
        if (m_platceDPH)
            rozsiritRekapitulaci(p, kRozestupRekapitulace);
        skrytNeplatce(p, m_platceDPH);
    });
}

int RptFaktura::nactiData(int dokladId)
{
    pripojeni();
    // Before anything else: without the library nothing is printed.
    QrPlatba qr(common::programDir());
    // Both images are reset so that a second call on the same object never keeps the previous
    // invoice's logo or QR code when the new one has none.
    m_report.setImage(kLogo, {});
    m_report.setImage(kQr, {});
    m_chybaQr.clear();
    // The items come first; their recapitulation is written into the header before the single
    // header row is read.
    nactiPolozky(dokladId);

    db::Query q(m_kontext.firebird.connection(0));
    // The account number is composed in SQL. With no prefix it is "cislo / banka"; otherwise, for
    // example, prefix "19", number "123" and bank "0100" give "19 - 123 / 0100". A formaUhrady of
    // 0 prints bank transfer, and any other value prints cash.
    q.setSql(QStringLiteral(
                 "SELECT ud.logoExt, ud.logo, %1, ud.telefon, ud.email, ud.platceDPH,"
                 " CASE WHEN (ud.ucetPrefix IS NULL) OR (ud.ucetPrefix='') THEN ud.ucetCislo || ' / ' || ud.ucetBanka"
                 " ELSE ud.ucetPrefix || ' - ' || ud.ucetCislo || ' / ' || ud.ucetBanka END AS cisloUctu,"
                 " ud.ucetPrefix AS uPrefix, ud.ucetCislo AS uCislo, ud.ucetBanka AS uBanka,"
                 " CASE WHEN u.formaUhrady=0 THEN 'Bankovním převodem' ELSE 'Hotově' END AS zpusobUhrady,"
                 " u.doklad AS cisloDokladu, u.varSymbol, u.konstSymbol, u.faDatumPlneni, u.faVystavena,"
                 " u.faSplatna, ut.popis AS textFaktury, %2, u.celkemFloat AS zaplatit, uo.popis AS xObjednavka"
                 " FROM UctenkyDodavatel ud, Customer c, UctenkyDoklad u, UctenkyObjednavky uo, UctenkyFaTexty ut"
                 " WHERE u.dodavatel=ud.id AND u.customer=c.id AND u.objednavka=uo.id AND u.faText=ut.id"
                 " AND u.id=:id")
                 .arg(dodavatelSloupce(), odberatelSloupce()));
    DataRecord& h = m_report.header();
    // False when the document row is missing. Every field below is then set empty, and the invoice
    // is treated as coming from a non-payer.
    const bool radek = otevritHlavicku(q, dokladId, h);
    // The customer box has its own "IČO:" and "DIČ:" captions.
    h.set(QStringLiteral("odberatelICO"),
          radek ? q.field(QStringLiteral("oICO")).asString().remove(QStringLiteral("IČO: ")) : QString());
    h.set(QStringLiteral("odberatelDIC"),
          radek ? q.field(QStringLiteral("oDIC")).asString().remove(QStringLiteral("DIČ: ")) : QString());
    // Both helpers return an empty string when there is no row, so the fields that follow need no
    // check of their own.
    const auto text
        = [&](const char* sloupec) { return radek ? q.field(QLatin1String(sloupec)).asString() : QString(); };
    const auto datum = [&](const char* sloupec) {
        return radek ? common::formatDate(q.field(QLatin1String(sloupec)).asDate()) : QString();
    };
    // Only a stored value of exactly 1 makes the supplier a VAT payer.
    m_platceDPH = radek && q.field(QStringLiteral("platceDPH")).asInt() == 1;
    const QString cislo = text("cisloDokladu");
    // The limit of kSirkaCisla counts the heading text too, so a long document number is cut from
    // its end.
    if (radek)
        h.set(QStringLiteral("cisloDokladu"),
              ((m_platceDPH ? QStringLiteral("FAKTURA - DAŇOVÝ DOKLAD  č. ") : QStringLiteral("FAKTURA č. ")) + cislo)
                  .left(kSirkaCisla));
    else
        h.set(QStringLiteral("cisloDokladu"), {});
    // The caption counts against the limit: "Telefon: " takes 9 of its 30 characters, leaving 21
    // for the number.
    h.set(QStringLiteral("dodavatelTelefon"),
          radek ? (QStringLiteral("Telefon: ") + text("telefon")).left(kSirkaTelefonu) : QString());
    h.set(QStringLiteral("dodavatelEmail"),
          radek ? (QStringLiteral("E-mail: ") + text("email")).left(kSirkaEmailu) : QString());
    h.set(QStringLiteral("dodavatelCisloUctu"), text("cisloUctu").left(kSirkaUctu));
    h.set(QStringLiteral("druhPlatby"), text("zpusobUhrady"));
    h.set(QStringLiteral("datumV"), datum("faVystavena"));
    h.set(QStringLiteral("datumS"), datum("faSplatna"));
    h.set(QStringLiteral("datumP"), datum("faDatumPlneni"));
    h.set(QStringLiteral("variabilniSymbol"), text("varSymbol").left(kSirkaVS));
    h.set(QStringLiteral("konstantniSymbol"), text("konstSymbol").left(kSirkaKS));
    h.set(QStringLiteral("odberatelObjednavka"), text("xObjednavka").left(kSirkaObjednavky));
    h.set(QStringLiteral("textFaktury"), text("textFaktury"));

    // A logo is loaded only when a file extension is stored; without one the logo elements stay
    // hidden.
    if (radek && !text("logoExt").isEmpty())
        m_report.setImage(kLogo, nactiLogo(q.field(QStringLiteral("logo")).asBytes()));
    if (radek) {
        // The QR payment uses the separate, trimmed account parts rather than the composed display
        // number. The message carries the document number without the length cut.
        QrPlatba::Platba platba;
        platba.prefix = text("uPrefix").trimmed();
        platba.cislo = text("uCislo").trimmed();
        platba.banka = text("uBanka").trimmed();
        platba.varSymbol = text("varSymbol").trimmed();
        platba.konstSymbol = text("konstSymbol").trimmed();
        platba.castka = q.field(QStringLiteral("zaplatit")).asMoney();
        platba.splatnost = q.field(QStringLiteral("faSplatna")).asDate();
        platba.zprava = QStringLiteral("Faktura č. ") + cislo;
        m_report.setImage(kQr, qr.obrazek(platba, kVelikostQr));
        m_chybaQr = qr.chyba();
        // A failed QR code does not stop the invoice. The reason is logged, and the title band
        // hides the QR elements because the image is null.
        if (!m_chybaQr.isEmpty())
            m_kontext.dataModul.zapisLog(
                QString(), QStringLiteral("Faktura %1 se tiskne bez QR kódu: %2").arg(cislo, m_chybaQr), true);
    }
    q.close();

    // The price caption is set on the band's element after the header is known, so it matches
    // m_platceDPH on every print of this data.
    m_report.band(BandKind::Title).element(QStringLiteral("nadpisCeny")).text
        = m_platceDPH ? QStringLiteral("Cena s DPH") : QStringLiteral("Cena celkem");
    return 1;
}

void RptFaktura::nactiPolozky(int dokladId)
{
    db::Query q(m_kontext.firebird.connection(0));
    q.setSql(QStringLiteral("SELECT uu.faText, uu.datum, uu.sazbaDPH, uu.cenaSDPH, uu.cenaBezDPHFloat, uu.dphFloat,"
                            " uu.cenaSDPHFloat, udph.popis AS procDPH, udph.sazba AS sazba,"
                            " CASE WHEN uu.faText>0 THEN (SELECT uft.popis FROM UctenkyFaTexty uft"
                            " WHERE uu.faText=uft.id) ELSE upu.popis END AS xpopisUkonu,"
                            " v.vin, v.registrationNumber AS regZnacka"
                            " FROM UctenkyUkon uu, Vehicle v, UctenkyPopisUkonu upu, UctenkySazbaDPH udph"
                            " WHERE uu.vehicle=v.id AND uu.popisUkonu=upu.id AND uu.sazbaDPH=udph.id"
                            " AND uu.doklad=:id ORDER BY uu.poradi, uu.id"));
    q.prepare();
    q.setParam(QStringLiteral("id"), dokladId);
    DanovaRekapitulace rekapitulace;
    DataTable& detail = m_report.detail();
    detail.clear();
    int cislo = 0;
    for (q.open(); !q.eof(); q.next()) {
        const QString popis = q.field(QStringLiteral("xpopisUkonu")).asString().left(kSirkaPopisu);
        // Rows with an invoice text print only their number and the text. They are left out of the
        // VAT recapitulation.
        if (q.field(QStringLiteral("faText")).asInt() > 0) {
            detail.append({QString::number(++cislo), {}, {}, popis, {}, {}, {}});
            continue;
        }
        detail.append({QString::number(++cislo),
                       {},
                       common::formatDate(q.field(QStringLiteral("datum")).asDate()),
                       popis,
                       q.field(QStringLiteral("regZnacka")).asString().left(kSirkaRZ),
                       q.field(QStringLiteral("vin")).asString().left(kSirkaVin),
                       (q.field(QStringLiteral("cenaSDPH")).asString() + QStringLiteral(" Kč")).left(kSirkaCeny)});
        // Every priced item contributes its rate row, percentage, rate description and the three
        // exact amounts. The printed price column uses the separate cenaSDPH text instead.
        rekapitulace.pridat(
            q.field(QStringLiteral("sazbaDPH")).asInt(), q.field(QStringLiteral("sazba")).asInt(),
            q.field(QStringLiteral("procDPH")).asString(), q.field(QStringLiteral("cenaBezDPHFloat")).asMoney(),
            q.field(QStringLiteral("dphFloat")).asMoney(), q.field(QStringLiteral("cenaSDPHFloat")).asMoney());
    }
    q.close();
    // Writes the collected recapitulation into the header record in the A4 layout, for the summary
    // band to print.
    rekapitulace.vyplnit(m_report.header(), DanovaRekapitulace::Format::A4);
}

} // namespace printing
