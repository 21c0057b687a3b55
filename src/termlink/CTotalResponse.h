#pragma once

#include "termlink/CBaseResponse.h"

namespace termlink {

// Response to a close totals.
class CTotalResponse : public CBaseResponse
{
public:
    CTotalResponse() : CBaseResponse("RTLft", "RT") {}
};

} // namespace termlink
