#pragma once

#include "db/schema/UctenkyDodavatel.h"

namespace admin {

// A supplier offered in the user editor and whether the user works for it.
struct DodavatelPristup
{
    db::schema::UctenkyDodavatel dodavatel; // id and popis are read
    bool pristup = false;
};

} // namespace admin
