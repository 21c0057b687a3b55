#pragma once

#include "common/Money.h"

namespace pricelist {

// The three amounts of one price, with four decimals.
struct CastkyCeny
{
    common::Money cenaBezDPH;
    common::Money dph;
    common::Money cenaSDPH;

    friend bool operator==(const CastkyCeny&, const CastkyCeny&) = default;
};

} // namespace pricelist
