#pragma once

#include "pricelist/CastkyCeny.h"

// The price dialog's computations: whichever price the operator types drives
// the other two. Results have four decimals, rounded half to even.
namespace pricelist::vypocetCeny {

// VAT = round(price without VAT × rate / 100); price with VAT = price without VAT + VAT.
CastkyCeny zCenyBezDPH(common::Money cenaBezDPH, int sazba);
// Price without VAT = round(price with VAT / (1 + rate / 100)); VAT = price with VAT − price without VAT.
CastkyCeny zCenySDPH(common::Money cenaSDPH, int sazba);

} // namespace pricelist::vypocetCeny
