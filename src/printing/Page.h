#pragma once

#include "printing/DrawItem.h"

#include <vector>

namespace printing {

// A laid-out page: what to draw, in painting order.
struct Page
{
    std::vector<DrawItem> items;
};

} // namespace printing
