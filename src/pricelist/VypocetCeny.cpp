/*
 * Derives the two missing amounts from whichever price was typed, taking VAT as the difference in
 * the second case so that base plus VAT always equals the total.
 */
#include "pricelist/VypocetCeny.h"

namespace pricelist::vypocetCeny {

CastkyCeny zCenyBezDPH(common::Money cenaBezDPH, int sazba)
{
    const common::Money dph = cenaBezDPH.mulDiv(sazba, 100);
    return {cenaBezDPH, dph, cenaBezDPH + dph};
}

CastkyCeny zCenySDPH(common::Money cenaSDPH, int sazba)
{
    // Example: 121 at rate 21 gives 121 × 100 / 121 = 100 without VAT, and a VAT of 21.
    const common::Money bezDPH = cenaSDPH.mulDiv(100, 100 + sazba);
    return {bezDPH, cenaSDPH - bezDPH, cenaSDPH};
}

} // namespace pricelist::vypocetCeny
