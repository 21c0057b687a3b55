/*
 * Owns a report's fixed bands, one per kind in kReportBandKinds, along with its grouping levels,
 * and hands layout() to LayoutEngine. Bands and groups are held by unique_ptr, so references
 * returned by band() and addGroup() stay valid as groups are added and when the Report is moved.
 */
#include "printing/Report.h"

#include "printing/LayoutEngine.h"

#include <QGuiApplication>

#include <stdexcept>

namespace printing {

namespace {

constexpr BandKind kReportBandKinds[] = {
    BandKind::PageHeader, BandKind::Title,      BandKind::ColumnHeader, BandKind::Detail,
    BandKind::Summary,    BandKind::PageFooter, BandKind::ReportEnd,
};

} // namespace

Report::Report()
{
    // Slot i holds the band of kReportBandKinds[i]; bandIndex relies on this same order.
    for (int i = 0; i < kReportBands; ++i)
        m_bands[i] = std::make_unique<Band>(kReportBandKinds[i]);
}

Report::~Report() = default;
Report::Report(Report&&) noexcept = default;
Report& Report::operator=(Report&&) noexcept = default;

int Report::bandIndex(BandKind kind)
{
    for (int i = 0; i < kReportBands; ++i) {
        if (kReportBandKinds[i] == kind)
            return i;
    }
    // Reached for any kind not listed in kReportBandKinds, such as group and child bands.
    throw std::invalid_argument("Report::band: group and child bands belong to their group or parent");
}

Band& Report::band(BandKind kind)
{
    return *m_bands[bandIndex(kind)];
}

const Band& Report::band(BandKind kind) const
{
    return *m_bands[bandIndex(kind)];
}

Group& Report::addGroup(const QString& field)
{
    m_groups.push_back(std::make_unique<Group>(field));
    return *m_groups.back();
}

Document Report::layout() const
{
    // Checked before building the engine, so a missing application fails with a clear error
    // instead of inside the font handling.
    if (!qGuiApp)
        throw std::logic_error("printing: laying out a report needs a QGuiApplication");
    return LayoutEngine(*this).run();
}

} // namespace printing
