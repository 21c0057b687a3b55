#pragma once

#include "printing/Sestava.h"

namespace printing {

// The receipt on a till roll, 58 mm or 80 mm: a title with the supplier, one
// line per item (its vehicle on a second line), the sum, the VAT
// recapitulation of a VAT payer and the closing lines. RptUctenkaTermo58 and
// RptUctenkaTermo80 are its two widths.
class RptUctenkaTermo : public Sestava
{
public:
    // Prints one run.
    int nactiData(int dokladId) override;

    bool platceDPH() const { return m_platceDPH; } // PlatceDPH

protected:
    enum class Role { mm58, mm80 };
    RptUctenkaTermo(const KontextTisku& kontext, Role role);

private:
    void vytvoritTitul(double sirka);
    void vytvoritRadek(double sirka);
    void vytvoritSoucet(double sirka);
    bool uzka() const { return m_role == Role::mm58; }

    Role m_role;
    bool m_platceDPH = false;
    bool m_tiskJmenoOperatora = false;
};

} // namespace printing
