#pragma once

#include "printing/Pen.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>

namespace printing {

// One positioned thing on a laid-out page. Coordinates are millimetres from
// the paper's top-left corner; painting scales them to the device.
struct DrawItem
{
    enum class Kind { Fill, Frame, Line, Image, Text };

    Kind kind = Kind::Text;
    QRectF rect; // Line: from the top-left to the bottom-right corner
    QColor color; // Fill: the colour; Frame: the fill (invalid: none); Text: the ink
    Pen pen;
    QImage image;

    // Text: the lines to draw (already broken), one below the other from the
    // top of rect, each aligned horizontally within rect.
    QString text; // lines separated by '\n'
    QFont font;
    Qt::Alignment align = Qt::AlignLeft;
    double lineSpacing = 0.0;
    bool clip = false; // cut at clipRect
    QRectF clipRect;
    bool pageNumber = false; // text is a format until the page count is known
};

} // namespace printing
