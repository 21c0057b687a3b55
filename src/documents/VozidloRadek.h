#pragma once

#include <QString>

namespace documents {

// A row of the vehicle search.
struct VozidloRadek
{
    int id = 0;
    QString vin;
    QString registrationNumber;
    QString vehicleMark;       // the make's name
    QString vehicleType;       // the model's name
    QString vehicleCategory;   // the category's name
};

} // namespace documents
