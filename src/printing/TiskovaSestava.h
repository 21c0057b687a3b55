#pragma once

namespace printing {

// The kind of report the print dispatcher prints, kept between prints.
enum class TiskovaSestava {
    tsUctenka,         // receipt: A4, 58 mm or 80 mm roll by the printer's paper width
    tsPodkladFa,       // invoice basis, A4 portrait
    tsFaktura,         // invoice, A4 portrait
    tsUzaverka,        // revenue closing, A4 portrait
    tsSeznamDokladu,   // list of issued documents, A4 landscape
    tsSeznamPFa,       // list of the invoice bases of an invoice, A4 portrait
    tsUzaverkaPrehled, // daily revenue overview, A4 portrait
    tsCenik,           // the price list as its browser shows it (RptCenik), A4 portrait
};

} // namespace printing
