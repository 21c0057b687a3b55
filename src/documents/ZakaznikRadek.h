#pragma once

#include <QString>

namespace documents {

// A row of the customer list and the customer chooser.
struct ZakaznikRadek
{
    int id = 0;
    QString lastName;   // name of the person or company
    QString street;
    QString city;
    QString postCode;
    QString email;
    QString ico;
};

} // namespace documents
