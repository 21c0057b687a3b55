#pragma once

#include <QString>

#include <cstdint>

namespace admin {

// A right of this program: a row of UserLevel with sme 2.
struct PravoAplikace
{
    std::uint32_t bit = 0;
    QString nazev;   // levelCode
};

} // namespace admin
