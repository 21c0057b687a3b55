#pragma once

#include <cstdint>

namespace admin {

// The rights of a user split by the application that owns the bits: the
// inspection side, the emission side and this program. Bits outside the
// three ranges belong to nobody and are not kept when a user is saved here.
struct UrovenUzivatele
{
    static constexpr std::uint32_t MaskaSTK = 31;
    static constexpr std::uint32_t MaskaSME = 63488;
    static constexpr std::uint32_t MaskaVaduvod = 1073217536;
    static constexpr std::uint32_t SpravceStanice = 8196;

    std::uint32_t All = 0;

    std::uint32_t STK() const { return All & MaskaSTK; }
    std::uint32_t SME() const { return All & MaskaSME; }
    std::uint32_t Vaduvod() const { return All & MaskaVaduvod; }
};

} // namespace admin
