#pragma once

#include <cstdint>

// The rights bits of a user (UserLevel.userLevel, User_.userLevel). The
// station applications own the low bits; this program the bits of
// kMaskaVaduvod (their names are the UserLevel rows with sme 2). Windows,
// services, schema steps, the demo data and the tests name a right from here.
namespace settings::pravo {

constexpr std::uint32_t kVsechna = 0x7FFFFFFF;  // the emergency administrator
constexpr std::uint32_t kSpravceStanice = 8196; // 4 or 8192: the station application's administrator

constexpr std::uint32_t kMaskaStk = 0x1F;           // the inspection application's bits
constexpr std::uint32_t kMaskaSme = 0xF800;         // the emission application's bits
constexpr std::uint32_t kMaskaVaduvod = 0x3FF80000; // this program's bits

constexpr std::uint32_t kNastaveniDodavatele = 524288;
constexpr std::uint32_t kNastaveniUzivatelu = 1048576;
constexpr std::uint32_t kZobrazeniZakazniku = 2097152;
constexpr std::uint32_t kUpravaZakazniku = 4194304;
constexpr std::uint32_t kZobrazeniCeniku = 8388608;
constexpr std::uint32_t kUpravaCeniku = 16777216;
constexpr std::uint32_t kNovyDoklad = 33554432;
constexpr std::uint32_t kFakturace = 67108864;
constexpr std::uint32_t kJineObdobi = 134217728; // a period other than today
constexpr std::uint32_t kUzaverka = 268435456;
constexpr std::uint32_t kJinyUzivatelUzaverky = 536870912;

static_assert(kMaskaVaduvod == 1073217536u);
static_assert(kMaskaSme == 63488u);

} // namespace settings::pravo
