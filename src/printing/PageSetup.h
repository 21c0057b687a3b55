#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace printing {

// The paper of a report: its size as it lies (landscape already turned) and
// the margins, all in millimetres. Bands are laid out inside the margins; the
// engine places everything itself, so the device gets a layout without margins.
class PageSetup
{
public:
    // A4 portrait with 10 mm margins.
    PageSetup();

    static PageSetup a4(QPageLayout::Orientation orientation = QPageLayout::Portrait, double margin = 10.0);
    // A page of any size (a till roll: its width and the length of one page).
    static PageSetup custom(const QSizeF& sizeMm, const QMarginsF& marginsMm, const QString& name = {});
    // The receipt printers' rolls: 58 mm rolls print 48 mm wide, 80 mm rolls 80 mm; 297 mm per page.
    static PageSetup tillRoll58();
    static PageSetup tillRoll80();

    QSizeF paperSize() const;
    QMarginsF margins() const { return m_margins; }
    void setMargins(const QMarginsF& marginsMm) { m_margins = marginsMm; }
    QPageLayout::Orientation orientation() const { return m_orientation; }
    void setOrientation(QPageLayout::Orientation orientation) { m_orientation = orientation; }
    // The area inside the margins, in millimetres from the paper's top-left corner.
    QRectF contentRect() const;

    QPageLayout pageLayout() const;

private:
    QPageSize m_size;
    QSizeF m_sizeMm; // portrait size as asked for, before turning
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    QMarginsF m_margins;
};

} // namespace printing
