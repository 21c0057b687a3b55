#pragma once

#include <QColor>

namespace printing {

// The stroke of a frame or line. The width is in millimetres, so a line is
// equally thick on paper whatever the device's resolution.
struct Pen
{
    double width = 0.2;
    Qt::PenStyle style = Qt::SolidLine;
    QColor color = Qt::black;

    static Pen thick() { return Pen{0.6}; }
    static Pen dashed(double width = 0.2) { return Pen{width, Qt::DashLine}; }
};

} // namespace printing
