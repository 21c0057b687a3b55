#pragma once

#include "printing/Sestava.h"

namespace printing {

class Band;

// The invoice made from invoice bases, on A4: supplier with logo and bank
// account, the invoice's dates and symbols, the customer, the QR payment
// code, the lines in their invoice order (text lines without date, vehicle
// and price) and the VAT recapitulation. A supplier who is no VAT payer
// prints neither the taxable-supply date nor the recapitulation.
class RptFaktura : public Sestava
{
public:
    static constexpr double kVyskaRadku = 5.7;
    static constexpr int kVelikostQr = 400;

    explicit RptFaktura(const KontextTisku& kontext);

    // Always one run. Throws db::Error, and printing::Error when the QR
    // library is missing or incomplete.
    int nactiData(int dokladId) override;

    // Why the invoice printed without its QR code; empty when it has one.
    const QString& chybaQr() const { return m_chybaQr; }

private:
    void vytvoritTitul(Band& band);
    void vytvoritRadek(Band& band);
    void vytvoritSouhrn(Band& band);
    void nactiPolozky(int dokladId);

    bool m_platceDPH = false;
    QString m_chybaQr;
};

} // namespace printing
