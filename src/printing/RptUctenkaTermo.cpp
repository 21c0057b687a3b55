/*
 * Lays out the till-roll receipt in two widths, chosen by the role given to the constructor. Every
 * x position is derived from the page's content width and from the price and rate column widths.
 * The title, detail and summary bands carry child bands. Each child prints or hides by the
 * VAT-payer and operator flags, or by whether the item has vehicle text. nactiData sets those
 * flags. It then fills one detail row per item and the header record, including the VAT
 * recapitulation fields that the summary's child band reads.
 */
#include "printing/RptUctenkaTermo.h"

#include "printing/DataUctenky.h"
#include "printing/SpolecneTisku.h"

#include "common/Formats.h"

namespace printing {

namespace {

const TextStyle kZaklad{.font = {.family = QStringLiteral("Arial CE"), .pointSize = 7}};
constexpr double kVyskaRadku = 3.4;

// Widths of the detail and header fields: longer texts are cut when stored.
// The price is the exception: an amount is never cut (a cut "12345,67" would
// print as "12345,6"), its column is wide enough for six digits of crowns.
constexpr int kSirkaPopisu = 38;
constexpr int kSirkaVozidla = 48;
constexpr int kSirkaSazby = 4;
constexpr int kSirkaCisla = 26;
constexpr int kSirkaDic = 35;
constexpr int kSirkaPoznamky = 45;

// Widths of the price and rate columns at the right edge.
double sirkaCeny(bool uzka)
{
    return uzka ? 13.0 : 15.0;
}

double sirkaSazby(bool uzka)
{
    return uzka ? 6.5 : 8.0;
}

} // namespace

RptUctenkaTermo::RptUctenkaTermo(const KontextTisku& kontext, Role role)
    : Sestava(kontext)
    , m_role(role)
{
    m_report.setPage(uzka() ? PageSetup::tillRoll58() : PageSetup::tillRoll80());
    m_report.detail().setColumns({"kopie", "id", "popisUkonu", "popisDetail", "sazbaDPH", "celkem"});
    // Content width of the chosen roll; all three layout builders position against it.
    const double sirka = m_report.page().contentRect().width();
    vytvoritTitul(sirka);
    vytvoritRadek(sirka);
    vytvoritSoucet(sirka);
}

void RptUctenkaTermo::vytvoritTitul(double sirka)
{
    const TextStyle titul = kZaklad.withSize(8).bold();
    Band& band = m_report.band(BandKind::Title);
    double y = 0;
    // The narrow roll puts title and number on two centred lines, leaving the supplier block at
    // 7.8 mm. The wide roll puts them on one line at 4.4 mm.
    if (uzka()) {
        band.addLabel({0, 0, sirka, 3.6}, {}, titul.centred()).name = QStringLiteral("titulek");
        band.addHeaderField({0, 3.6, sirka, 3.6}, "cisloDokladu", titul.centred());
        y = 7.8;
    } else {
        band.addLabel({0, 0, 42, 3.6}, {}, titul).name = QStringLiteral("titulek");
        band.addHeaderField({34, 0, sirka - 34, 3.6}, "cisloDokladu", titul.right());
        y = 4.4;
    }
    // Each supplier line takes 3 mm, so y grows by 9. On the wide roll y reaches 13.4 and the band
    // is 16.8 mm tall, covering the ICO line that ends at y + 3.2.
    for (const char* pole : {"dodavatelNazev", "dodavatelAdresa", "dodavatelObec"}) {
        band.addHeaderField({0, y, sirka, 3}, pole, kZaklad.centred());
        y += 3;
    }
    band.addHeaderField({0, y + 0.2, sirka / 2, 3}, "dodavatelICO", kZaklad);
    if (uzka())
        band.addHeaderField({sirka / 2, y + 0.2, sirka / 2, 3}, "dodavatelDIC", kZaklad);
    else
        band.addHeaderField({sirka / 2, y + 0.2, sirka / 2, 3}, "dodavatelDIC", kZaklad.right());
    band.setHeight(y + 3.4);

    // The register line may need several lines on a roll.
    band.addChild(2.6).addHeaderField({0, 0, sirka, 2.6}, "dodavatelRejstrik", kZaklad.withSize(6).centred().stretching());

    Band& nadpisy = band.addChild(4.0);
    const TextStyle nadpis = kZaklad.bold().right();
    nadpisy.addLabel({sirka - sirkaSazby(uzka()) - sirkaCeny(uzka()), 0.6, sirkaCeny(uzka()), 3.4}, "Celkem", nadpis);
    // On the narrow roll the heading has a trailing space, like the rate values and DIČ that
    // nactiData pads with one.
    nadpisy.addLabel({sirka - sirkaSazby(uzka()), 0.6, sirkaSazby(uzka()), 3.4},
                     uzka() ? QStringLiteral("Daň ") : QStringLiteral("Daň"), nadpis)
        .name = QStringLiteral("nadpisSazby");
    // The rate heading hides for a non-payer, while the price heading always prints.
    nadpisy.setBeforePrint([this](BandPrint& p) { p.element(QStringLiteral("nadpisSazby")).visible = m_platceDPH; });
}

void RptUctenkaTermo::vytvoritRadek(double sirka)
{
    const double cena = sirkaCeny(uzka());
    const double sazba = sirkaSazby(uzka());
    Band& band = m_report.band(BandKind::Detail).setHeight(kVyskaRadku);
    // The description stops 0.5 mm before the price column, which starts at sirka − rate width −
    // price width.
    band.addField({0, 0, sirka - sazba - cena - 0.5, kVyskaRadku}, "popisUkonu", kZaklad.stretching());
    band.addField({sirka - sazba - cena, 0, cena, kVyskaRadku}, "celkem", kZaklad.right());
    band.addField({sirka - sazba, 0, sazba, kVyskaRadku}, "sazbaDPH", kZaklad.right());

    Band& vozidlo = band.addChild(kVyskaRadku);
    // The vehicle line prints only when popisDetail has non-blank text, so items without a vehicle
    // take one line.
    vozidlo.setPrintWhen([](const PrintContext& c) { return !c.field("popisDetail").trimmed().isEmpty(); });
    vozidlo.addField({0, 0, sirka, kVyskaRadku}, "popisDetail", kZaklad.stretching());
}

void RptUctenkaTermo::vytvoritSoucet(double sirka)
{
    Band& soucet = m_report.band(BandKind::Summary).setHeight(7.2);
    soucet.addLine({0, 1.0, sirka, 1.0}, Pen::dashed());
    soucet.addLabel({0, 1.9, 20, 5}, "Součet", kZaklad.withSize(9).bold());
    soucet.addHeaderField({20, 1.7, sirka - 20, 5}, "celkemZaplatit", kZaklad.withSize(10).bold().right());

    Band& dph = soucet.addChild(14.4);
    // The whole recapitulation block, headings included, prints only for a VAT payer.
    dph.setPrintWhen([this](const PrintContext&) { return m_platceDPH; });
    const double sloupec = sirka / 4;
    const char* nadpisy[] = {"Daň", "Základ", "DPH", uzka() ? "Celkem " : "Celkem"};
    const char* pole[] = {"sazba", "zaklad", "dph", "celkem"};
    // Four columns of a quarter width each. Field names join the column key and row index, such as
    // zaklad0 and dph1. Row r sits at 4.0 + r × 3.4 mm, so row 1 is at 7.4.
    for (int s = 0; s < 4; ++s) {
        dph.addLabel({s * sloupec, 0.6, sloupec, 3.4}, nadpisy[s], kZaklad.bold().right());
        for (int r = 0; r < DanovaRekapitulace::kPevnychRadku; ++r)
            dph.addHeaderField({s * sloupec, 4.0 + r * 3.4, sloupec, 3.4}, pole[s] + QString::number(r),
                               kZaklad.right());
    }
    dph.setBeforePrint([](BandPrint& p) { rozsiritRekapitulaci(p, kVyskaRadku); });

    const double popisek = 23.0;
    Band& uhrada = soucet.addChild(7.4);
    uhrada.addLabel({0, 0.6, popisek, 3.4}, "Způsob úhrady:", kZaklad.bold());
    uhrada.addHeaderField({popisek, 0.6, sirka - popisek, 3.4}, "druhPlatby", kZaklad.bold());
    uhrada.addLabel({0, 4.0, popisek, 3.4}, "Datum vystavení:", kZaklad.bold());
    // Date and time come from two header fields joined by two spaces.
    uhrada.addText({popisek, 4.0, sirka - popisek, 3.4},
                   [](const PrintContext& c) { return c.header("datumVystaveni") + "  " + c.header("casVystaveni"); },
                   kZaklad.bold());

    Band& vystavil = soucet.addChild(kVyskaRadku);
    vystavil.setPrintWhen([this](const PrintContext&) { return m_tiskJmenoOperatora; });
    vystavil.addLabel({0, 0, popisek, 3.4}, "Doklad vystavil:", kZaklad.italic());
    vystavil.addHeaderField({popisek, 0, sirka - popisek, 3.4}, "dokladVystavil", kZaklad.italic());

    const TextStyle poznamka = kZaklad.withSize(6).italic();
    Band& radekPoznamky = soucet.addChild(2.8);
    radekPoznamky.addLabel({0, 0, 12, 2.8}, "Poznámka:", poznamka);
    radekPoznamky.addHeaderField({12, 0, sirka - 12, 2.8}, "poznamka", poznamka.stretching());

    soucet.addChild(3.2).addLabel({0, 0.6, sirka, 2.6}, kProgramovyRadek, kZaklad.withSize(5).bold());
}

int RptUctenkaTermo::nactiData(int dokladId)
{
    const DataUctenky data(pripojeni(), dokladId);
    m_platceDPH = data.platceDPH();
    m_tiskJmenoOperatora = data.tiskJmenoOperatora();
    // The narrow roll pads rates and DIČ with one space; the wide roll adds nothing.
    const QString mezera = uzka() ? QStringLiteral(" ") : QString();

    DataTable& detail = m_report.detail();
    detail.clear();
    int cislo = 0;
    for (const PolozkaUctenky& p : data.polozky()) {
        // A roll prints one copy, so kopie is always "1". Unlike the A4 receipt, description and
        // vehicle go to separate columns. The price is appended uncut.
        detail.append({QStringLiteral("1"), QString::number(++cislo), p.popis.left(kSirkaPopisu),
                       p.vozidlo.left(kSirkaVozidla), (p.procDPH + mezera).left(kSirkaSazby), p.cenaSDPH});
    }

    DataRecord& h = m_report.header();
    h = data.hlavicka();
    h.set(QStringLiteral("dodavatelDIC"), (h.value(QStringLiteral("dodavatelDIC")) + mezera).left(kSirkaDic));
    h.set(QStringLiteral("cisloDokladu"), (QStringLiteral("číslo ") + data.cisloDokladu()).left(kSirkaCisla));
    h.set(QStringLiteral("datumVystaveni"), common::formatDate(data.datum()));
    h.set(QStringLiteral("casVystaveni"), common::formatTime(data.cas()));
    h.set(QStringLiteral("poznamka"), data.poznamka().left(kSirkaPoznamky));
    // The recapitulation format follows the roll width, so the summary's fields get texts for that
    // width.
    data.rekapitulace().vyplnit(h, uzka() ? DanovaRekapitulace::Format::Termo58 : DanovaRekapitulace::Format::Termo80);

    QString titulek = m_platceDPH ? QStringLiteral("Účtenka - daňový doklad") : QStringLiteral("Účtenka");
    // A cancelled receipt replaces the whole title rather than adding a suffix.
    if (data.storno())
        titulek = QStringLiteral("STORNOVANÝ DOKLAD");
    m_report.band(BandKind::Title).element(QStringLiteral("titulek")).text = titulek;
    return 1;
}

} // namespace printing
