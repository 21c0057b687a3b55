/*
 * Builds and fills the invoice-basis report. The constructor lays out a group per copy, whose
 * header holds the title, the party blocks and the column captions, then a detail band for item
 * rows and a footer with the total and a cut line. nactiData first reads the supplier's copy and
 * VAT flags. nactiPolozky then fills the detail table once per copy and the VAT recapitulation,
 * and nactiHlavicku fills the number and date. The flags must be read first, because the item
 * loader repeats rows per copy. The before-print hooks read m_platceDPH and the row count, so
 * printing relies on data loaded beforehand.
 */
#include "printing/RptPodkladFa.h"

#include "printing/BlokyDokladu.h"
#include "printing/DanovaRekapitulace.h"
#include "printing/SpolecneTisku.h"

#include "common/Formats.h"
#include "db/Firebird.h"
#include "db/Query.h"
#include "settings/DataModul.h"

#include <algorithm>

namespace printing {

namespace {

// Base style at 10 points; kMaly is the same face at 8 points, used for column captions and item
// rows.
const TextStyle kZaklad{.font = {.family = QStringLiteral("Arial CE"), .pointSize = 10}};
const TextStyle kMaly = kZaklad.withSize(8);

// Character limits that loaded texts are cut to with left() before they enter the detail table or
// header record.
constexpr int kSirkaPopisu = 200;
constexpr int kSirkaCeny = 20;
constexpr int kSirkaDph = 12;
constexpr int kSirkaSazby = 8;
constexpr int kSirkaCisla = 26;

// The first copy is laid out as if it had this many rows, so a second copy on the same sheet
// starts at the same height whatever the row count.
constexpr int kRadkuPrvniKopie = 10;
constexpr double kVyskaHlavicky = 50.1;
constexpr double kVyskaObsahu = 277.0;

// Name prefix for header and row elements that only a VAT payer's document shows; the before-print
// hooks match on it.
const QString kJenPlatce = QStringLiteral("platce:");

} // namespace

double RptPodkladFa::vyskaPrvniPaticky(int pocetRadku)
{
    return (kRadkuPrvniKopie - pocetRadku) * kVyskaRadku + 33.5;
}

bool RptPodkladFa::dvaNaList(int pocetRadku)
{
    // prvni is that fixed first-copy height, 50.1 + 56 + 33.5 = 139.6. With 10 rows the second
    // copy ends at 139.6 + 50.1 + 56 + 21 = 266.7, inside 277.
    const double prvni = kVyskaHlavicky + kRadkuPrvniKopie * kVyskaRadku + vyskaPrvniPaticky(kRadkuPrvniKopie);
    return pocetRadku <= kRadkuPrvniKopie
        && prvni + kVyskaHlavicky + pocetRadku * kVyskaRadku + kVyskaPaticky <= kVyskaObsahu;
}

RptPodkladFa::RptPodkladFa(const KontextTisku& kontext)
    : Sestava(kontext)
{
    m_report.setPage(PageSetup::a4(QPageLayout::Portrait, 10.0));
    m_report.detail().setColumns({"kopie", "id", "popisUkonu", "cena", "dph", "sazbaDPH", "celkem"});
    // Grouping on the kopie column gives each copy its own header and footer, so every copy
    // repeats the whole document.
    Group& kopie = m_report.addGroup(QStringLiteral("kopie"));
    vytvoritHlavicku(kopie.header());
    vytvoritRadek(m_report.band(BandKind::Detail));
    vytvoritPaticku(kopie.footer());
}

void RptPodkladFa::vytvoritHlavicku(Band& band)
{
    band.setHeight(kVyskaHlavicky);
    const TextStyle titulek = kZaklad.withSize(12).bold();
    band.addLabel({0, 0, 132, 6}, "Podklad pro fakturaci (neslouží jako daňový doklad)", titulek);
    band.addHeaderField({132, 0, 58, 6}, "cisloDokladu", titulek.right());
    // Frame and divider split the top box into the two party halves that pridatBlokyA4 fills.
    band.addFrame({0, 8.5, 190, 35.6});
    band.addLine({95, 8.5, 95, 44.1});

    pridatBlokyA4(band, kZaklad);
    const TextStyle tucne = kZaklad.bold();
    band.addLabel({2, 37, 34, 5}, "Datum vystavení:", tucne);
    band.addHeaderField({36, 37, 57, 5}, "datumVystaveni", tucne);

    const TextStyle zahlavi = kMaly.bold();
    // Caption strip from 45.1 to 50.1, ending exactly at the band height.
    band.addFrame({0, 45.1, 190, 5});
    band.addLabel({0.5, 45.7, 9.5, 4}, "Pol.", zahlavi.right());
    band.addLabel({12, 45.7, 95, 4}, "Stručný popis provedených úkonů", zahlavi);
    band.addLabel({108, 45.7, 23, 4}, "Cena bez DPH", zahlavi.right());
    band.addLabel({133, 45.7, 18, 4}, "DPH", zahlavi.centred());
    band.addLabel({152, 45.7, 12, 4}, "Sazba", zahlavi.centred()).name = kJenPlatce + "sazba";
    // Its text is set in nactiData from the VAT flag.
    band.addLabel({165, 45.7, 24, 4}, {}, zahlavi.right()).name = QStringLiteral("nadpisCeny");
    for (double x : {11.0, 107.0, 132.0, 164.5})
        band.addLine({x, 45.1, x, 50.1});
    band.addLine({151.5, 45.1, 151.5, 50.1}).name = kJenPlatce + "cara";
    // Hides the rate caption and its divider when the supplier is no VAT payer.
    band.setBeforePrint([this](BandPrint& p) {
        for (Element& e : p.elements()) {
            if (e.name.startsWith(kJenPlatce))
                e.visible = m_platceDPH;
        }
    });
}

void RptPodkladFa::vytvoritRadek(Band& band)
{
    const settings::BarvyTabulky& barvy = m_kontext.dataModul.nastaveni().Color.DBGrid;
    const QColor licha = barvaNastaveni(barvy.OddRow);
    const QColor suda = barvaNastaveni(barvy.EvenRow);
    const TextStyle radek = kMaly;
    band.setHeight(kVyskaRadku);
    // id restarts at 1 in each copy, so both copies alternate starting from the same colour.
    band.setBackground([licha, suda](const PrintContext& c) { return c.integer("id") % 2 == 1 ? licha : suda; });
    band.addField({0.5, 0.6, 9.5, 4.4}, "id", radek.right());
    band.addField({12, 0.6, 95, 4.4}, "popisUkonu", radek.stretching());
    band.addField({108, 0.6, 23, 4.4}, "cena", radek.right());
    band.addField({133, 0.6, 18, 4.4}, "dph", radek.right());
    band.addField({152, 0.6, 12, 4.4}, "sazbaDPH", radek.right()).name = kJenPlatce + "sazba";
    band.addField({165, 0.6, 24, 4.4}, "celkem", radek.right());
    band.setBeforePrint([this](BandPrint& p) { p.element(kJenPlatce + "sazba").visible = m_platceDPH; });
}

void RptPodkladFa::vytvoritPaticku(Band& band)
{
    band.setHeight(kVyskaPaticky);
    band.addFrame({0, 1, 190, 13.8});
    band.addLabel({2, 5, 60, 6}, "Celkem k úhradě", kZaklad.bold());
    band.addHeaderField({90, 3, 98, 10}, "celkemZaplatit", kZaklad.withSize(18).bold().right());
    band.addLabel({0, 15.2, 140, 2.6}, kProgramovyRadek, kZaklad.withSize(6));
    pridatStrih(band);
    // Passes the copy count, whether two copies share a sheet, the padded first-footer height and
    // the cut and scissors offsets to upravitPaticku. These come from nactiData, so it must run
    // before printing.
    band.setBeforePrint([this](BandPrint& p) {
        upravitPaticku(p,
                       {m_pocetKopii, dvaNaList(m_pocetRadkuDokladu), vyskaPrvniPaticky(m_pocetRadkuDokladu),
                        kStrihOdSpodu, kNuzkyNadStrihem});
    });
}

int RptPodkladFa::nactiData(int dokladId)
{
    db::Query q(pripojeni());
    q.setSql(QStringLiteral("SELECT ud.tisk2PodkladyFa, ud.tiskPocetKopii, ud.platceDPH"
                            " FROM UctenkyDodavatel ud, UctenkyDoklad u WHERE u.dodavatel=ud.id AND u.id=:id"));
    q.prepare();
    q.setParam(QStringLiteral("id"), dokladId);
    q.open();
    // Without a supplier row, the run count stays 1 and the copy and VAT flags keep their current
    // values.
    int runs = 1;
    if (!q.eof()) {
        // A nonzero tisk2PodkladyFa doubles every item row in nactiPolozky, which is why that call
        // comes after this read.
        m_pocetKopii = q.field(QStringLiteral("tisk2PodkladyFa")).asInt() != 0 ? 2 : 1;
        // Zero or negative counts become 1.
        runs = std::max(1, q.field(QStringLiteral("tiskPocetKopii")).asInt());
        m_platceDPH = q.field(QStringLiteral("platceDPH")).asInt() == 1;
    }
    q.close();
    nactiPolozky(dokladId);
    nactiHlavicku(dokladId);
    // The first group is the kopie group made in the constructor, and its header holds the price
    // caption.
    m_report.groups().front()->header().element(QStringLiteral("nadpisCeny")).text
        = m_platceDPH ? QStringLiteral("Cena s DPH") : QStringLiteral("Cena celkem");
    return runs;
}

void RptPodkladFa::nactiPolozky(int dokladId)
{
    db::Query q(m_kontext.firebird.connection(0));
    // Items with a vehicle get its registration number in brackets, or its VIN when the number is
    // missing or shorter than 6 characters. Vehicle 0 keeps the bare description. Rows are ordered
    // by poradi, with id breaking ties.
    q.setSql(QStringLiteral(
        "SELECT uu.sazbaDPH, uu.cenaBezDPH, uu.dph, uu.cenaSDPH, uu.cenaBezDPHFloat, uu.dphFloat, uu.cenaSDPHFloat,"
        " udph.popis AS procDPH, udph.sazba AS sazba,"
        " CASE WHEN uu.vehicle=0 THEN upu.popis ELSE"
        " CASE WHEN CHAR_LENGTH(COALESCE(v.registrationNumber, ''))<6 THEN"
        " upu.popis || ' (VIN: ' || COALESCE(v.vin, '') || ')' ELSE"
        " upu.popis || ' (RZ: ' || v.registrationNumber || ')' END END AS xPopisUkonu"
        " FROM UctenkyUkon uu, Vehicle v, UctenkyPopisUkonu upu, UctenkySazbaDPH udph"
        " WHERE uu.vehicle=v.id AND uu.popisUkonu=upu.id AND uu.sazbaDPH=udph.id AND uu.doklad=:id"
        " ORDER BY uu.poradi, uu.id"));
    q.prepare();
    q.setParam(QStringLiteral("id"), dokladId);
    DanovaRekapitulace rekapitulace;
    std::vector<QStringList> radky;
    for (q.open(); !q.eof(); q.next()) {
        const QString procDPH = q.field(QStringLiteral("procDPH")).asString();
        // The element order must match the detail columns after kopie and id: description, price
        // without VAT, VAT, rate text, price with VAT.
        radky.push_back({q.field(QStringLiteral("xPopisUkonu")).asString().left(kSirkaPopisu),
                         q.field(QStringLiteral("cenaBezDPH")).asString().left(kSirkaCeny),
                         q.field(QStringLiteral("dph")).asString().left(kSirkaDph), procDPH.left(kSirkaSazby),
                         q.field(QStringLiteral("cenaSDPH")).asString().left(kSirkaCeny)});
        // The recapitulation receives the rate id, percent and text with the money columns, while
        // the rows print the text columns.
        rekapitulace.pridat(q.field(QStringLiteral("sazbaDPH")).asInt(), q.field(QStringLiteral("sazba")).asInt(),
                            procDPH, q.field(QStringLiteral("cenaBezDPHFloat")).asMoney(),
                            q.field(QStringLiteral("dphFloat")).asMoney(),
                            q.field(QStringLiteral("cenaSDPHFloat")).asMoney());
    }
    q.close();
    DataTable& detail = m_report.detail();
    detail.clear();
    // Example: 3 items and 2 copies give 6 rows, numbered 1–3 under kopie 1 and again 1–3 under
    // kopie 2.
    for (int kopie = 1; kopie <= m_pocetKopii; ++kopie) {
        int cislo = 0;
        for (const QStringList& r : radky)
            detail.append(QStringList{QString::number(kopie), QString::number(++cislo)} + r);
    }
    // Holds the count for one copy, not the table size, because the footer layout works per copy.
    m_pocetRadkuDokladu = int(radky.size());
    rekapitulace.vyplnit(m_report.header(), DanovaRekapitulace::Format::A4);
}

void RptPodkladFa::nactiHlavicku(int dokladId)
{
    db::Query q(m_kontext.firebird.connection(0));
    q.setSql(QStringLiteral("SELECT %1, u.datum AS datumVystaveni, u.doklad AS cisloDokladu, %2"
                            " FROM UctenkyDodavatel ud, Customer c, UctenkyDoklad u"
                            " WHERE u.dodavatel=ud.id AND u.customer=c.id AND u.id=:id")
                 .arg(dodavatelSloupce(), odberatelSloupce()));
    DataRecord& h = m_report.header();
    // When otevritHlavicku reports no row, the number and date are stored empty instead of being
    // read from the query.
    const bool radek = otevritHlavicku(q, dokladId, h);
    h.set(QStringLiteral("cisloDokladu"),
          radek ? q.field(QStringLiteral("cisloDokladu")).asString().left(kSirkaCisla) : QString());
    h.set(QStringLiteral("datumVystaveni"),
          radek ? common::formatDate(q.field(QStringLiteral("datumVystaveni")).asDate()) : QString());
    q.close();
}

} // namespace printing
