/*
 * Turns a laid-out list of pages into output. One QPainter runs over a paged device for printing
 * and PDF, or over an image for a single page, and PagePainter does the drawing in every case. The
 * page setup supplies the paper and orientation for each device.
 */
#include "printing/Document.h"

#include "printing/PagePainter.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <cmath>

namespace printing {

void Document::addWarning(const QString& warning)
{
    // A warning that repeats while laying out is kept once.
    if (!m_warnings.contains(warning))
        m_warnings << warning;
}

void Document::paintPage(QPainter& painter, int index) const
{
    PagePainter(painter).paint(m_pages.at(index));
}

bool Document::paintAll(QPagedPaintDevice& device) const
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    PagePainter pagePainter(painter);
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        // A new page goes only between pages, as the device already starts on the first.
        if (i > 0)
            device.newPage();
        pagePainter.paint(m_pages[i]);
    }
    return painter.end();
}

bool Document::print(QPrinter& printer) const
{
    printer.setDocName(m_title);
    // Full-page mode puts the origin at the paper's corner, which the millimetre coordinates
    // assume.
    printer.setFullPage(true);
    printer.setPageLayout(m_page.pageLayout());
    return paintAll(printer);
}

bool Document::writePdf(const QString& path) const
{
    QPdfWriter writer(path);
    return writePdf(writer);
}

bool Document::writePdf(QIODevice& device) const
{
    QPdfWriter writer(&device);
    return writePdf(writer);
}

bool Document::writePdf(QPdfWriter& writer) const
{
    writer.setTitle(m_title);
    writer.setCreator(QStringLiteral("Orvix-Účtenky"));
    writer.setResolution(1200);
    writer.setPageLayout(m_page.pageLayout());
    return paintAll(writer);
}

QImage Document::renderPage(int index, double dpi) const
{
    const QSizeF paper = m_page.paperSize();
    // For A4 at 300 dpi: 300 / 25.4 ≈ 11.81 px per mm, giving 2480 × 3508 pixels and 11811 dots
    // per metre.
    const double pxPerMm = dpi / 25.4;
    QImage image(int(std::lround(paper.width() * pxPerMm)), int(std::lround(paper.height() * pxPerMm)),
                 QImage::Format_ARGB32_Premultiplied);
    const int dotsPerMeter = int(std::lround(pxPerMm * 1000.0));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    paintPage(painter, index);
    return image;
}

} // namespace printing
