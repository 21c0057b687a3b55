#pragma once

#include "termlink/CBaseResponse.h"

namespace termlink {

// Response to a reversal of a purchase.
class CReverResponse : public CBaseResponse
{
public:
    CReverResponse() : CBaseResponse("RTFPJnft", "RT") {}
};

} // namespace termlink
