/*
 * Paints one laid-out page through a QPainter, converting millimetres to device units with the
 * device's logical resolution at 25.4 mm per inch. Items paint in list order, so fills laid out
 * first stay under later text and shapes. Text is drawn line by line at the spacing fixed during
 * layout and is never wrapped again.
 */
#include "printing/PagePainter.h"

#include <QPaintDevice>
#include <QPainter>
#include <QStringView>

namespace printing {

PagePainter::PagePainter(QPainter& painter)
    : m_painter(painter)
{
    const QPaintDevice* device = painter.device();
    // 300 dpi, for example, gives about 11.81 device units per millimetre.
    m_scaleX = device->logicalDpiX() / 25.4;
    m_scaleY = device->logicalDpiY() / 25.4;
}

void PagePainter::paint(const Page& page)
{
    for (const DrawItem& item : page.items) {
        switch (item.kind) {
        case DrawItem::Kind::Fill:
            m_painter.fillRect(toDevice(item.rect), item.color);
            break;
        case DrawItem::Kind::Frame:
        case DrawItem::Kind::Line:
            paintShape(item);
            break;
        case DrawItem::Kind::Image:
            paintImage(item);
            break;
        case DrawItem::Kind::Text:
            paintText(item);
            break;
        }
    }
}

void PagePainter::paintShape(const DrawItem& item)
{
    // The width is scaled horizontally only. Solid lines get square caps so frame corners close;
    // other styles get flat caps.
    QPen pen(item.pen.color, item.pen.width * m_scaleX, item.pen.style,
             item.pen.style == Qt::SolidLine ? Qt::SquareCap : Qt::FlatCap, Qt::MiterJoin);
    m_painter.setPen(pen);
    if (item.kind == DrawItem::Kind::Line) {
        m_painter.drawLine(toDevice(item.rect.topLeft()), toDevice(item.rect.bottomRight()));
        return;
    }
    // An invalid colour means an unfilled frame; the brush is reset so later shapes aren't filled.
    m_painter.setBrush(item.color.isValid() ? QBrush(item.color) : QBrush(Qt::NoBrush));
    m_painter.drawRect(toDevice(item.rect));
    m_painter.setBrush(Qt::NoBrush);
}

void PagePainter::paintImage(const DrawItem& item)
{
    m_painter.drawImage(toDevice(item.rect), item.image);
}

void PagePainter::paintText(const DrawItem& item)
{
    if (item.clip) {
        m_painter.save();
        // Intersects with any clip already set, and restore() brings the previous state back.
        m_painter.setClipRect(toDevice(item.clipRect),
                              m_painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    }
    m_painter.setFont(item.font);
    m_painter.setPen(item.color);
    // Each line is top-aligned in its own slot because layout already placed the block vertically;
    // only the horizontal alignment is kept.
    const int flags = int(item.align & Qt::AlignHorizontal_Mask) | Qt::AlignTop | Qt::TextSingleLine
                      | Qt::TextDontClip;
    QRectF line(item.rect.x(), item.rect.y(), item.rect.width(), item.lineSpacing);
    for (QStringView text : QStringView(item.text).split(u'\n')) {
        m_painter.drawText(toDevice(line), flags, text.toString());
        line.translate(0, item.lineSpacing);
    }
    if (item.clip)
        m_painter.restore();
}

} // namespace printing
