#pragma once

#include "printing/Rekapitulace.h"

#include <vector>

namespace printing {

class DataRecord;

// The VAT recapitulation of a document: entries per rate, filled while the
// items are read, then printed in three fixed rows (0 %, 15 %, 21 %). The total
// to pay is the sum of the rows shown, never the stored document total: an
// item of any other rate is neither shown nor counted.
class DanovaRekapitulace
{
public:
    // How the amounts print: A4 layouts in currency form; the till rolls in
    // the plain fixed form, the 58 mm roll with a blank after each row total
    // and after the total to pay.
    enum class Format { A4, Termo80, Termo58 };

    // Adds an item to the entry of its rate (the first with that id), or
    // starts a new entry; entries keep the order in which rates first occur.
    void pridat(int id, int sazba, const QString& sazbaDPH, common::Money zaklad, common::Money dph,
                common::Money celkem);
    const std::vector<Rekapitulace>& polozky() const { return m_polozky; }

    // Writes sazba0..2, zaklad0..2, dph0..2, celkem0..2 and celkemZaplatit
    // into the report header and returns the total to pay.
    common::Money vyplnit(DataRecord& hlavicka, Format format) const;

private:
    std::vector<Rekapitulace> m_polozky;
};

} // namespace printing
