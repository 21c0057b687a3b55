#pragma once

#include "settings/Prava.h"

#include <QString>

#include <cstdint>

namespace settings {

// The logged-in user of the process (set by the login, cleared by the logout).
struct Uzivatel
{
    int ID = -1;              // -1 nobody; 0 the built-in administrator row, emergency admin, first-start user
    QString Jmeno;
    std::uint32_t Uroven = 0; // rights bit mask
    bool Prihlasen = false;

    bool ma(std::uint32_t mask) const { return (Uroven & mask) != 0; }
    void odhlasit() { *this = Uzivatel{}; }
};

} // namespace settings
