#pragma once

#include "settings/Prava.h"

#include <cstdint>

namespace admin {

// The rights of a user split by the application that owns the bits: the
// inspection side, the emission side and this program. Bits outside the
// three ranges belong to nobody and are not kept when a user is saved here.
struct UrovenUzivatele
{
    std::uint32_t vse = 0;

    std::uint32_t stk() const { return vse & settings::pravo::kMaskaStk; }
    std::uint32_t sme() const { return vse & settings::pravo::kMaskaSme; }
    std::uint32_t vaduvod() const { return vse & settings::pravo::kMaskaVaduvod; }
};

} // namespace admin
