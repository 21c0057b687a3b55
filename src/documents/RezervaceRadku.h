#pragma once

#include "db/Query.h"

#include <QString>

namespace db {
class Connection;
}

namespace documents {

// Bare rows of one table with the next free ids, for the rows of a document
// written inside its saving transaction. The largest id is read once and the
// following rows count on from it, so the items of a document cost one scan,
// not one each. Rows that another workstation reserved in a save still
// running are not visible to that scan, yet their ids are taken: an insert
// that meets one steps on to the next id, so two workstations saving at
// once never fail each other.
class RezervaceRadku
{
public:
    // How many ids a reservation tries before it gives up: each further try
    // means another workstation took the id in the meantime.
    static constexpr int kPokusu = 50;

    // The table name is a constant of the service, never outside text.
    RezervaceRadku(db::Connection& connection, const QString& tabulka);

    // Inserts the bare row and returns its id; throws db::Error.
    int dalsi();

private:
    db::Query m_vlozit;
    int m_dalsi = 1;
};

} // namespace documents
