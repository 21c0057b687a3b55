#include "printing/SpolecneTisku.h"

#include <QPainter>

namespace printing {

QColor barvaNastaveni(std::uint32_t barva)
{
    return QColor(int(barva & 0xFF), int((barva >> 8) & 0xFF), int((barva >> 16) & 0xFF));
}

QImage obrazekNuzek()
{
    QImage image(200, 140, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 10, Qt::SolidLine, Qt::RoundCap));
    // Two finger rings on the left, the blades crossing towards the right.
    painter.drawEllipse(QRectF(10, 12, 52, 42));
    painter.drawEllipse(QRectF(10, 86, 52, 42));
    painter.drawLine(QPointF(58, 46), QPointF(192, 100));
    painter.drawLine(QPointF(58, 94), QPointF(192, 40));
    return image;
}

} // namespace printing
