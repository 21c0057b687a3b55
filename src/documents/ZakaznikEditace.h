#pragma once

#include "documents/Zakaznik.h"

namespace db {
class Firebird;
}

namespace documents {

// Loading and saving in the customer editor. Customers are versioned: a
// change of any printed field retires the row and stores a new one, so that
// issued documents keep the data they were issued with; the e-mail alone is
// written into the row.
class ZakaznikEditace
{
public:
    // Limits of the editor's fields.
    static constexpr int kMaxNazev = 60;
    static constexpr int kMaxAdresa = 60;
    static constexpr int kMaxPsc = 5;
    static constexpr int kMaxObec = 60;
    static constexpr int kMaxIco = 8;
    static constexpr int kMaxDic = 12;
    static constexpr int kMaxEmail = 60;

    enum class Vysledek {
        Ulozeno,      // written (or nothing to write)
        ChybneIco,    // "Chybné IČO, opravte.": nothing written
    };

    explicit ZakaznikEditace(db::Firebird& firebird);

    // The row as the editor shows it. Throws db::Error.
    Zakaznik nacist(int id);

    // Saves what the editor holds. customerId: the row loaded (0 for a new
    // customer); it becomes the id of a newly stored version. nacteny: the
    // row as loaded. Retiring the old row and storing the new version are
    // one transaction. Throws db::Error; then nothing is stored and
    // customerId is unchanged.
    Vysledek ulozit(int& customerId, const Zakaznik& nacteny, const Zakaznik& zadany);

private:
    db::Firebird& m_firebird;
};

} // namespace documents
