#pragma once

#include <cstdint>

namespace pricelist {

// The right "úpravám ceníku služeb": adding, editing, retiring and restoring
// prices. Without it the browser and the editor only show.
constexpr std::uint32_t kPravoUpravyCeniku = 0x1000000;   // 16777216

} // namespace pricelist
