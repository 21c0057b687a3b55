#pragma once

#include <QDate>
#include <QString>

namespace admin {

// What the user list shows and in which order.
struct FiltrUzivatelu
{
    bool jenPlatne = true;
    int prihlasenyId = -1;     // the logged-in user; ID 0 also sees retired accounts
    QString hledat;            // at most 30 characters, matched in upper case
    QString razeni;            // a column of User_; empty: last name, first name
    bool sestupne = false;
    QDate dnes = QDate::currentDate();
};

} // namespace admin
