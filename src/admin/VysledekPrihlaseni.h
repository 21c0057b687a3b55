#pragma once

#include "settings/Uzivatel.h"

namespace admin {

// What a login attempt ended in, with the user it logged in.
struct VysledekPrihlaseni
{
    enum class Druh { Neprihlasen, Nouzovy, PrvniSpusteni, Uzivatel };

    Druh druh = Druh::Neprihlasen;
    settings::Uzivatel uzivatel;

    bool prihlasen() const { return druh != Druh::Neprihlasen; }
};

} // namespace admin
