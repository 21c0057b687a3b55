#pragma once

#include "printing/Report.h"

#include <memory>

// Receipt-like reports for the engine's tests, its benchmark and the
// documentation pictures. The A4 one has a header box with supplier and customer, a heading
// bar, the item lines on alternating backgrounds and a recapitulation box,
// grouped by copy ("kopie") so that two copies can share one sheet.
namespace sample {

struct ReceiptOptions
{
    int lines = 10;
    int copies = 1;
    // Lines whose description is long enough to need several lines.
    int longLines = 1;
};

// The stretched footer of the first copy, as the two-copy sheet lays it out.
constexpr double kLineHeight = 5.7;
constexpr double kFooterHeight = 27.0;
double firstCopyFooterHeight(int lines);

std::unique_ptr<printing::Report> receipt(const ReceiptOptions& options = {});

// A till-roll receipt (48 mm or 80 mm wide) with the given number of items;
// each item has a vehicle line in a child band that prints only when it is not blank.
std::unique_ptr<printing::Report> tillRoll(int items, bool narrow);

// A scissors picture for the cut line.
QImage scissors();

} // namespace sample
