#pragma once

#include "printing/Sestava.h"

namespace printing {

class Band;

// The list of the invoice bases of an invoice (A4 portrait): the invoice's
// lines with date, vehicle, prices and rate, and the totals. Printed instead
// of the invoice from the operations window, with or without the invoice
// number in its heading.
class RptSeznamPFa : public Sestava
{
public:
    explicit RptSeznamPFa(const KontextTisku& kontext);

    void setSCislem(bool sCislem) { m_sCislem = sCislem; }
    // Loads the invoice of that id and returns 1. Throws db::Error.
    int nactiData(int dokladId) override;

private:
    void vytvoritTitul(Band& band);
    void vytvoritRadek(Band& band);
    void vytvoritKonec(Band& band);

    bool m_sCislem = true;
    bool m_maLogo = false;
};

} // namespace printing
