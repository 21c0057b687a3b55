#pragma once

#include "common/Money.h"

#include <QDate>

#include <optional>

namespace db::schema {

// A row of UctenkyUkon: one item of a document, or (faText > 0) a free text
// line of an invoice.
struct UctenkyUkon
{
    int id = 0;
    bool selected = true;           // selected for invoicing
    int poradi = 0;                 // line position on an invoice
    int doklad = 0;                 // UctenkyDoklad.id the item belongs to now
    std::optional<int> podkladFa;   // the invoice basis of an item moved onto an invoice
    int vehicle = 0;                // Vehicle.id; 0 = an item without a vehicle
    QDate datum;
    int popisUkonu = 0;             // UctenkyPopisUkonu.id
    int sazbaDPH = 0;               // UctenkySazbaDPH.id
    common::Money cenaBezDPH;       // cenaBezDPH / cenaBezDPHFloat
    common::Money dph;              // dph / dphFloat
    common::Money cenaSDPH;         // cenaSDPH / cenaSDPHFloat
    int faText = 0;                 // UctenkyFaTexty.id of a free text line; 0 = an ordinary item
    std::optional<int> kategorie;   // UctenkyKategorie.id
};

} // namespace db::schema
