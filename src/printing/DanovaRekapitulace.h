#pragma once

#include "printing/Rekapitulace.h"

#include <QString>

#include <vector>

namespace printing {

class DataRecord;

// The VAT recapitulation of a document: entries per rate, filled while the
// items are read, then printed one row per rate. A document that uses no rate
// but 0 %, 15 % and 21 % prints exactly those three rows, as printouts always
// looked; any other rate (12 %, a retired 10 %) gives one row per rate the
// document uses, ordered by rate. The total to pay is the sum of the rows
// shown, never the stored document total.
class DanovaRekapitulace
{
public:
    // How the amounts print: A4 layouts in currency form; the till rolls in
    // the plain fixed form, the 58 mm roll with a blank after each row total
    // and after the total to pay.
    enum class Format { A4, Termo80, Termo58 };

    // The rows every layout has room for; more rows make its band grow.
    static constexpr int kPevnychRadku = 3;
    // The header field that holds the number of rows filled in (at least kPevnychRadku).
    static inline const QString kPocetRadku = QStringLiteral("radkuRekapitulace");

    // Adds an item to the entry of its rate (the first with that id), or
    // starts a new entry; entries keep the order in which rates first occur.
    void pridat(int id, int sazba, const QString& sazbaDPH, common::Money zaklad, common::Money dph,
                common::Money celkem);
    const std::vector<Rekapitulace>& polozky() const { return m_polozky; }

    // The printed rows, ordered by percent. Entries of one percent (two rate
    // rows of the database alike) share a row under the later one's text.
    std::vector<Rekapitulace> radky() const;

    // Writes sazbaN, zakladN, dphN, celkemN for every row, at least for the
    // kPevnychRadku rows (those beyond the rates empty), the number of them
    // as kPocetRadku and celkemZaplatit into the report header and returns
    // the total to pay.
    common::Money vyplnit(DataRecord& hlavicka, Format format) const;

private:
    std::vector<Rekapitulace> m_polozky;
};

} // namespace printing
