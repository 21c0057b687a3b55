#pragma once

#include "db/schema/UctenkyDoklad.h"

#include "common/Money.h"

#include <cstdint>

namespace db {
class Connection;
}

namespace documents {

// The payment kind of an issued document and its change. A card payment that
// went through the terminal is settled money: its kind never changes again.
class ZmenaPlatby
{
public:
    using Platba = db::schema::UctenkyDoklad::Platba;

    struct Doklad
    {
        bool nalezen = false; // id 0 (a document being composed) finds nothing
        Platba platba = Platba::Hotove;
        bool kartaUhrazeno = false;
        common::Money celkem;
    };

    explicit ZmenaPlatby(db::Connection& connection);

    // Throws db::Error.
    Doklad nacist(int dokladId);

    // Whether the kind of this document may not be changed.
    static bool zakazana(const Doklad& doklad) { return doklad.platba == Platba::Kartou && doklad.kartaUhrazeno; }

    // The card purchase of a document: its total in hundredths.
    static std::int32_t castkaHaleru(const Doklad& doklad) { return std::int32_t(doklad.celkem.cents()); }

    // Writes the new kind: the customer for an account document, none
    // otherwise; kartaUhrazeno when the terminal took the payment. Number,
    // items and fakturovano stay. Throws db::Error, also when the document
    // has been paid through the terminal since it was read.
    void zapsat(int dokladId, Platba platba, int customer, bool terminalem);

private:
    db::Connection& m_connection;
};

} // namespace documents
