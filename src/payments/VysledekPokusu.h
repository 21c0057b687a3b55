#pragma once

#include <QMetaType>
#include <QString>

namespace payments {

// How one attempt at the terminal ended, for the progress window.
struct VysledekPokusu
{
    enum class Stav {
        Schvaleno,       // approved (also partially): the result follows after the pause
        Zamitnuto,       // refused or failed before the terminal could act: "Opakovat" or "Zrušit"
        Neznamy,         // the terminal took the request but no valid answer came: the card may be charged
        ChybaNastaveni,  // library or configuration file missing or not usable: only "Zrušit"
    };

    Stav stav = Stav::Zamitnuto;
    int kod = 0;   // the result code (0 approved)
    QString text;  // its text
};

} // namespace payments

Q_DECLARE_METATYPE(payments::VysledekPokusu)
