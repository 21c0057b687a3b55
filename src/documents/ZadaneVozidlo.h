#pragma once

#include <QString>

namespace documents {

// A vehicle as the operator entered it in "Zadání vozidla". The make and the
// model are either chosen from the lists (their id) or typed (id 0 and the
// name typed).
struct ZadaneVozidlo
{
    int druh = 0;          // VehicleType.id
    int kategorie = 0;     // VehicleCategory.id
    int znacka = 0;        // VehicleMark.id; 0: znackaNazev is new
    QString znackaNazev;
    int model = 0;         // VehicleMarkType.id; 0: modelNazev is new
    QString modelNazev;
    QString vin;
    QString registrationNumber;
};

} // namespace documents
