/*
 * Builds and fills the daily overview of the revenue closings. The constructor lays out three
 * bands: a column header, one detail row per day and a report end with the totals. All three share
 * the six amount columns, whose left edges are in kSloupce and whose field names are in kPole.
 * nactiData asks statistics::UzaverkaTrzeb for the overview of the closing filter and supplier and
 * fills the shared page header. It then appends one detail row per day and writes the column
 * totals into the report header record, which the end band's header fields read.
 */
#include "printing/RptUzaverkaPrehled.h"

#include "printing/Report.h"
#include "printing/SpolecneTisku.h"

#include "settings/DataModul.h"
#include "statistics/UzaverkaTrzeb.h"

namespace printing {

namespace {

const TextStyle kPismo{.font = {.family = QStringLiteral("Arial CE"), .pointSize = 9}};
constexpr double kSirkaSloupce = 23.2;
// The left edges of the six amount columns.
constexpr double kSloupce[] = {31.4, 56.2, 81.0, 105.8, 130.6, 158.8};
// The field names in the same order as the amounts the castky lambda returns. The detail band
// reads them from each row, and the end band reads them as header keys holding the totals.
const char* const kPole[] = {"hotovostStr", "kartaStr", "fakturaStr", "podkladStr", "dphStr", "celkemStr"};

} // namespace

RptUzaverkaPrehled::RptUzaverkaPrehled(const KontextTisku& kontext)
    : SestavaUzaverky(kontext, QStringLiteral("Přehled denních uzávěrek tržeb"), 50.6)
{
    // The column order must match the order in which nactiData appends each row's values: id,
    // date, the six amounts through toText, then the same six through DenPrehledu::text. Only
    // datum and the Str columns are placed on the band.
    m_report.detail().setColumns({"id", "datum", "hotovost", "karta", "faktura", "podklad", "dph", "celkem",
                                  "hotovostStr", "kartaStr", "fakturaStr", "podkladStr", "dphStr", "celkemStr"});

    Band& zahlavi = m_report.band(BandKind::ColumnHeader);
    zahlavi.setHeight(5.9);
    zahlavi.addFrame({0, 0, 189.9, 5.5});
    const TextStyle nadpis = kPismo.withSize(8).bold().right();
    zahlavi.addLabel({1.0, 0.8, 23.0, 4}, "Datum", nadpis);
    const char* nadpisy[] = {"Hotově", "Kartou", "Fakturováno", "Nefakturováno", "DPH", "Součet"};
    for (int i = 0; i < 6; ++i)
        zahlavi.addLabel({kSloupce[i], 0.8, kSirkaSloupce, 4}, nadpisy[i], nadpis);

    const settings::BarvyTabulky& barvy = m_kontext.dataModul.nastaveni().Color.DBGrid;
    const QColor licha = barvaNastaveni(barvy.OddRow);
    const QColor suda = barvaNastaveni(barvy.EvenRow);
    Band& den = m_report.band(BandKind::Detail);
    den.setHeight(5.3);
    // id counts from 1, so the first row is odd and takes the OddRow colour, the second takes
    // EvenRow, and so on.
    den.setBackground([licha, suda](const PrintContext& c) { return c.integer("id") % 2 == 1 ? licha : suda; });
    den.addField({1.2, 0.5, 22.8, 4.3}, "datum", kPismo.right());
    for (int i = 0; i < 6; ++i)
        den.addField({kSloupce[i], 0.5, kSirkaSloupce, 4.3}, QLatin1String(kPole[i]), kPismo.right());

    Band& konec = m_report.band(BandKind::ReportEnd);
    konec.setHeight(11.5);
    const TextStyle tucne = kPismo.bold().right();
    konec.addLabel({1.2, 1.7, 22.8, 4.3}, statistics::UzaverkaTrzeb::kCelkem, tucne);
    for (int i = 0; i < 6; ++i)
        konec.addHeaderField({kSloupce[i], 1.7, kSirkaSloupce, 4.3}, QLatin1String(kPole[i]), tucne);
    konec.addLabel({0, 7.2, 100, 3}, kProgramovyRadek, kPismo.withSize(6));
    // "paticka" is set by nacistHlavicku to the print time.
    konec.addHeaderField({88.4, 7.2, 100, 3}, "paticka", kPismo.withSize(6).right());
}

int RptUzaverkaPrehled::nactiData(int)
{
    statistics::UzaverkaTrzeb sluzba(pripojeni());
    const statistics::DenniPrehled prehled = sluzba.denniPrehled(filtr(), dodavatel());
    // The sort label here is fixed, and false draws the arrow pointing up.
    nacistHlavicku(QStringLiteral("Datum dokladu"), false);

    using statistics::DenPrehledu;
    const auto castky = [](const DenPrehledu& d) {
        return std::array<common::Money, 6>{d.hotovost, d.karta, d.faktura, d.podklad, d.dph, d.celkem};
    };
    DataTable& detail = m_report.detail();
    // Clearing first keeps a repeated load from adding to the rows of an earlier one.
    detail.clear();
    int id = 0;
    for (const DenPrehledu& d : prehled.dny) {
        QStringList radek{QString::number(++id), d.datum};
        for (const common::Money& m : castky(d))
            radek << m.toText();
        for (const common::Money& m : castky(d))
            radek << DenPrehledu::text(m);
        detail.append(radek);
    }
    const auto soucty = castky(prehled.soucty);
    for (int i = 0; i < 6; ++i)
        m_report.header().set(QLatin1String(kPole[i]), DenPrehledu::text(soucty[std::size_t(i)]));
    // The overview needs one print run.
    return 1;
}

} // namespace printing
