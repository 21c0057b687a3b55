#pragma once

#include "printing/Page.h"

#include <QPointF>
#include <QRectF>

class QPainter;

namespace printing {

// Paints laid-out pages: millimetres become device units through the device's
// resolution, fonts are given in points and resolved by the device, so the
// result has true size on a printer, in a PDF and on a picture alike.
class PagePainter
{
public:
    explicit PagePainter(QPainter& painter);

    void paint(const Page& page);

private:
    QPointF toDevice(const QPointF& mm) const { return {mm.x() * m_scaleX, mm.y() * m_scaleY}; }
    QRectF toDevice(const QRectF& mm) const { return {toDevice(mm.topLeft()), toDevice(mm.bottomRight())}; }
    void paintText(const DrawItem& item);
    void paintShape(const DrawItem& item);
    void paintImage(const DrawItem& item);

    QPainter& m_painter;
    double m_scaleX = 1.0;
    double m_scaleY = 1.0;
};

} // namespace printing
