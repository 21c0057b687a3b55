#pragma once

#include "termlink/CBaseResponse.h"

namespace termlink {

// Response to a sub totals.
class CSubResponse : public CBaseResponse
{
public:
    CSubResponse() : CBaseResponse("RTft", "RT") {}
};

} // namespace termlink
