#pragma once

#include "common/Money.h"

#include <QString>

namespace documents {

// The price of the chosen description for one vehicle category, as the new
// document offers it.
struct CKategorie
{
    int ID = 0;         // UctenkyCenik.id
    QString Kategorie;  // vehicle category name, upper case
    int Sazba = 0;      // VAT rate, percent
    int SazbaID = 0;    // UctenkySazbaDPH.id
    QString CenaBezDPH; // the stored texts ("826,45")
    QString DPH;
    QString CenaSDPH;
    common::Money CenaBezDPHf;
    common::Money DPHf;
    common::Money CenaSDPHf;
};

} // namespace documents
