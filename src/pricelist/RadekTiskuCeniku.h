#pragma once

#include "common/Money.h"

#include <QString>

namespace pricelist {

// One price of the printed price list.
struct RadekTiskuCeniku
{
    QString kategorie;        // price-list category
    QString popis;            // description
    QString kategorieVozidla; // VehicleCategory.name
    common::Money cenaBezDPH;
    common::Money cenaSDPH;
    QString sazbaDPH;   // the rate's label ("21 %")
    bool platne = true; // false: a retired description shown by the display filter
};

} // namespace pricelist
