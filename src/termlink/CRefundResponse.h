#pragma once

#include "termlink/CSaleResponse.h"

namespace termlink {

// Response to a refund: the fields and rules of a purchase.
class CRefundResponse : public CSaleResponse
{
};

} // namespace termlink
