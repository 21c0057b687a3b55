#pragma once

#include "settings/Nastaveni.h"

#include <QDate>
#include <QString>

namespace documents {

// What the issued-documents register lists: the supplier's documents of a
// period, narrowed by the display filter and the search text, in an order.
struct ZadaniSeznamu
{
    int dodavatel = 0;
    QDate od;
    QDate do_;
    QString hledat;    // matched upper-cased from the start
    QString triditDle; // a grid field name; empty: the document number
    bool sestupne = false;
    settings::ZobrazeniVydaneDoklady filtr;
};

} // namespace documents
