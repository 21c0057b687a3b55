#pragma once

#include "printing/Band.h"
#include "printing/BandPrint.h"
#include "printing/DataRecord.h"
#include "printing/DataTable.h"
#include "printing/Document.h"
#include "printing/Group.h"
#include "printing/PageSetup.h"
#include "printing/PrintContext.h"

#include <QHash>
#include <QImage>
#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace printing {

// A banded report (this header brings the whole engine): the page, the bands with their elements, and the data the
// layout loaded (one header row, the detail rows, named images). layout()
// turns it into pages; the pages are then painted on a printer or a PDF file,
// as often as wanted.
//
//     Report r;
//     r.setTitle("Účtenka č. 2024001");
//     r.header().set("cisloDokladu", "2024001");
//     r.detail().setColumns({"id", "popisUkonu", "celkem"});
//     r.detail().append({"1", "Technická prohlídka", "1 200,00 Kč"});
//     TextStyle body{.font = {.pointSize = 10}};
//     Band& d = r.band(BandKind::Detail).setHeight(5.7);
//     d.addField({1.0, 0.5, 8.0, 4.5}, "id", body.right());
//     d.addField({11.0, 0.5, 140.0, 4.5}, "popisUkonu", body.stretching());
//     Document doc = r.layout();
//     doc.writePdf("/tmp/uctenka.pdf");
class Report
{
public:
    Report();
    ~Report();
    Report(Report&&) noexcept;
    Report& operator=(Report&&) noexcept;

    const PageSetup& page() const { return m_page; }
    void setPage(const PageSetup& page) { m_page = page; }
    // The title of the print job and of the PDF document.
    const QString& title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }

    DataRecord& header() { return m_header; }
    const DataRecord& header() const { return m_header; }
    DataTable& detail() { return m_detail; }
    const DataTable& detail() const { return m_detail; }
    void setImage(const QString& name, const QImage& image) { m_images.insert(name, image); }
    QImage image(const QString& name) const { return m_images.value(name); }

    // The report's band of a kind (not GroupHeader, GroupFooter or Child:
    // those belong to groups and parents; asking for them throws
    // std::invalid_argument). A band without height or elements prints nothing.
    Band& band(BandKind kind);
    const Band& band(BandKind kind) const;

    // Adds a grouping level inside the ones added before.
    Group& addGroup(const QString& field);
    const std::vector<std::unique_ptr<Group>>& groups() const { return m_groups; }

    // Lays the report out into pages. Needs a QGuiApplication (fonts);
    // without one it throws std::logic_error.
    Document layout() const;

private:
    static constexpr int kReportBands = 7;
    static int bandIndex(BandKind kind);

    PageSetup m_page;
    QString m_title;
    DataRecord m_header;
    DataTable m_detail;
    QHash<QString, QImage> m_images;
    std::array<std::unique_ptr<Band>, kReportBands> m_bands;
    std::vector<std::unique_ptr<Group>> m_groups;
};

} // namespace printing
