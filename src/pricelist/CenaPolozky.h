#pragma once

#include "pricelist/CastkyCeny.h"

#include <QString>

namespace pricelist {

// One price of the item editor's grid: the price of the description for one
// vehicle category, with what the save has to do with it.
struct CenaPolozky
{
    enum class Status {
        Nezmenena = 0, // loaded, unchanged: nothing is written
        Pridana = 1,   // added in this editor: a new UctenkyCenik row
        Zmenena = 2,   // loaded and changed, or restored: the row is updated
        KeSmazani = 3, // marked for removal (also every retired row when loaded): platne 0
    };

    int id = 0;        // UctenkyCenik.id, or -1, -2, ... for rows added in this editor
    QString kategorie; // VehicleCategory.name
    CastkyCeny castky;
    Status status = Status::Nezmenena;
};

} // namespace pricelist
