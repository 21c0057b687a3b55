#pragma once

#include <QString>

namespace db::schema {

// A row of UctenkyPopisUkonu: an operation description. Row 0 (empty, valid)
// stands for no description and is never offered as a choice.
struct UctenkyPopisUkonu
{
    int id = 0;
    QString popis;
    bool platne = true;
};

} // namespace db::schema
