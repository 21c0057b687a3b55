#pragma once

#include <cstdint>

// The rights bits of a user (UserLevel.userLevel, User_.userLevel). The
// station applications own the low bits; this program the bits of
// kMaskaVaduvod. Windows, services, schema steps, the demo data and the tests
// name a right from here.
namespace common::prava {

constexpr std::uint32_t kVsechna = 0x7FFFFFFF;    // the emergency administrator
constexpr std::uint32_t kSpravceStanice = 0x2004; // 8196: administrator of the station (4 or 8192)

constexpr std::uint32_t kMaskaStk = 0x1F;           // the inspection application's bits
constexpr std::uint32_t kMaskaSme = 0xF800;         // the emission application's bits
constexpr std::uint32_t kMaskaVaduvod = 0x3FF80000; // this program's bits

constexpr std::uint32_t kNastaveniDodavatele = 0x80000;        // 524288
constexpr std::uint32_t kNastaveniUzivatelu = 0x100000;        // 1048576
constexpr std::uint32_t kZobrazeniZakazniku = 0x200000;        // 2097152
constexpr std::uint32_t kUpravyZakazniku = 0x400000;           // 4194304
constexpr std::uint32_t kZobrazeniCeniku = 0x800000;           // 8388608
constexpr std::uint32_t kUpravyCeniku = 0x1000000;             // 16777216
constexpr std::uint32_t kNovyDoklad = 0x2000000;               // 33554432
constexpr std::uint32_t kFakturace = 0x4000000;                // 67108864
constexpr std::uint32_t kJineObdobi = 0x8000000;               // 134217728: a period other than today
constexpr std::uint32_t kUzaverka = 0x10000000;                // 268435456
constexpr std::uint32_t kUzaverkaJinehoUzivatele = 0x20000000; // 536870912

static_assert(kMaskaVaduvod == 1073217536u);
static_assert(kMaskaSme == 63488u);

} // namespace common::prava
