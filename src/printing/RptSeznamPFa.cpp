/*
 * Builds the printed list of an invoice's bases on A4 portrait. The constructor lays out the bands
 * once: a title with the supplier and customer boxes and the column headings, one detail row per
 * invoice line, and an end band with the totals. nactiData then fills the report in two steps. The
 * first query puts the invoice lines into the detail table and adds up the totals. The second
 * query fills the header record with the supplier, the customer, the logo and those totals. The
 * title band's logo check reads a flag that nactiData sets, so data must be loaded before
 * printing.
 */
#include "printing/RptSeznamPFa.h"

#include "printing/SpolecneTisku.h"

#include "common/Formats.h"
#include "common/Money.h"
#include "db/Query.h"
#include "settings/DataModul.h"

namespace printing {

namespace {

const TextStyle kZaklad{.font = {.family = QStringLiteral("Arial CE"), .pointSize = 8}};

// Detail column order; the positional rows appended in nactiData follow it, so the price, VAT and
// total texts land in cena, dph and celkem only while both stay in step.
const QStringList kSloupce{"id", "datum", "popisUkonu", "regZnacka", "vinVozidla", "cena", "dph", "sazba", "celkem"};

// Reads a numeric column as an amount rounded to 4 places. A NULL column gives the default Money,
// the same start value the running totals use, so a NULL adds nothing.
common::Money castka(const db::Query& q, const QString& pole)
{
    return q.field(pole).isNull() ? common::Money() : q.field(pole).asMoney().rounded(4);
}

} // namespace

RptSeznamPFa::RptSeznamPFa(const KontextTisku& kontext)
    : Sestava(kontext)
{
    // A4 portrait with a 10 mm margin; every x position below is measured from that margin and
    // fits the 189.8 mm frames.
    m_report.setPage(PageSetup::a4(QPageLayout::Portrait, 10.0));
    m_report.detail().setColumns(kSloupce);
    vytvoritTitul(m_report.band(BandKind::Title));
    vytvoritRadek(m_report.band(BandKind::Detail));
    vytvoritKonec(m_report.band(BandKind::ReportEnd));
}

void RptSeznamPFa::vytvoritTitul(Band& band)
{
    band.setHeight(49.2);
    band.addHeaderField({85.9, 0, 100, 6}, "cisloDokladu", kZaklad.withSize(12).bold().right());
    band.addFrame({0, 7.6, 189.8, 34.8});
    band.addImage({5.5, 10.8, 27.8, 27.8}, QStringLiteral("logo")).name = QStringLiteral("logo");
    // Runs at print time, so the logo shows or hides by whatever the last nactiData found, not by
    // the state at construction.
    band.setBeforePrint([this](BandPrint& p) { p.element(QStringLiteral("logo")).visible = m_maLogo; });
    const TextStyle tucne = kZaklad.withSize(9).bold();
    band.addHeaderField({35.7, 9.3, 55.7, 4.5}, "dodavatelNazev", tucne);
    band.addHeaderField({35.7, 14.6, 55.7, 4.5}, "dodavatelAdresa", tucne);
    band.addHeaderField({35.7, 19.8, 55.7, 4.5}, "dodavatelObec", tucne);
    band.addHeaderField({35.7, 28.7, 55.7, 4.5}, "dodavatelICO", kZaklad.withSize(9));
    band.addFrame({94.5, 7.7, 95.2, 34.6}, Pen::thick());
    band.addLabel({99.0, 10.4, 20, 4}, "Odběratel:", kZaklad);
    band.addLabel({136.5, 9.9, 10, 4}, "IČO:", kZaklad);
    band.addHeaderField({146.1, 9.9, 40, 4}, "odberatelICO", kZaklad.right());
    band.addLabel({136.7, 15.2, 10, 4}, "DIČ:", kZaklad);
    band.addHeaderField({146.2, 15.2, 40, 4}, "odberatelDIC", kZaklad.right());
    const TextStyle odberatel = kZaklad.withSize(10).bold();
    band.addHeaderField({105.3, 22.5, 77.9, 5}, "odberatelNazev", odberatel);
    band.addHeaderField({105.3, 28.3, 77.9, 5}, "odberatelAdresa", odberatel);
    band.addHeaderField({105.3, 34.0, 77.9, 5}, "odberatelObec", odberatel);

    band.addFrame({0, 42.1, 189.8, 6.6});
    const TextStyle s = kZaklad.bold();
    band.addLabel({1.1, 43.3, 15.0, 4}, "Datum", s.centred());
    band.addLabel({17.4, 43.3, 54, 4}, "Popis provedených úkonů", s);
    band.addLabel({72.3, 43.3, 13, 4}, "Reg.zn.", s);
    band.addLabel({86.2, 43.3, 32, 4}, "VIN vozidla", s);
    band.addLabel({119.7, 43.3, 16.5, 4}, "Cena", s.right());
    band.addLabel({137.6, 43.3, 16.1, 4}, "DPH", s.right());
    band.addLabel({155.0, 43.3, 10.6, 4}, "Sazba", s.right());
    band.addLabel({166.9, 43.3, 20.7, 4}, "Celkem", s.right());
}

void RptSeznamPFa::vytvoritRadek(Band& band)
{
    // Rows alternate between the odd and even colours of the grid settings, so the list matches
    // the on-screen table.
    const settings::BarvyTabulky& barvy = m_kontext.dataModul.nastaveni().Color.DBGrid;
    const QColor licha = barvaNastaveni(barvy.OddRow);
    const QColor suda = barvaNastaveni(barvy.EvenRow);
    band.setHeight(5.7);
    // Parity comes from the running id, which text lines also take, so colours alternate across
    // every printed row: id 1 gets the odd colour, id 2 the even one.
    band.setBackground([licha, suda](const PrintContext& c) { return c.integer("id") % 2 == 1 ? licha : suda; });
    const TextStyle s = kZaklad.withSize(7);
    band.addField({1.3, 0.8, 14.8, 4}, "datum", s.right());
    band.addField({17.4, 0.8, 53.4, 4}, "popisUkonu", s);
    band.addField({72.1, 0.8, 12.8, 4}, "regZnacka", s);
    band.addField({86.2, 0.8, 32.2, 4}, "vinVozidla", s);
    band.addField({119.7, 0.8, 16.5, 4}, "cena", s.right());
    band.addField({137.6, 0.8, 16.1, 4}, "dph", s.right());
    band.addField({155.0, 0.8, 10.6, 4}, "sazba", s.right());
    band.addField({166.9, 0.8, 20.9, 4}, "celkem", s.right());
}

void RptSeznamPFa::vytvoritKonec(Band& band)
{
    band.setHeight(25.4);
    band.addFrame({0, 0, 189.8, 19.6});
    const TextStyle nadpis = kZaklad.withSize(9).bold();
    const TextStyle castky = kZaklad.withSize(10).bold().right();
    band.addLabel({122.6, 0.9, 40, 5}, "Cena celkem", nadpis);
    band.addHeaderField({137.9, 0.9, 50, 5}, "celkemCena", castky);
    band.addLabel({122.6, 6.2, 40, 5}, "Celkem DPH", nadpis);
    band.addHeaderField({137.8, 6.2, 50, 5}, "celkemDPH", castky);
    band.addLabel({122.6, 12.3, 40, 6}, "Celkem k úhradě", nadpis);
    band.addHeaderField({117.9, 12.3, 70, 6.5}, "celkemZaplatit", kZaklad.withSize(14).bold().right());
    band.addLabel({1.3, 20.9, 140, 2.6}, kProgramovyRadek, kZaklad.withSize(6));
}

// Clears the detail table first, so a repeated load replaces the rows instead of adding to them.
int RptSeznamPFa::nactiData(int dokladId)
{
    db::Connection& spojeni = pripojeni();
    DataTable& detail = m_report.detail();
    detail.clear();
    common::Money cena;
    common::Money dph;
    common::Money celkem;
    {
        // Joins each line to its vehicle, operation description and VAT rate, in the stored order.
        // A line with faText above 0 takes its description from the invoice texts instead of the
        // operation.
        db::Query q(spojeni);
        q.setSql(QStringLiteral(
            "SELECT uu.*, udph.popis AS procDPH, udph.sazba AS sazba,"
            " CASE WHEN uu.faText>0 THEN (SELECT uft.popis FROM UctenkyFaTexty uft WHERE uu.faText=uft.id)"
            " ELSE upu.popis END AS xpopisUkonu, v.vin, v.registrationNumber AS regZnacka"
            " FROM UctenkyUkon uu, Vehicle v, UctenkyPopisUkonu upu, UctenkySazbaDPH udph"
            " WHERE uu.vehicle=v.id AND uu.popisUkonu=upu.id AND uu.sazbaDPH=udph.id AND uu.doklad=:id"
            " ORDER BY uu.poradi"));
        q.prepare();
        q.setParam(QStringLiteral("id"), dokladId);
        int cislo = 0;
        for (q.open(); !q.eof(); q.next()) {
            // The description is cut to 80 characters, for text lines and priced lines alike.
            const QString popis = q.field(QStringLiteral("xpopisUkonu")).asString().left(80);
            if (q.field(QStringLiteral("faText")).asInt() != 0) {
                // A text line carries only its text and counts in no total.
                detail.append({QString::number(++cislo), {}, popis, {}, {}, {}, {}, {}, {}});
                continue;
            }
            // Formats a price text as trimmed value plus " Kč", cut to 20 characters: "1234,50"
            // becomes "1234,50 Kč", 10 characters.
            const auto text = [&q](const char* pole) {
                return (q.field(QLatin1String(pole)).asString().trimmed() + QStringLiteral(" Kč")).left(20);
            };
            detail.append({QString::number(++cislo), common::formatDate(q.field(QStringLiteral("datum")).asDate()),
                           popis, q.field(QStringLiteral("regZnacka")).asString().left(12),
                           q.field(QStringLiteral("vin")).asString().left(20), text("cenaBezDPH"), text("dph"),
                           q.field(QStringLiteral("procDPH")).asString().left(6), text("cenaSDPH")});
            // Totals use the numeric *Float columns, not the display texts placed in the row, so
            // formatting never affects the sums.
            cena += castka(q, QStringLiteral("cenaBezDPHFloat"));
            dph += castka(q, QStringLiteral("dphFloat"));
            celkem += castka(q, QStringLiteral("cenaSDPHFloat"));
        }
        q.close();
    }

    DataRecord& h = m_report.header();
    // Preset so the amount to pay shows the default amount even when the header query finds no
    // row. The other two totals are set only when a row is found.
    h.set(QStringLiteral("celkemZaplatit"), common::Money().toCurrency());
    // Reset before the query so a logo from an earlier load does not stay visible when this
    // invoice has none.
    m_maLogo = false;
    db::Query q(spojeni);
    // Inner joins over supplier, customer, document, order and invoice text: a document missing
    // any of these links returns no row. The supplier's IČO gets its "IČO: " prefix here only when
    // present. A customer without a last name prints "Neevidovaný odběratel" in place of the
    // street.
    q.setSql(QStringLiteral(
        "SELECT ud.logo, ud.nazev AS dNazev, ud.adresa AS dAdresa, ud.psc || ' ' || ud.obec AS dObec,"
        " CASE WHEN (ud.ico IS NULL) OR (ud.ico='') THEN '' ELSE 'IČO: ' || ud.ico END AS dICO,"
        " u.doklad AS cisloDokladu, c.lastName AS oNazev,"
        " CASE WHEN (c.lastName IS NULL) OR (c.lastName='') THEN 'Neevidovaný odběratel' ELSE c.street END AS oAdresa,"
        " c.postCode || ' ' || c.city AS oObec, c.ico AS oICO, c.dic AS oDIC"
        " FROM UctenkyDodavatel ud, Customer c, UctenkyDoklad u, UctenkyObjednavky uo, UctenkyFaTexty ut"
        " WHERE u.dodavatel=ud.id AND u.customer=c.id AND u.objednavka=uo.id AND u.faText=ut.id AND u.id=:id"));
    q.prepare();
    q.setParam(QStringLiteral("id"), dokladId);
    q.open();
    QString cisloDokladu;
    if (!q.eof()) {
        cisloDokladu = q.field(QStringLiteral("cisloDokladu")).asString();
        // Maps each header field to its SQL alias and the maximum length kept after trimming.
        const struct
        {
            const char* pole;
            const char* sloupec;
            int delka;
        } hlavicka[]
            = {{"dodavatelNazev", "dNazev", 60}, {"dodavatelAdresa", "dAdresa", 60}, {"dodavatelObec", "dObec", 66},
               {"dodavatelICO", "dICO", 13},     {"odberatelNazev", "oNazev", 60},   {"odberatelAdresa", "oAdresa", 60},
               {"odberatelObec", "oObec", 66},   {"odberatelICO", "oICO", 13},       {"odberatelDIC", "oDIC", 17}};
        for (const auto& p : hlavicka)
            h.set(QLatin1String(p.pole), q.field(QLatin1String(p.sloupec)).asString().trimmed().left(p.delka));
        // An empty or undecodable logo blob gives a null image. The logo then stays hidden and no
        // image is registered.
        const QImage logo = QImage::fromData(q.field(QStringLiteral("logo")).asBytes());
        m_maLogo = !logo.isNull();
        if (m_maLogo)
            m_report.setImage(QStringLiteral("logo"), logo);
        h.set(QStringLiteral("celkemCena"), cena.toCurrency());
        h.set(QStringLiteral("celkemDPH"), dph.toCurrency());
        h.set(QStringLiteral("celkemZaplatit"), celkem.toCurrency());
    }
    q.close();
    // With m_sCislem the document number is appended. If no header row was found, the number is
    // empty and the heading ends in "č. ". The heading is cut to 80 characters.
    h.set(QStringLiteral("cisloDokladu"),
          (m_sCislem ? QStringLiteral("Seznam podkladů k faktuře č. ") + cisloDokladu
                     : QStringLiteral("Seznam podkladů k faktuře"))
              .left(80));
    return 1;
}

} // namespace printing
