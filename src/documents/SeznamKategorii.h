#pragma once

#include "documents/CKategorie.h"

#include <vector>

namespace db {
class Firebird;
}

namespace documents {

// The category prices of a price-list description (SeznamKategorii of the
// new document). They are read from the database at every call, so a price
// saved in the price list counts for the next choice of the description.
class SeznamKategorii
{
public:
    explicit SeznamKategorii(db::Firebird& firebird);

    // The valid prices of the supplier for the description, in the order the
    // database returns them. Throws db::Error.
    std::vector<CKategorie> nacist(int dodavatel, int popisId);

private:
    db::Firebird& m_firebird;
};

} // namespace documents
