#pragma once

#include "printing/Sestava.h"

namespace printing {

class Band;

// The invoice basis: an account document waiting for its invoice, on an A4
// sheet, not a tax document. With the supplier's tisk2PodkladyFa two copies
// share one sheet, cut apart along the line of the first copy's footer.
class RptPodkladFa : public Sestava
{
public:
    static constexpr double kVyskaRadku = 5.6;
    static constexpr double kVyskaPaticky = 21.0;
    static constexpr double kStrihOdSpodu = 7.6;
    static constexpr double kNuzkyNadStrihem = 1.5;

    static double vyskaPrvniPaticky(int pocetRadku);
    static bool dvaNaList(int pocetRadku);

    explicit RptPodkladFa(const KontextTisku& kontext);

    // Returns the supplier's tiskPocetKopii, at least 1.
    int nactiData(int dokladId) override;

    int pocetKopii() const { return m_pocetKopii; }
    int pocetRadkuDokladu() const { return m_pocetRadkuDokladu; }

private:
    void vytvoritHlavicku(Band& band);
    void vytvoritRadek(Band& band);
    void vytvoritPaticku(Band& band);
    void nactiPolozky(int dokladId);
    void nactiHlavicku(int dokladId);

    int m_pocetKopii = 1;
    int m_pocetRadkuDokladu = 0;
    bool m_platceDPH = false;
};

} // namespace printing
