#pragma once

#include "printing/SestavaUzaverky.h"

namespace printing {

// The revenue closing "Uzávěrka tržeb": the operation rows of the closing
// window's filter, cash and card on the left, account documents on the right,
// then the recapitulation by payment kind and rate with the subtotals and
// "Celkem tržby".
class RptUzaverka : public SestavaUzaverky
{
public:
    explicit RptUzaverka(const KontextTisku& kontext);

    // Reads the main window's closing record; the argument is not used. One run.
    int nactiData(int dokladId) override;

    // The sort label of the header for a stored sort expression.
    static QString popisTrideni(const QString& triditDle);
};

} // namespace printing
