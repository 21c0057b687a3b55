#pragma once

#include "common/Money.h"

#include <QString>

namespace printing {

// One VAT rate of a document's recapitulation: the sums of the items that
// carry that rate, in exact four-decimal amounts.
struct Rekapitulace
{
    int id = 0;        // the UctenkySazbaDPH row of the items
    int sazba = 0;     // percent
    QString sazbaDPH;  // the rate's description (UctenkySazbaDPH.popis)
    common::Money zaklad;
    common::Money dph;
    common::Money celkem;
};

} // namespace printing
