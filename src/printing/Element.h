#pragma once

#include "printing/Pen.h"
#include "printing/TextStyle.h"

#include <QImage>
#include <QRectF>
#include <QString>

#include <functional>

namespace printing {

class PrintContext;

enum class ElementKind {
    Label,       // text: the fixed text
    Field,       // text: the name of a detail-row field
    HeaderField, // text: the name of a header field
    Computed,    // compute(context) gives the text
    PageNumber,  // text: a format in which %1 stands for the page and %2 for the page count
    Frame,       // a rectangle: pen, optional fill
    Line,        // from rect's top-left to its bottom-right corner (zero width: vertical, zero height: horizontal)
    Image,       // image, or the report image named by text; scaled into the box keeping its aspect
};

// One thing a band prints. Positions and sizes are millimetres from the top-left
// corner of the band (inside the page margins). Bands create elements with their
// add… functions; hooks change the copies of them that one print uses.
struct Element
{
    ElementKind kind = ElementKind::Label;
    QString name; // for hooks: BandPrint::element(name)
    QRectF rect;
    QString text;
    std::function<QString(const PrintContext&)> compute;
    TextStyle style; // texts; for images only the alignment counts
    Pen pen;
    QColor fill;
    QImage image;
    bool visible = true;
    // The element's height follows the band when a stretching text makes the
    // band taller (column separators, side lines of a frame).
    bool growWithBand = false;

    bool isText() const { return kind <= ElementKind::PageNumber; }
};

} // namespace printing
