#pragma once

#include "settings/Nastaveni.h"

namespace pricelist {

// What the price-list browser shows and in which order.
struct VyberCeniku
{
    // The column the operator sorted by; Zadne keeps the order by category and description.
    enum class Razeni { Zadne, Popis, Kategorie };

    int kategorieID = 0; // 0: every price-list category
    settings::ZobrazeniCenik zobrazeni;
    int dodavatel = 0; // the current supplier
    Razeni razeni = Razeni::Zadne;
    bool sestupne = false;
};

} // namespace pricelist
