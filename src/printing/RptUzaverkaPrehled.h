#pragma once

#include "printing/SestavaUzaverky.h"

namespace printing {

// The daily overview "Přehled denních uzávěrek tržeb": one row per document
// date with the base of each payment kind, the VAT and the total, and the
// column totals in the report's end.
class RptUzaverkaPrehled : public SestavaUzaverky
{
public:
    explicit RptUzaverkaPrehled(const KontextTisku& kontext);

    // Reads the main window's closing record; the argument is not used. One run.
    int nactiData(int dokladId) override;
};

} // namespace printing
