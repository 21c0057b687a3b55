#pragma once

#include "printing/Page.h"
#include "printing/PageSetup.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

class QIODevice;
class QPagedPaintDevice;
class QPainter;
class QPdfWriter;
class QPrinter;

namespace printing {

// A laid-out report: its pages, ready to be painted at true millimetre scale
// on any device. The page count is known without printing anything.
class Document
{
public:
    Document() = default;
    Document(const PageSetup& page, const QString& title) : m_page(page), m_title(title) {}

    const PageSetup& page() const { return m_page; }
    const QString& title() const { return m_title; }
    int pageCount() const { return int(m_pages.size()); }
    const std::vector<Page>& pages() const { return m_pages; }
    std::vector<Page>& pages() { return m_pages; }

    // Mistakes of the layout found while laying out (an unknown field name).
    const QStringList& warnings() const { return m_warnings; }
    void addWarning(const QString& warning);

    // Paints one page; the painter's device is taken to be the paper (origin at
    // its top-left corner, scale from the device's resolution).
    void paintPage(QPainter& painter, int index) const;

    // Prints every page as one job titled with the report title, on the paper
    // and orientation of the page setup. false when the printer did not start.
    bool print(QPrinter& printer) const;
    // Writes every page to a PDF file titled with the report title.
    bool writePdf(const QString& path) const;
    // The same into an open device (a file created exclusively, say).
    bool writePdf(QIODevice& device) const;
    // One page as a picture (white paper) at the given resolution.
    QImage renderPage(int index, double dpi) const;

private:
    bool paintAll(QPagedPaintDevice& device) const;
    bool writePdf(QPdfWriter& writer) const;

    PageSetup m_page;
    QString m_title;
    std::vector<Page> m_pages;
    QStringList m_warnings;
};

} // namespace printing
