#pragma once

#include <QString>

namespace pricelist {

// A row of the price-list browser: one description in one price-list category.
struct RadekCeniku
{
    QString popis;       // UctenkyPopisUkonu.popis
    int popisID = 0;     // UctenkyPopisUkonu.id
    QString kategorie;   // UctenkyKategorie.popis
    int kategorieID = 0; // UctenkyKategorie.id
    bool platne = true;  // the description's validity
};

} // namespace pricelist
