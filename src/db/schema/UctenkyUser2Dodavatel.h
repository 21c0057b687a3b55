#pragma once

namespace db::schema {

// A row of UctenkyUser2Dodavatel: a user may work for a supplier while the
// assignment is in force.
struct UctenkyUser2Dodavatel
{
    int id = 0;
    int user = 0;        // User_.id (column USER_)
    int dodavatel = 0;   // UctenkyDodavatel.id
    bool platne = true;
};

} // namespace db::schema
