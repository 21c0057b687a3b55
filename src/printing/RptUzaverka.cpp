/*
 * Prints the takings closing from a single detail table that holds three kinds of row, told apart
 * by the numeric typ column. The detail band prints item rows. Of its two child bands, one prints
 * the recapitulation heading and the other the recapitulation rows, so one table serves both
 * sections. nactiData asks the statistics service for the item rows, adds one heading row, and
 * then adds the VAT breakdown rows in the order the service returns them.
 */
#include "printing/RptUzaverka.h"

#include "printing/Report.h"
#include "printing/SpolecneTisku.h"

#include "settings/DataModul.h"
#include "statistics/UzaverkaFiltr.h"
#include "statistics/UzaverkaTrzeb.h"

namespace printing {

namespace {

const TextStyle kPismo{.font = {.family = QStringLiteral("Arial CE"), .pointSize = 9}};

// Stored as a number string in typ; each band's print condition compares against these values.
enum Typ { kUkon = 0, kNadpisRekapitulace = 1, kSkupina = 2, kSoucet = 3 };

constexpr int kZnakuTrzby = 12;

} // namespace

RptUzaverka::RptUzaverka(const KontextTisku& kontext)
    : SestavaUzaverky(kontext, QStringLiteral("Uzávěrka tržeb"), 50.7)
{
    m_report.detail().setColumns({"id", "popisUkonu", "kategorie", "hotPocet", "hotTrzba", "hotDPH", "hotKarta",
                                  "fakPocet", "fakTrzba", "fakDPH", "fakPodklad", "typ", "druhPlatby", "sazba",
                                  "zaklad", "dph", "celkem"});

    Band& zahlavi = m_report.band(BandKind::ColumnHeader);
    zahlavi.setHeight(10.6);
    zahlavi.addFrame({0, 0, kSirka, 10.6});
    const TextStyle nadpis = kPismo.withSize(8).bold();
    zahlavi.addLabel({83.1, 1, 40.7, 4}, "Hotovost", nadpis.centred());
    zahlavi.addLabel({143.9, 1, 27.0, 4}, "Fakturace", nadpis.centred());
    zahlavi.addLabel({170.0, 1, 18.1, 4}, "Podklad", nadpis.right());
    zahlavi.addLabel({1.1, 5.6, 70, 4}, "Popis úkonu", nadpis);
    zahlavi.addLabel({72.0, 5.6, 10, 4}, "Kat.", nadpis);
    zahlavi.addLabel({83.1, 5.6, 10, 4}, "Počet", nadpis);
    zahlavi.addLabel({93.2, 5.6, 20, 4}, "Tržba", nadpis.right());
    zahlavi.addLabel({116.4, 5.6, 10, 4}, "DPH %", nadpis);
    zahlavi.addLabel({137.1, 5.6, 10, 4}, "Počet", nadpis);
    zahlavi.addLabel({149.3, 5.6, 20, 4}, "Tržba", nadpis.right());
    zahlavi.addLabel({173.5, 5.6, 12, 4}, "DPH %", nadpis);

    const settings::BarvyTabulky& barvy = m_kontext.dataModul.nastaveni().Color.DBGrid;
    const QColor licha = barvaNastaveni(barvy.OddRow);
    const QColor suda = barvaNastaveni(barvy.EvenRow);
    Band& ukon = m_report.band(BandKind::Detail);
    ukon.setHeight(5.3);
    // Prints only item rows; heading and recapitulation rows leave this band out.
    ukon.setPrintWhen([](const PrintContext& c) { return c.integer("typ") == kUkon; });
    ukon.setBackground([licha, suda](const PrintContext& c) { return c.integer("id") % 2 == 1 ? licha : suda; });
    ukon.addField({1.2, 0.5, 69.5, 4.3}, "popisUkonu", kPismo);
    ukon.addField({71.8, 0.5, 9.0, 4.3}, "kategorie", kPismo);
    ukon.addField({82.9, 0.5, 8.6, 4.3}, "hotPocet", kPismo.right());
    ukon.addField({92.6, 0.5, 20.8, 4.3}, "hotTrzba", kPismo.right()).name = QStringLiteral("hotTrzba");
    ukon.addField({116.4, 0.5, 7.2, 4.3}, "hotDPH", kPismo.right());
    ukon.addImage({125.6, 0.45, 4.4, 4.4}, obrazekKarty()).name = QStringLiteral("karta");
    ukon.addField({135.6, 0.5, 10.4, 4.3}, "fakPocet", kPismo.right());
    ukon.addField({148.9, 0.5, 20.8, 4.3}, "fakTrzba", kPismo.right()).name = QStringLiteral("fakTrzba");
    ukon.addField({172.7, 0.5, 7.2, 4.3}, "fakDPH", kPismo.right());
    ukon.addImage({183.4, 0.45, 4.4, 4.4}, obrazekPodkladu()).name = QStringLiteral("podklad");
    ukon.setBeforePrint([](BandPrint& p) {
        // An icon shows only when its flag column is exactly "1"; an empty or "0" value hides it.
        p.element(QStringLiteral("karta")).visible = p.context().field(QStringLiteral("hotKarta")) == u'1';
        p.element(QStringLiteral("podklad")).visible = p.context().field(QStringLiteral("fakPodklad")) == u'1';
        // The column holds "999999.99 Kč" at 9 pt; a month of a busy station
        // passes a million crowns in one row, which would be cut at the box.
        for (const char* pole : {"hotTrzba", "fakTrzba"}) {
            // More than 12 characters drops the amount to 7 pt. "999999.99 Kč" has 12 and stays,
            // while "1234567.89 Kč" has 13 and shrinks.
            if (p.context().field(QLatin1String(pole)).size() > kZnakuTrzby) {
                Element& e = p.element(QLatin1String(pole));
                e.style = e.style.withSize(7);
            }
        }
    });

    Band& rekapitulace = ukon.addChild(7.9);
    rekapitulace.setPrintWhen([](const PrintContext& c) { return c.integer("typ") == kNadpisRekapitulace; });
    rekapitulace.addLine({0, 0, kSirka, 0});
    rekapitulace.addLabel({1.2, 2.5, 60, 4}, "Celková rekapitulace", nadpis);
    rekapitulace.addLabel({76.2, 2.5, 15.3, 4}, "Sazba DPH", nadpis.centred());
    rekapitulace.addLabel({95.4, 2.5, 30, 4}, "Základ daně", nadpis.right());
    rekapitulace.addLabel({126.6, 2.5, 30, 4}, "DPH", nadpis.right());
    rekapitulace.addLabel({157.9, 2.5, 30, 4}, "Celkem", nadpis.right());

    Band& radek = ukon.addChild(5.7);
    // Group rows and sum rows share this layout; typ ≥ 2 covers both.
    radek.setPrintWhen([](const PrintContext& c) { return c.integer("typ") >= kSkupina; });
    radek.addField({1.2, 0.7, 69.5, 4.3}, "druhPlatby", kPismo);
    radek.addField({76.0, 0.7, 15.5, 4.3}, "sazba", kPismo.centred());
    radek.addField({97.2, 0.7, 28.2, 4.3}, "zaklad", kPismo.right());
    radek.addField({131.1, 0.7, 25.4, 4.3}, "dph", kPismo.right());
    radek.addField({160.9, 0.7, 27.0, 4.3}, "celkem", kPismo.right());
    radek.setBeforePrint([](BandPrint& p) {
        // Only sum rows print bold; the style is set for each row.
        const bool soucet = p.context().integer(QStringLiteral("typ")) == kSoucet;
        for (Element& e : p.elements())
            e.style = e.style.bold(soucet);
    });

    Band& konec = m_report.band(BandKind::ReportEnd);
    konec.setHeight(5.7);
    konec.addLabel({0, 1.5, 100, 3}, kProgramovyRadek, kPismo.withSize(6));
    konec.addHeaderField({88.4, 1.5, 100, 3}, "paticka", kPismo.withSize(6).right());
}

QString RptUzaverka::popisTrideni(const QString& triditDle)
{
    // An empty key falls back to the description label. A key not listed gives an empty label.
    // Three different keys all mean the payment sort.
    if (triditDle.isEmpty() || triditDle == QStringLiteral("POPIS"))
        return QStringLiteral("Popis úkonu");
    if (triditDle == QStringLiteral("KATEGORIE"))
        return QStringLiteral("Kategorie vozidla");
    if (triditDle == QStringLiteral("POCET"))
        return QStringLiteral("Počet úkonů");
    if (triditDle == QStringLiteral("cenaFloat"))
        return QStringLiteral("Cena za úkon");
    if (triditDle == QStringLiteral("celkemFloat"))
        return QStringLiteral("Cena celkem");
    if (triditDle == QStringLiteral("SAZBADPH"))
        return QStringLiteral("Sazba DPH");
    if (triditDle == QStringLiteral("ud.platba") || triditDle == QStringLiteral("platbaIdx")
        || triditDle == QStringLiteral("PLATBAPOPIS"))
        return QStringLiteral("Druh platby");
    return {};
}

// The document id is unused; the rows come from the stored filter and the supplier.
int RptUzaverka::nactiData(int)
{
    statistics::UzaverkaFiltr& f = filtr();
    // The label and the arrow show the sort as stored, before the report
    // replaces a sort by the payment text.
    nacistHlavicku(popisTrideni(f.TriditDle), f.SmerTrideni == QStringLiteral("DESC"));
    statistics::UzaverkaTrzeb sluzba(pripojeni());
    const std::vector<statistics::RadekUzaverky> ukony = sluzba.radkySestavy(f, dodavatel());

    DataTable& detail = m_report.detail();
    detail.clear();
    // Appends an empty row, then sets typ and only the named columns; columns not named stay as
    // the empty append left them.
    const auto radek = [&detail](Typ typ, std::initializer_list<std::pair<const char*, QString>> hodnoty) {
        const int row = detail.append(QStringList{});
        detail.set(row, QStringLiteral("typ"), QString::number(typ));
        for (const auto& [pole, hodnota] : hodnoty)
            detail.set(row, QLatin1String(pole), hodnota);
    };
    // Only item rows take an id, so the alternating background follows item rows alone.
    int id = 0;
    for (const statistics::RadekUzaverky& u : ukony) {
        const QString pocet = QString::number(u.pocet);
        const QString sazba = QString::number(u.sazbaDPH);
        const QString spolecne[] = {QString::number(++id), u.popis.left(80), u.kategorie.trimmed().left(10)};
        // platbaIdx 1 fills the invoicing columns, any other value the cash columns. fakPodklad is
        // "1", showing the icon, when the item is not yet invoiced.
        if (u.platbaIdx == 1) {
            radek(kUkon,
                  {{"id", spolecne[0]},
                   {"popisUkonu", spolecne[1]},
                   {"kategorie", spolecne[2]},
                   {"fakPocet", pocet},
                   {"fakTrzba", u.celkem.left(20)},
                   {"fakDPH", sazba},
                   {"fakPodklad", u.fakturovano ? QStringLiteral("0") : QStringLiteral("1")}});
        } else {
            // The card icon is flagged only when the filter's HotKarta is off and platba is 2. A
            // missing platba counts as 0.
            const bool karta = !f.HotKarta && u.platba.value_or(0) == 2;
            radek(kUkon,
                  {{"id", spolecne[0]},
                   {"popisUkonu", spolecne[1]},
                   {"kategorie", spolecne[2]},
                   {"hotPocet", pocet},
                   {"hotTrzba", u.celkem.left(20)},
                   {"hotDPH", sazba},
                   {"hotKarta", karta ? QStringLiteral("1") : QStringLiteral("0")}});
        }
    }
    // A single heading row with no values, so the heading prints once between the items and the
    // breakdown.
    radek(kNadpisRekapitulace, {});
    for (const statistics::RadekRozpisu& r : sluzba.rozpisDph(f, dodavatel())) {
        // Breakdown typ 0 becomes a group row; any other value becomes a bold sum row.
        radek(r.typ == 0 ? kSkupina : kSoucet,
              {{"druhPlatby", r.druhPlatby.left(40)},
               {"sazba", r.sazba.trimmed().left(20)},
               {"zaklad", r.zaklad.left(20)},
               {"dph", r.dph.left(20)},
               {"celkem", r.celkem.left(20)}});
    }
    return 1;
}

} // namespace printing
