#pragma once

#include "common/Money.h"

#include <QDate>
#include <QString>

namespace documents {

// One item of the document being composed in the new-document window, held in
// memory until a payment button saves the whole list. Inspection items come
// from a finished job (zOrvix); price-list items from a quick-choice button
// or the list of all operations. The field names are the window's own.
struct PolozkaDokladu
{
    int id = 0;                  // Jobs.id (inspection items only)
    bool isSME = false;
    int inspectionID = 0;
    QString sme;                 // "STK" / "SME"
    QString registrationNumber;
    QString vehicleMark;
    QString vehicleType;         // price-list items only
    QString protocolNumber;
    QString vehicleCategory;
    QString vin;
    bool zOrvix = false;         // taken from a candidate inspection
    int vehicleID = 0;
    QDate datum;
    int inspType = 0;
    int inspRange = 0;
    int popisUkonuID = 0;        // UctenkyPopisUkonu.id
    QString popisUkonu;          // the item text shown; at most 120 characters, not stored
    int sazbaDPH = 0;            // percent
    int sazbaID = 0;             // UctenkySazbaDPH.id
    common::Money cenaBezDPH;    // shown as "826,45 Kč"; stored as "826,45"
    common::Money dph;
    common::Money cenaSDPH;
    int kategorieCeniku = 0;     // UctenkyKategorie.id; 0 for inspection items
};

} // namespace documents
