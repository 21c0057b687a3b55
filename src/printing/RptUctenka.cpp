/*
 * Lays out the A4 receipt as one group per copy. The detail table carries a kopie column, and
 * nactiData writes every item once per copy, so each copy gets its own header and footer. Elements
 * that only a VAT payer may see are found by name prefix and hidden in each band's before-print
 * handler. This uses flags that nactiData sets. The footer handler works out from the item count
 * and the recapitulation height whether two copies fit one sheet. It then stretches the first
 * footer so the second copy starts at a fixed height.
 */
#include "printing/RptUctenka.h"

#include "printing/DataUctenky.h"
#include "printing/SpolecneTisku.h"

#include "common/Formats.h"
#include "settings/DataModul.h"

namespace printing {

namespace {

const TextStyle kZaklad{.font = {.family = QStringLiteral("Arial CE"), .pointSize = 10}};
const TextStyle kMaly = kZaklad.withSize(8);

// Widths of the detail and header fields: longer texts are cut when stored.
constexpr int kSirkaPopisu = 200;
constexpr int kSirkaSazby = 8;
constexpr int kSirkaCeny = 20;
constexpr int kSirkaCisla = 26;
constexpr int kSirkaPoznamky = 50;

// The first copy's footer is stretched so that the second copy starts at the
// height that a copy of 10 items would leave: 148.1 mm below the top margin.
constexpr int kRadkuPrvniKopie = 10;
// Height of the copy header band, the same 59.0 that vytvoritHlavicku sets.
constexpr double kVyskaHlavicky = 59.0;
constexpr double kVyskaObsahu = 277.0; // A4 inside the 10 mm margins

// Elements that only a VAT payer's receipt prints carry names with this prefix.
const QString kJenPlatce = QStringLiteral("platce:");
const QString kOperator = QStringLiteral("operator");

// Matches by prefix only, so any element named "platce:…" follows the VAT-payer flag.
void skrytNeplatce(BandPrint& p, bool platce)
{
    for (Element& e : p.elements()) {
        if (e.name.startsWith(kJenPlatce))
            e.visible = platce;
    }
}

} // namespace

double RptUctenka::vyskaPrvniPaticky(int pocetRadku, double navicRekapitulace)
{
    // Fills the rows the document lacks up to ten, so every first copy ends at the same height.
    // With 3 items the footer is 7 × 5.7 + 32.1 = 72.0 mm, and 59 + 3 × 5.7 + 72.0 = 148.1 mm.
    return (kRadkuPrvniKopie - pocetRadku) * kVyskaRadku + 32.1 + navicRekapitulace;
}

// Below that start there is room for a second copy of at most 7 items (8 and
// more would push its footer with the total onto a sheet of its own); more
// recapitulation rows than three leave room for fewer.
bool RptUctenka::dvaNaList(int pocetRadku, double navicRekapitulace)
{
    // The first copy always ends at 148.1 mm plus the extra recapitulation height, whatever its
    // own item count. That is why it is computed for ten rows.
    const double prvni
        = kVyskaHlavicky + kRadkuPrvniKopie * kVyskaRadku + vyskaPrvniPaticky(kRadkuPrvniKopie, navicRekapitulace);
    // The extra height counts twice, once for each footer. With no extra, 148.1 + 59 + 27 = 234.1
    // leaves 42.9 mm, room for 7 rows of 5.7. With one extra row of 5.7, only 31.5 mm is left,
    // room for 5 rows.
    return prvni + kVyskaHlavicky + pocetRadku * kVyskaRadku + kVyskaPaticky + navicRekapitulace <= kVyskaObsahu;
}

RptUctenka::RptUctenka(const KontextTisku& kontext)
    : Sestava(kontext)
{
    m_report.setPage(PageSetup::a4(QPageLayout::Portrait, 10.0));
    m_report.detail().setColumns({"kopie", "id", "popisUkonu", "sazbaDPH", "celkem"});
    // Grouping on kopie gives each copy its own header and footer band instance.
    Group& kopie = m_report.addGroup(QStringLiteral("kopie"));
    vytvoritHlavicku(kopie.header());
    vytvoritRadek(m_report.band(BandKind::Detail));
    vytvoritPaticku(kopie.footer());
}

void RptUctenka::vytvoritHlavicku(Band& band)
{
    band.setHeight(59.0);
    // The text stays empty here; nactiData sets it from the payer and storno flags.
    band.addLabel({0, 0, 132, 6}, {}, kZaklad.withSize(12).bold()).name = QStringLiteral("titulek");
    band.addHeaderField({132, 0, 58, 6}, "cisloDokladu", kZaklad.withSize(12).bold().right());
    band.addFrame({0, 8.5, 190, 44.5});
    band.addLine({95, 8.5, 95, 53});

    pridatBlokyA4(band, kZaklad);
    const TextStyle tucne = kZaklad.bold();
    TextStyle rejstrik = kMaly;
    rejstrik.overflow = Overflow::Wrap;
    band.addHeaderField({2, 31.5, 91, 7}, "dodavatelRejstrik", rejstrik);
    band.addLabel({2, 40, 34, 5}, "Způsob úhrady:", tucne);
    band.addHeaderField({36, 40, 57, 5}, "druhPlatby", tucne);
    band.addLabel({2, 46, 34, 5}, "Datum vystavení:", tucne);
    band.addHeaderField({36, 46, 57, 5}, "datumVystaveni", tucne);

    // Label and value share one name so the single loop in the before-print handler hides or shows
    // both together.
    band.addLabel({98, 40, 30, 5}, "Doklad vystavil:", kZaklad.italic()).name = kOperator;
    band.addHeaderField({128, 40, 60, 5}, "dokladVystavil", kZaklad.italic()).name = kOperator;
    band.addLabel({98, 46, 18, 4}, "Poznámka:", kMaly.italic());
    band.addHeaderField({116, 46, 72, 4}, "poznamka", kMaly.italic());

    const TextStyle zahlavi = kMaly.bold();
    band.addFrame({0, 54, 190, 5});
    band.addLabel({0.5, 54.6, 9.5, 4}, "Pol.", zahlavi.right());
    band.addLabel({12, 54.6, 130, 4}, "Stručný popis provedených úkonů", zahlavi);
    band.addLabel({145, 54.6, 15, 4}, "DPH", zahlavi.centred()).name = kJenPlatce + "nadpis";
    band.addLabel({162, 54.6, 27, 4}, {}, zahlavi.right()).name = QStringLiteral("nadpisCeny");
    band.addLine({11, 54, 11, 59});
    band.addLine({144.5, 54, 144.5, 59}).name = kJenPlatce + "oddelovac";
    band.addLine({161, 54, 161, 59});

    band.setBeforePrint([this](BandPrint& p) {
        skrytNeplatce(p, m_platceDPH);
        for (Element& e : p.elements()) {
            if (e.name == kOperator)
                e.visible = m_tiskJmenoOperatora;
        }
    });
}

void RptUctenka::vytvoritRadek(Band& band)
{
    const settings::BarvyTabulky& barvy = m_kontext.dataModul.nastaveni().Color.DBGrid;
    const QColor licha = barvaNastaveni(barvy.OddRow);
    const QColor suda = barvaNastaveni(barvy.EvenRow);
    band.setHeight(kVyskaRadku);
    band.setBackground([licha, suda](const PrintContext& c) { return c.integer("id") % 2 == 1 ? licha : suda; });
    band.addField({0.5, 0.6, 9.5, 4.5}, "id", kZaklad.right());
    band.addField({12, 0.6, 132, 4.5}, "popisUkonu", kZaklad.stretching()).name = QStringLiteral("popis");
    band.addField({145, 0.6, 15, 4.5}, "sazbaDPH", kZaklad.right()).name = kJenPlatce + "sazba";
    band.addField({162, 0.6, 27, 4.5}, "celkem", kZaklad.right());
    band.setBeforePrint([this](BandPrint& p) {
        skrytNeplatce(p, m_platceDPH);
        // Without the rate column the description may use its room.
        if (!m_platceDPH)
            p.element(QStringLiteral("popis")).rect.setWidth(147);
    });
}

void RptUctenka::vytvoritPaticku(Band& band)
{
    band.setHeight(kVyskaPaticky);
    pridatRekapitulaci(band, kZaklad, kJenPlatce);

    pridatStrih(band);

    band.setBeforePrint([this](BandPrint& p) {
        // Only a VAT payer's recapitulation grows. The returned extra height feeds both the fit
        // test and the stretch, so the second copy's start moves with it.
        const double navic = m_platceDPH ? rozsiritRekapitulaci(p, kRozestupRekapitulace) : 0.0;
        skrytNeplatce(p, m_platceDPH);
        upravitPaticku(p,
                       {m_pocetKopii, dvaNaList(m_pocetRadkuDokladu, navic),
                        vyskaPrvniPaticky(m_pocetRadkuDokladu, navic), kStrihOdSpodu, kNuzkyNadStrihem});
    });
}

int RptUctenka::nactiData(int dokladId)
{
    const DataUctenky data(pripojeni(), dokladId);
    m_platceDPH = data.platceDPH();
    m_tiskJmenoOperatora = data.tiskJmenoOperatora();
    m_pocetKopii = data.tisk2Doklady() ? 2 : 1;

    DataTable& detail = m_report.detail();
    detail.clear();
    // Numbering restarts at 1 for each copy, so both copies list identical items.
    for (int kopie = 1; kopie <= m_pocetKopii; ++kopie) {
        int cislo = 0;
        for (const PolozkaUctenky& p : data.polozky()) {
            detail.append({QString::number(kopie), QString::number(++cislo), (p.popis + p.vozidlo).left(kSirkaPopisu),
                           p.procDPH.left(kSirkaSazby), (p.cenaSDPH + QStringLiteral(" Kč")).left(kSirkaCeny)});
        }
    }
    // Items per copy, not detail rows: with two copies the table holds twice as many rows.
    m_pocetRadkuDokladu = int(data.polozky().size());

    DataRecord& h = m_report.header();
    // Replaces the whole header record; the fields set after it override the loaded values.
    h = data.hlavicka();
    h.set(QStringLiteral("cisloDokladu"), data.cisloDokladu().left(kSirkaCisla));
    h.set(QStringLiteral("datumVystaveni"), common::formatDate(data.datum()));
    h.set(QStringLiteral("poznamka"), data.poznamka().left(kSirkaPoznamky));
    data.rekapitulace().vyplnit(h, DanovaRekapitulace::Format::A4);

    // The single group added in the constructor, whose header holds the title and price heading.
    Band& hlavicka = m_report.groups().front()->header();
    QString titulek = m_platceDPH ? QStringLiteral("Účtenka za hotové - daňový doklad") : QStringLiteral("Účtenka za hotové");
    if (data.storno())
        titulek += QStringLiteral(" - ! STORNOVANÁNO !");
    hlavicka.element(QStringLiteral("titulek")).text = titulek;
    hlavicka.element(QStringLiteral("nadpisCeny")).text =
        m_platceDPH ? QStringLiteral("Cena s DPH") : QStringLiteral("Cena celkem");
    return data.tiskPocetKopii();
}

} // namespace printing
