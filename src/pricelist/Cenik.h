#pragma once

#include "pricelist/RadekCeniku.h"
#include "pricelist/RadekTiskuCeniku.h"
#include "pricelist/VyberCeniku.h"

#include "db/schema/UctenkyKategorie.h"

#include <vector>

namespace db {
class Firebird;
class Query;
} // namespace db

namespace pricelist {

// The queries and writes of the price-list browser. Every call reads the
// database afresh; nothing is kept between calls. Throws db::Error.
class Cenik
{
public:
    explicit Cenik(db::Firebird& firebird);

    // The price-list categories by name; retired ones only when asked for.
    std::vector<db::schema::UctenkyKategorie> kategorie(bool neaktivni);

    // The descriptions with their price-list category, one row per category
    // they are priced in.
    std::vector<RadekCeniku> nacist(const VyberCeniku& vyber);

    // Retires (platne false) or restores a description together with every
    // price of it, in every category and for every supplier, in one transaction.
    void nastavitPlatnost(int popisID, bool platne);

    // The prices of the descriptions nacist() lists, in the list's order and
    // by vehicle category: valid prices of valid descriptions, and every price
    // of a retired description that the display filter shows.
    std::vector<RadekTiskuCeniku> nacistTisk(const VyberCeniku& vyber);

    // The name the supplier prints under (UctenkyDodavatel.nazev).
    QString nazevDodavatele(int dodavatel);

private:
    // The conditions and the order that the list and its print share.
    static void pridatPodminky(db::Query& q, const VyberCeniku& vyber);
    static QString razeni(const VyberCeniku& vyber);
    static void nastavitParametry(db::Query& q, const VyberCeniku& vyber);

    db::Firebird& m_firebird;
};

} // namespace pricelist
