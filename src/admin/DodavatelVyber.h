#pragma once

#include "db/schema/UctenkyDodavatel.h"

#include <vector>

namespace db {
class Firebird;
}
namespace settings {
struct Uzivatel;
}

namespace admin {

// The suppliers that the logged-in user may work for, for the main window's
// supplier choice.
class DodavatelVyber
{
public:
    explicit DodavatelVyber(db::Firebird& firebird);

    // A normal user gets the active suppliers of his active assignments,
    // ordered by name; the emergency administrator (ID 0 with all rights)
    // every active supplier in the server's order. Throws db::Error.
    std::vector<db::schema::UctenkyDodavatel> nacist(const settings::Uzivatel& uzivatel);

private:
    db::Firebird& m_firebird;
};

} // namespace admin
