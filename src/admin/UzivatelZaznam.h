#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <cstdint>

namespace admin {

// A user account as the user editor loads and saves it.
struct UzivatelZaznam
{
    int id = -1;                    // -1: a new user
    QString titul;
    QString jmeno;
    QString prijmeni;
    QString email;
    QString rokNarozeni;            // as typed; see UzivatelEditace::ulozit
    QString poznamka;
    std::uint32_t uroven = 0;       // the stored rights
    bool blokovan = false;
    bool smazan = false;            // the account is retired (platne 0)
    QDateTime posledniPrihlaseni;   // invalid: never
    QString prihlasovaciJmeno;
    QString istpJmeno;
    QDate platnostOd;
    QDate platnostDo;
    bool zmenaHesla = false;
    QString heslo;                  // only with zmenaHesla
};

} // namespace admin
