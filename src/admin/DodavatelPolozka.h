#pragma once

#include <QString>

namespace admin {

// A supplier offered in the main window's supplier choice.
struct DodavatelPolozka
{
    int ID = 0;
    QString Popis;
    QString Nazev;
    QString Adresa;
    QString PSC;
    QString Obec;
    QString ICO;
    QString Barva;          // RRGGBB
    bool PlatceDPH = false;
    bool CisloProtokol = false;
};

} // namespace admin
