#pragma once

#include <QString>

namespace printing {

// A font as a layout names it: the family of the original layouts ("Arial CE",
// "Verdana", "Segoe UI"; FontMap turns it into an installed family), the size
// in points and the style.
struct Font
{
    QString family = QStringLiteral("Arial CE");
    double pointSize = 10.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    Font withSize(double points) const { Font f = *this; f.pointSize = points; return f; }
    Font withBold(bool on = true) const { Font f = *this; f.bold = on; return f; }
    Font withItalic(bool on = true) const { Font f = *this; f.italic = on; return f; }
    Font withStrikeOut(bool on = true) const { Font f = *this; f.strikeOut = on; return f; }

    friend bool operator==(const Font&, const Font&) = default;
};

} // namespace printing
