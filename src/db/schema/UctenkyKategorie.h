#pragma once

#include <QString>

namespace db::schema {

// A row of UctenkyKategorie: a price-list category (a group of services).
struct UctenkyKategorie
{
    int id = 0;
    QString popis;
    bool platne = true;
};

} // namespace db::schema
