#pragma once

#include "common/Money.h"

namespace db::schema {

// A row of UctenkyCenik: the price of one operation description for one
// vehicle category and supplier.
struct UctenkyCenik
{
    int id = 0;
    int kategorieCeniku = 0;     // UctenkyKategorie.id
    int popisUkonu = 0;          // UctenkyPopisUkonu.id
    int sazbaDPH = 0;            // UctenkySazbaDPH.id
    int dodavatel = 0;           // UctenkyDodavatel.id
    int vehicleCategory = 0;     // VehicleCategory.id
    common::Money cenaBezDPH;    // cenaBezDPH / cenaBezDPHFloat
    common::Money dph;           // dph / dphFloat
    common::Money cenaSDPH;      // cenaSDPH / cenaSDPHFloat
    int inspectionType = 0;      // TechInspectionType.id; 0 = none
    int inspectionRange = 0;     // TechInspectionRange.id; 0 = none
    bool sme = false;            // an emission measurement price rather than an inspection one
    bool platne = true;
    int fuelMain = 0;            // 0 = any fuel
    int fuelAlternative = 0;     // 0 = any fuel
};

} // namespace db::schema
