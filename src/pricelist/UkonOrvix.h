#pragma once

#include <QString>

namespace pricelist {

// An inspection the price list can price: a type and range of the station's
// inspections, or of its emission measurements (sme).
struct UkonOrvix
{
    bool sme = false;
    int inspectionType = 0;
    QString prohlidka; // TechInspectionType.name
    int inspectionRange = 0;
    QString rozsah;              // TechInspectionRange.name
    bool vsechnyRozsahy = false; // a type offered with each of its ranges (code "NARI")

    // The selector's text: "Není vybráno..." for none, "ME: " + type for an
    // emission measurement, "TP: " + type for an inspection; a type offered
    // with each of its ranges names the range too.
    QString text() const;
};

} // namespace pricelist
