#pragma once

#include <QString>

#include <cstdint>

namespace settings {

// The rights bits that this program tests against the logged-in user's
// rights (User_.userLevel; their names are the UserLevel rows with sme 2).
namespace pravo {
constexpr std::uint32_t kNastaveniDodavatele = 524288;
constexpr std::uint32_t kNastaveniUzivatelu = 1048576;
constexpr std::uint32_t kZobrazeniZakazniku = 2097152;
constexpr std::uint32_t kUpravaZakazniku = 4194304;
constexpr std::uint32_t kZobrazeniCeniku = 8388608;
constexpr std::uint32_t kUpravaCeniku = 16777216;
constexpr std::uint32_t kNovyDoklad = 33554432;
constexpr std::uint32_t kFakturace = 67108864;
constexpr std::uint32_t kJineObdobi = 134217728;
constexpr std::uint32_t kUzaverka = 268435456;
constexpr std::uint32_t kJinyUzivatelUzaverky = 536870912;
constexpr std::uint32_t kSpravceStanice = 8196;   // 4 or 8192: the station application's administrator
} // namespace pravo

// The logged-in user of the process (set by the login, cleared by the logout).
struct Uzivatel
{
    static constexpr std::uint32_t VsechnaPrava = 2147483647;  // the emergency administrator's rights

    int ID = -1;              // -1 nobody; 0 the built-in administrator row, emergency admin, first-start user
    QString Jmeno;
    std::uint32_t Uroven = 0; // rights bit mask
    bool Prihlasen = false;

    bool ma(std::uint32_t mask) const { return (Uroven & mask) != 0; }
    void odhlasit() { *this = Uzivatel{}; }
};

} // namespace settings
