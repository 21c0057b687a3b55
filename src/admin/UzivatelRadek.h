#pragma once

#include <QDateTime>
#include <QString>

namespace admin {

// One row of the user list.
struct UzivatelRadek
{
    int id = 0;
    QString prijmeni;
    QString jmeno;
    QString uzivatelskeJmeno;
    QString email;
    QDateTime posledniPrihlaseni;
    bool blokovan = false;
    QDateTime platnostOd;
    QDateTime platnostDo;
    bool platne = true;
    int rokNarozeni = 0;
    QString osvedceniCislo;
    QString osvedceniSTK;
    QString osvedceniADR;
    QString osvedceniK;
    QString osvedceniBenzin;
    QString osvedceniNafta;
    QString osvedceniPlyn;

    // Drawn as inactive: retired, locked, or outside its validity at that moment.
    bool neaktivni(const QDateTime& ted) const
    {
        return !platne || blokovan || !(platnostOd < ted) || !(platnostDo > ted);
    }
};

} // namespace admin
