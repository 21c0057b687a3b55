/*
 * Pure rules of composing a document, with no database or window access: finding a category price,
 * building item texts, totalling and enabling buttons.
 */
#include "documents/SlozeniDokladu.h"

#include <algorithm>

namespace documents::slozeni {

std::optional<CKategorie> najitCenu(const std::vector<CKategorie>& seznam, const QString& kategorie)
{
    QString hledana = kategorie.trimmed().toUpper();
    // The loop ends because each pass shortens the name, and an emptied name becomes
    // kBezKategorie, whose miss returns nullopt; an empty input tries "" first, then "---".
    for (;;) {
        const auto it = std::find_if(seznam.begin(), seznam.end(),
                                     [&hledana](const CKategorie& k) { return k.Kategorie == hledana; });
        if (it != seznam.end())
            return *it;
        if (hledana == kBezKategorie)
            return std::nullopt;
        hledana.chop(1);
        if (hledana.isEmpty())
            hledana = kBezKategorie;
    }
}

bool platnaRZ(const QString& rz)
{
    return !rz.isEmpty() && rz != QLatin1String("-") && rz != kBezKategorie && rz != QLatin1String("DOVOZ");
}

QString textProhlidky(const QString& popis, const QString& rz, const QString& vin)
{
    const QString text = platnaRZ(rz) ? popis + QStringLiteral(" (RZ: ") + rz + QLatin1Char(')')
                                      : popis + QStringLiteral(" (VIN: ") + vin + QLatin1Char(')');
    // The cut comes after composing the text, so a long description can lose the vehicle suffix
    // and its closing bracket.
    return text.left(kMaxDelkaPopisu);
}

QString textCeniku(const QString& popis, const QString& rz, const QString& vin, const QString& znacka,
                   const QString& typ)
{
    const QString vozidlo = QStringLiteral(" - ") + znacka + QLatin1Char(' ') + typ + QLatin1Char(')');
    const QString text = platnaRZ(rz) ? popis + QStringLiteral(" (RZ: ") + rz + vozidlo
                                      : popis + QStringLiteral(" (VIN: ") + vin + vozidlo;
    return text.left(kMaxDelkaPopisu);
}

CelkovaCena celkovaCena(const std::vector<PolozkaDokladu>& polozky)
{
    CelkovaCena cena;
    for (const PolozkaDokladu& p : polozky)
        cena.Celkem += p.cenaSDPH;
    // Only the displayed value is rounded; ProKartu takes the unrounded sum, so for 330.50 the
    // window shows 331 Kč while the terminal gets 33050.
    cena.Zaokrouhleno = cena.Celkem.rounded(0, common::Money::Rounding::HalfUp);
    cena.ProKartu = cena.Celkem.cents();
    return cena;
}

QString textCelkem(const CelkovaCena& cena)
{
    return QString::number(cena.Zaokrouhleno.scaled(0)) + QStringLiteral(" Kč");
}

StavTlacitek stavTlacitek(const std::vector<PolozkaDokladu>& polozky, bool hotCisloProtokol)
{
    const bool sProtokolem = std::any_of(polozky.begin(), polozky.end(),
                                         [](const PolozkaDokladu& p) { return !p.protocolNumber.isEmpty(); });
    StavTlacitek stav;
    stav.odebrat = !polozky.empty();
    // Trace with protocol numbering on: one protocol item plus a price-list item is two items, so
    // paying is off; pridat is already off once any protocol item is present.
    stav.zaplatit = !(hotCisloProtokol && sProtokolem && polozky.size() >= 2);
    stav.pridat = polozky.empty() || !sProtokolem || !hotCisloProtokol;
    return stav;
}

} // namespace documents::slozeni
