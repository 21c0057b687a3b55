#pragma once

#include "termlink/CBaseResponse.h"

namespace termlink {

// Response to a purchase.
class CSaleResponse : public CBaseResponse
{
public:
    CSaleResponse() : CBaseResponse("RTFPJEnaft", "RTFP") {}
};

} // namespace termlink
