#pragma once

#include <QString>

namespace db::schema {

// A row of UctenkySazbaDPH: a VAT rate with its printed label ("21 %").
struct UctenkySazbaDPH
{
    int id = 0;
    QString popis;
    int sazba = 0;      // percent
    bool platne = true;
};

} // namespace db::schema
