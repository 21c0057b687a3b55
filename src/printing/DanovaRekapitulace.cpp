/*
 * Collects VAT amounts per tax item and turns them into the recapitulation rows of a document
 * header. pridat merges entries that share an id, radky folds them into one row per rate in
 * ascending order, and vyplnit writes numbered header fields row by row, blanks the remaining
 * fixed rows and returns the grand total.
 */
#include "printing/DanovaRekapitulace.h"

#include "printing/DataRecord.h"

#include <algorithm>
#include <map>

namespace printing {

namespace {

// The recapitulation fields hold 20 characters.
constexpr int kSirkaPole = 20;
// When every rate in use is one of these, all three rows appear, including those with zero
// amounts.
constexpr int kPuvodniSazby[] = {0, 15, 21};

bool jePuvodniSazba(int sazba)
{
    return std::find(std::begin(kPuvodniSazby), std::end(kPuvodniSazby), sazba) != std::end(kPuvodniSazby);
}

} // namespace

void DanovaRekapitulace::pridat(int id, int sazba, const QString& sazbaDPH, common::Money zaklad,
                                common::Money dph, common::Money celkem)
{
    // Linear search by id; a repeated id only adds its amounts and keeps the first entry's rate
    // and text.
    const auto found = std::find_if(m_polozky.begin(), m_polozky.end(),
                                    [id](const Rekapitulace& r) { return r.id == id; });
    if (found == m_polozky.end()) {
        m_polozky.push_back({id, sazba, sazbaDPH, zaklad, dph, celkem});
        return;
    }
    found->zaklad += zaklad;
    found->dph += dph;
    found->celkem += celkem;
}

std::vector<Rekapitulace> DanovaRekapitulace::radky() const
{
    std::map<int, Rekapitulace> podleSazby;
    for (const Rekapitulace& r : m_polozky) {
        // The first entry of a rate is inserted as it is; later entries of that rate add to it.
        const auto [radek, novy] = podleSazby.try_emplace(r.sazba, r);
        if (novy)
            continue;
        // The text of the last entry with that rate wins.
        radek->second.sazbaDPH = r.sazbaDPH;
        radek->second.zaklad += r.zaklad;
        radek->second.dph += r.dph;
        radek->second.celkem += r.celkem;
    }
    // Example: entries at 21 only give rows 0, 15 and 21, with 0 and 15 empty; adding an entry at
    // 12 leaves just the rates in use. An empty list passes all_of, so it yields the three zero
    // rows.
    if (std::all_of(podleSazby.begin(), podleSazby.end(), [](const auto& r) { return jePuvodniSazba(r.first); })) {
        for (int sazba : kPuvodniSazby)
            podleSazby.try_emplace(sazba, Rekapitulace{0, sazba, QStringLiteral("%1 %").arg(sazba), {}, {}, {}});
    }
    std::vector<Rekapitulace> vysledek;
    // std::map is ordered by rate, so the rows run from the lowest rate up.
    for (const auto& [sazba, radek] : podleSazby)
        vysledek.push_back(radek);
    return vysledek;
}

common::Money DanovaRekapitulace::vyplnit(DataRecord& hlavicka, Format format) const
{
    // A4 prints amounts in currency format; the other formats use plain text.
    const auto castka = [format](common::Money m) { return format == Format::A4 ? m.toCurrency() : m.toText(); };
    const QString priponaCelkem = format == Format::Termo58 ? QStringLiteral(" ") : QString();
    const auto set = [&hlavicka](const QString& name, int row, const QString& text) {
        // Field names get the row number appended (sazba0, zaklad1, …), and each text is cut to 20
        // characters.
        hlavicka.set(name + QString::number(row), text.left(kSirkaPole));
    };

    const std::vector<Rekapitulace> rows = radky();
    common::Money celkem;
    int row = 0;
    for (const Rekapitulace& r : rows) {
        set(QStringLiteral("sazba"), row, r.sazbaDPH);
        set(QStringLiteral("zaklad"), row, castka(r.zaklad));
        set(QStringLiteral("dph"), row, castka(r.dph));
        set(QStringLiteral("celkem"), row, castka(r.celkem) + priponaCelkem);
        celkem += r.celkem;
        ++row;
    }
    // Fixed rows without a rate still get every field, set to empty.
    for (; row < kPevnychRadku; ++row) {
        for (const char* pole : {"sazba", "zaklad", "dph", "celkem"})
            set(QLatin1String(pole), row, {});
    }
    // The row count never drops below kPevnychRadku, even when there are fewer rates.
    hlavicka.set(kPocetRadku, QString::number(std::max(int(rows.size()), kPevnychRadku)));
    // The total sums the rows' totals, where the added zero-rate rows contribute nothing.
    hlavicka.set(QStringLiteral("celkemZaplatit"), celkem.toCurrency() + priponaCelkem);
    return celkem;
}

} // namespace printing
