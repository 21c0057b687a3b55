#pragma once

#include "printing/Sestava.h"

namespace printing {

class Band;

// The receipt on an A4 sheet: a group per copy (header box with supplier and
// customer, item lines on alternating backgrounds, recapitulation footer).
// With the supplier's tisk2Doklady two identical copies share one sheet: the
// footer of the first is stretched so that the second always starts at the
// same height, and shows the cut line with scissors. That leaves room for a
// second copy of up to 7 items; a longer receipt prints its copies on a sheet
// each, without the cut line.
class RptUctenka : public Sestava
{
public:
    static constexpr double kVyskaRadku = 5.7;
    static constexpr double kVyskaPaticky = 27.0;
    // The cut line lies this far above the lower edge of the stretched footer,
    // the scissors' top this far above the cut line.
    static constexpr double kStrihOdSpodu = 9.8;
    static constexpr double kNuzkyNadStrihem = 1.9;

    // The stretched footer of the first copy for a document of that many
    // items, whose recapitulation rows make the footer that much taller.
    static double vyskaPrvniPaticky(int pocetRadku, double navicRekapitulace = 0.0);
    // Whether two copies of such a document share one sheet.
    static bool dvaNaList(int pocetRadku, double navicRekapitulace = 0.0);

    explicit RptUctenka(const KontextTisku& kontext);

    // Returns the print runs: the supplier's tiskPocetKopii, at least 1.
    int nactiData(int dokladId) override;

    int pocetKopii() const { return m_pocetKopii; }              // PocetKopii: receipts on one sheet
    int pocetRadkuDokladu() const { return m_pocetRadkuDokladu; } // PocetRadkuDokladu: items per copy

private:
    void vytvoritHlavicku(Band& band);
    void vytvoritRadek(Band& band);
    void vytvoritPaticku(Band& band);

    int m_pocetKopii = 1;
    int m_pocetRadkuDokladu = 0;
    bool m_platceDPH = false;
    bool m_tiskJmenoOperatora = false;
};

} // namespace printing
