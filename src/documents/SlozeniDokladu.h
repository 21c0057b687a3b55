#pragma once

#include "documents/PolozkaDokladu.h"

#include "common/Money.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace documents {

// A price of one vehicle category for a price-list description
// (UctenkyCenik), as the new-document window keeps them after choosing a
// description. Kategorie is the category name in upper case.
struct CKategorie
{
    int ID = 0;
    QString Kategorie;
    int Sazba = 0;   // percent
    int SazbaID = 0; // UctenkySazbaDPH.id
    common::Money CenaBezDPH;
    common::Money DPH;
    common::Money CenaSDPH;
};

// The running total of the document being composed.
struct CelkovaCena
{
    common::Money Celkem;       // the sum of the items' prices with VAT
    common::Money Zaokrouhleno; // in whole crowns, halves away from zero
    std::int64_t ProKartu = 0;  // hundredths of a crown, for the terminal
};

// Which controls of the item list may be used.
struct StavTlacitek
{
    bool odebrat = false; // also "Upravit"
    bool zaplatit = true; // also "Hotově" and "Kartou"
    bool pridat = true;   // the price-list item's "Přidat"
};

// The pure rules of composing a document: pricing by the category ladder,
// the item texts, the totals and the states of the buttons.
namespace slozeni {

// Longest item text; a longer one is cut.
inline constexpr int kMaxDelkaPopisu = 120;

// The pseudo-category whose price stands for every category without one.
inline const QString kBezKategorie = QStringLiteral("---");

// Finds the price of a vehicle category: the trimmed, upper-cased name, then
// the name less its last character, and so on; an emptied name becomes
// "---", which is tried last ("M1G": "M1G", "M1", "M", "---").
std::optional<CKategorie> najitCenu(const std::vector<CKategorie>& seznam, const QString& kategorie);

// Whether a registration number names the vehicle; "DOVOZ" (an import
// before registration), "-" and "---" do not, and the VIN is named instead.
bool platnaRZ(const QString& rz);

// " (RZ: 1AB2345)" or " (VIN: …)" after the description of an inspection.
QString textProhlidky(const QString& popis, const QString& rz, const QString& vin);
// " (RZ: 1AB2345 - ŠKODA OCTAVIA)" or " (VIN: … - ŠKODA OCTAVIA)" after a price-list description.
QString textCeniku(const QString& popis, const QString& rz, const QString& vin, const QString& znacka,
                   const QString& typ);

CelkovaCena celkovaCena(const std::vector<PolozkaDokladu>& polozky);
// The total as the window shows it: "331 Kč".
QString textCelkem(const CelkovaCena& cena);

// With the supplier's protocol numbering (hotCisloProtokol) one inspection
// with its protocol number makes the document: it takes that number, so no
// price-list item may join it, and two such items cannot be paid together.
StavTlacitek stavTlacitek(const std::vector<PolozkaDokladu>& polozky, bool hotCisloProtokol);

} // namespace slozeni

} // namespace documents
