/*
 * Builds the price-list report and fills it from rows handed in by the caller. The constructor
 * sets up an A4 page with title, column-header, detail, summary and page-footer bands, all
 * positioned inside a 190 mm width. Two things decide how each detail row looks at print time: the
 * detail table's hidden "platne" column and the row above it. nactiData writes the header texts
 * and replaces the detail rows; it has to run before the report is laid out.
 */
#include "printing/RptCenik.h"

#include "common/Formats.h"

#include <span>

namespace printing {

namespace {

const TextStyle kZaklad{.font = {.family = QStringLiteral("Arial CE"), .pointSize = 9}};
const QColor kSudyRadek(0xF2, 0xF2, 0xF2);
const QColor kNeplatny(0x70, 0x70, 0x70);

// Columns: x and width in millimetres, inside 190 mm.
struct Sloupec
{
    const char* pole;
    const char* nadpis;
    double x;
    double sirka;
    bool vpravo;
};
// Column order drives both the caption row and, from the third entry on, the plain detail fields.
// The "platne" column has no entry, so it is never printed.
const Sloupec kSloupce[] = {
    {"kategorie", "Kategorie ceníku", 0, 35, false},
    {"popis", "Popis úkonu / služby", 36, 68, false},
    {"kategorieVozidla", "Kat. vozidla", 105, 21, false},
    {"cenaBezDPH", "Cena bez DPH", 127, 24, true},
    {"cenaSDPH", "Cena s DPH", 152, 24, true},
    {"sazbaDPH", "DPH", 177, 13, true},
};

// The text of a column, or nothing when the row above shows the same.
QString opakovany(const PrintContext& c, const QString& pole, const QStringList& urovne)
{
    // Rows are counted from 0, so the first row always shows its text.
    const int r = c.row();
    if (r <= 0)
        return c.field(pole);
    const DataTable& data = c.report().detail();
    // The text is blanked only when every listed column equals the row above. For popis with
    // levels kategorie and popis, rows (A, X), (A, X), (B, X) print X, nothing, X: in the third
    // row the category changed, so the description is repeated.
    for (const QString& u : urovne) {
        if (data.text(r, u) != data.text(r - 1, u))
            return c.field(pole);
    }
    return {};
}

} // namespace

RptCenik::RptCenik()
{
    m_report.setPage(PageSetup::a4());
    m_report.setTitle(kTitulek);
    m_report.detail().setColumns(
        {"kategorie", "popis", "kategorieVozidla", "cenaBezDPH", "cenaSDPH", "sazbaDPH", "platne"});

    Band& titul = m_report.band(BandKind::Title).setHeight(19);
    titul.addLabel({0, 0, 190, 7}, kTitulek, kZaklad.withSize(14).bold());
    titul.addHeaderField({0, 7.5, 190, 5}, "dodavatel", kZaklad.withSize(10).bold());
    titul.addHeaderField({0, 12.5, 190, 5}, "vyber", kZaklad);

    Band& hlavicka = m_report.band(BandKind::ColumnHeader).setHeight(6.5);
    const TextStyle nadpis = kZaklad.bold();
    for (const Sloupec& s : kSloupce) {
        hlavicka.addLabel({s.x, 1, s.sirka, 4.5}, QString::fromUtf8(s.nadpis), s.vpravo ? nadpis.right() : nadpis);
    }
    hlavicka.addLine({0, 6, 190, 6}, Pen{0.3});

    Band& radek = m_report.band(BandKind::Detail).setHeight(5);
    // A row with an odd index (the second, fourth and so on) gets the grey fill; the others get a
    // default-constructed QColor.
    radek.setBackground([](const PrintContext& c) { return c.row() % 2 == 1 ? kSudyRadek : QColor(); });
    // Category and description are computed texts rather than plain fields, so they can go blank
    // under repeated values. Each gets the column's name so it can be found by name like the other
    // elements.
    radek
        .addText(
            {kSloupce[0].x, 0.5, kSloupce[0].sirka, 4},
            [](const PrintContext& c) {
                return opakovany(c, QStringLiteral("kategorie"), {QStringLiteral("kategorie")});
            },
            kZaklad.stretching())
        .name
        = QStringLiteral("kategorie");
    radek
        .addText(
            {kSloupce[1].x, 0.5, kSloupce[1].sirka, 4},
            [](const PrintContext& c) {
                return opakovany(c, QStringLiteral("popis"), {QStringLiteral("kategorie"), QStringLiteral("popis")});
            },
            kZaklad.stretching())
        .name
        = QStringLiteral("popis");
    // The remaining four columns print their field unchanged, right-aligned where vpravo is set.
    // Each element is named after its column.
    for (const Sloupec& s : std::span(kSloupce).subspan(2)) {
        radek.addField({s.x, 0.5, s.sirka, 4}, QString::fromLatin1(s.pole), s.vpravo ? kZaklad.right() : kZaklad).name
            = QString::fromLatin1(s.pole);
    }
    // Any value other than "0" leaves the row as designed. A row marked "0" has every element
    // greyed and struck through, prices included.
    radek.setBeforePrint([](BandPrint& p) {
        if (p.context().field(QStringLiteral("platne")) != QStringLiteral("0"))
            return;
        for (Element& e : p.elements()) {
            e.style.color = kNeplatny;
            e.style.font.strikeOut = true;
        }
    });

    Band& souhrn = m_report.band(BandKind::Summary).setHeight(7);
    souhrn.addLine({0, 0.5, 190, 0.5}, Pen{0.3});
    souhrn.addHeaderField({0, 1.5, 190, 4.5}, "pocet", kZaklad);

    Band& pata = m_report.band(BandKind::PageFooter).setHeight(6);
    pata.addHeaderField({0, 1, 120, 4}, "vytisteno", kZaklad.withSize(8));
    pata.addPageNumber({120, 1, 70, 4}, QStringLiteral("Strana %1 / %2"), kZaklad.withSize(8).right());
}

void RptCenik::nactiData(const QString& dodavatel, const QString& kategorie, const std::vector<Radek>& radky,
                         const QDateTime& vytisteno)
{
    DataRecord& h = m_report.header();
    // With an empty supplier the title line reads as covering every supplier.
    h.set(QStringLiteral("dodavatel"), dodavatel.isEmpty() ? QStringLiteral("Ceníky všech dodavatelů") : dodavatel);
    h.set(QStringLiteral("vyber"), QStringLiteral("Kategorie ceníku: ") + kategorie);
    h.set(QStringLiteral("pocet"), QStringLiteral("Počet cen: %1").arg(radky.size()));
    h.set(QStringLiteral("vytisteno"),
          QStringLiteral("Vytištěno ") + common::formatDate(vytisteno.date()) + QLatin1Char(' ')
              + common::formatTime(vytisteno.time()));

    DataTable& d = m_report.detail();
    // Earlier rows are dropped, so calling nactiData again replaces the list rather than extending
    // it.
    d.clear();
    d.reserve(int(radky.size()));
    for (const Radek& r : radky) {
        // Values are stored in setColumns order. Prices become currency text here, and platne
        // becomes "1" or "0" for the before-print test.
        d.append({r.kategorie, r.popis, r.kategorieVozidla, r.cenaBezDPH.toCurrency(), r.cenaSDPH.toCurrency(),
                  r.sazbaDPH, r.platne ? QStringLiteral("1") : QStringLiteral("0")});
    }
}

} // namespace printing
