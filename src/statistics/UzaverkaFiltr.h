#pragma once

#include <QDate>
#include <QString>

namespace statistics {

// The closing filter handed from the revenue-closing window to its two
// reports. The main window keeps it for its whole life: the filter fields are
// rewritten at every rebuild of the window, the sort fields only by a heading
// click (and by the closing report's replacement of "PLATBAPOPIS").
struct UzaverkaFiltr
{
    QDate DatumOd;
    QDate DatumDo;
    bool Hotovost = true;
    bool Karta = true;
    bool HotKarta = false;
    bool Faktura = true;
    bool Podklad = true;
    int KategorieID = -1;
    int OperatorID = -1;
    QString TriditDle;
    QString SmerTrideni = QStringLiteral("ASC");
    QString Kategorie = QStringLiteral("všechny kategorie služeb");
    QString OperatorJmeno = QStringLiteral("všichni uživatelé");

    // The payment code: "Hotově" 1, "Kartou" 2, "Hotovost+Karta" 3,
    // "Faktura" 4, "Nefakturováno" 8, joined by bitwise OR.
    int kodPlatby() const;
    // The condition on the document (alias ud) that the code selects.
    static QString podminkaPlatby(int kod);
};

} // namespace statistics
