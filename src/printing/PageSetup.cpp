/*
 * Holds the paper size, orientation and margins in millimetres. paperSize() and contentRect() turn
 * the size for landscape. pageLayout() gives the device the page size and orientation with zero
 * margins, since the margins are applied by the engine's content rectangle.
 */
#include "printing/PageSetup.h"

namespace printing {

PageSetup::PageSetup()
    : m_size(QPageSize::A4)
    , m_sizeMm(210.0, 297.0)
    , m_margins(10.0, 10.0, 10.0, 10.0)
{
}

PageSetup PageSetup::a4(QPageLayout::Orientation orientation, double margin)
{
    PageSetup p;
    p.m_orientation = orientation;
    p.m_margins = QMarginsF(margin, margin, margin, margin);
    return p;
}

PageSetup PageSetup::custom(const QSizeF& sizeMm, const QMarginsF& marginsMm, const QString& name)
{
    PageSetup p;
    // ExactMatch keeps the given size instead of snapping it to a nearby standard size.
    p.m_size = QPageSize(sizeMm, QPageSize::Millimeter, name, QPageSize::ExactMatch);
    p.m_sizeMm = sizeMm;
    p.m_margins = marginsMm;
    return p;
}

PageSetup PageSetup::tillRoll58()
{
    return custom(QSizeF(48.0, 297.0), QMarginsF(0.1, 2.0, 0.1, 2.0), QStringLiteral("Till roll 58 mm"));
}

PageSetup PageSetup::tillRoll80()
{
    return custom(QSizeF(80.0, 297.0), QMarginsF(4.0, 2.0, 4.0, 1.0), QStringLiteral("Till roll 80 mm"));
}

QSizeF PageSetup::paperSize() const
{
    // Landscape swaps the sides: A4 becomes 297×210.
    return m_orientation == QPageLayout::Landscape ? m_sizeMm.transposed() : m_sizeMm;
}

QRectF PageSetup::contentRect() const
{
    // A4 portrait with 10 mm margins gives a rectangle at (10,10) sized 190×277.
    return QRectF(QPointF(0, 0), paperSize()).marginsRemoved(m_margins);
}

QPageLayout PageSetup::pageLayout() const
{
    return QPageLayout(m_size, m_orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

} // namespace printing
