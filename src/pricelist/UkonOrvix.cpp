/*
 * Builds the selector's text for an inspection; an inspectionType of 0 means nothing is chosen and
 * wins over both flags.
 */
#include "pricelist/UkonOrvix.h"

namespace pricelist {

QString UkonOrvix::text() const
{
    if (inspectionType == 0)
        return QStringLiteral("Není vybráno...");
    // sme is tested before vsechnyRozsahy, so an emission measurement never shows a range.
    if (sme)
        return QStringLiteral("ME: ") + prohlidka;
    if (vsechnyRozsahy)
        return QStringLiteral("TP: %1 (%2)").arg(prohlidka, rozsah);
    return QStringLiteral("TP: ") + prohlidka;
}

} // namespace pricelist
