#include "printing/DanovaRekapitulace.h"

#include "printing/DataRecord.h"

#include <algorithm>

namespace printing {

namespace {

// The recapitulation fields hold 20 characters.
constexpr int kSirkaPole = 20;
constexpr int kSazbyRadku[] = {0, 15, 21};

} // namespace

void DanovaRekapitulace::pridat(int id, int sazba, const QString& sazbaDPH, common::Money zaklad,
                                common::Money dph, common::Money celkem)
{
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

common::Money DanovaRekapitulace::vyplnit(DataRecord& hlavicka, Format format) const
{
    const auto castka = [format](common::Money m) { return format == Format::A4 ? m.toCurrency() : m.toText(); };
    const QString priponaCelkem = format == Format::Termo58 ? QStringLiteral(" ") : QString();
    const auto set = [&hlavicka](const QString& name, const QString& text) {
        hlavicka.set(name, text.left(kSirkaPole));
    };

    for (int row = 0; row < 3; ++row) {
        const QString n = QString::number(row);
        set(QStringLiteral("sazba") + n, QStringLiteral("%1 %").arg(kSazbyRadku[row]));
        set(QStringLiteral("zaklad") + n, castka({}));
        set(QStringLiteral("dph") + n, castka({}));
        set(QStringLiteral("celkem") + n, castka({}) + priponaCelkem);
    }

    common::Money celkem;
    for (const Rekapitulace& r : m_polozky) {
        const auto row = std::find(std::begin(kSazbyRadku), std::end(kSazbyRadku), r.sazba);
        if (row == std::end(kSazbyRadku))
            continue;
        const QString n = QString::number(row - std::begin(kSazbyRadku));
        set(QStringLiteral("sazba") + n, r.sazbaDPH);
        set(QStringLiteral("zaklad") + n, castka(r.zaklad));
        set(QStringLiteral("dph") + n, castka(r.dph));
        set(QStringLiteral("celkem") + n, castka(r.celkem) + priponaCelkem);
        celkem += r.celkem;
    }
    set(QStringLiteral("celkemZaplatit"), celkem.toCurrency() + priponaCelkem);
    return celkem;
}

} // namespace printing
