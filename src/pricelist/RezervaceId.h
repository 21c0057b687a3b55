#pragma once

#include <QString>

namespace db {
class Firebird;
}

namespace pricelist {

// ReserveID for a write that must not go on without a row: without a
// connection the reservation answers -1, and this throws db::Error instead,
// naming why the database is not connected.
int rezervovatId(db::Firebird& firebird, const QString& tabulka, int minimum = 0);

} // namespace pricelist
