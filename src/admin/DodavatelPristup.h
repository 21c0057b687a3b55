#pragma once

#include <QString>

namespace admin {

// A supplier offered in the user editor and whether the user works for it.
struct DodavatelPristup
{
    int id = 0;
    QString popis;
    bool pristup = false;
};

} // namespace admin
