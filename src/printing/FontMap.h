#pragma once

#include "printing/Font.h"

#include <QFont>
#include <QStringList>

namespace printing {

// The families of the original layouts mapped to fonts every Debian 12
// machine of the project has (fonts-liberation2, fonts-dejavu-core):
//   "Arial", "Arial CE"  -> Liberation Sans (metric-compatible with Arial)
//   "Verdana"            -> DejaVu Sans (Verdana's design and widths)
//   "Segoe UI"           -> Liberation Sans (closer to its widths than DejaVu Sans,
//                           which runs about a tenth wider and would overflow the
//                           narrow 7 pt columns laid out for Segoe UI)
// fontconfig alone would give DejaVu Sans for "Arial CE", so the engine never
// relies on it: it asks for the mapped family by name.
class FontMap
{
public:
    // The installed family that stands for a requested one; other names pass unchanged.
    static QString family(const QString& requested);

    // A QFont for a report font. Hinting is off, so that the widths measured
    // for the layout scale linearly to any device and painting agrees with them.
    static QFont font(const Font& font);

    // Registers the mapping as font substitutions once, so that a QFont made
    // elsewhere with an original family name (a preview) lands on the same font.
    static void install();

    // The mapped families that the font database lacks (empty on a complete machine).
    static QStringList missingFamilies();
};

} // namespace printing
