#pragma once

#include "printing/Font.h"

#include <QColor>

namespace printing {

// What a text does with a content that does not fit its box.
enum class Overflow {
    Clip,    // one line per explicit line break, cut at the box
    Wrap,    // broken into lines at word boundaries, cut at the box's bottom
    Stretch, // broken into lines, and the box and its band grow to show them all
};

// How a text element looks. Layouts keep a few named styles and derive
// variants: body.right(), body.bold(), head.withSize(12).
struct TextStyle
{
    Font font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    Overflow overflow = Overflow::Clip;
    QColor color = Qt::black;
    QColor background = QColor(); // invalid: transparent

    TextStyle left() const { return aligned(Qt::AlignLeft); }
    TextStyle right() const { return aligned(Qt::AlignRight); }
    TextStyle centred() const { return aligned(Qt::AlignHCenter); }
    TextStyle bold(bool on = true) const { TextStyle s = *this; s.font.bold = on; return s; }
    TextStyle italic(bool on = true) const { TextStyle s = *this; s.font.italic = on; return s; }
    TextStyle withSize(double points) const { TextStyle s = *this; s.font.pointSize = points; return s; }
    TextStyle stretching() const { TextStyle s = *this; s.overflow = Overflow::Stretch; return s; }

    // Replaces the horizontal alignment and keeps the vertical one.
    TextStyle aligned(Qt::Alignment horizontal) const
    {
        TextStyle s = *this;
        s.align = (s.align & Qt::AlignVertical_Mask) | (horizontal & Qt::AlignHorizontal_Mask);
        return s;
    }
};

} // namespace printing
