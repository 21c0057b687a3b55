#pragma once

#include <QString>

#include <vector>

namespace printing {

class Report;

// Where the layout stands when a band is about to print: the current detail
// row, the page, the group position. Print conditions, hooks, computed texts
// and row colours read the data through it.
class PrintContext
{
public:
    explicit PrintContext(const Report& report) : m_report(report) {}

    const Report& report() const { return m_report; }

    // The current detail row: the row being printed in detail bands and group
    // headers, the group's last row in group footers, the next row to print in
    // page bands, the last row in the summary and report end; -1 without rows.
    int row() const { return m_row; }
    bool hasRow() const { return m_row >= 0; }
    // A field of the current row (empty without a row or column).
    QString field(const QString& name) const;
    // The field as a whole number, 0 when it is none.
    int integer(const QString& name) const { return field(name).toInt(); }
    // A field of the header row.
    QString header(const QString& name) const;

    // The page the band is laid out for, from 1. A band that no longer fits
    // moves on to the next page after its hooks ran; print page numbers with
    // page-number elements, which are filled in once all pages are known.
    int page() const { return m_page; }
    // The number of the current group at a grouping level, from 0, counted
    // within the enclosing group (the copy of a two-copy sheet: 0 and 1).
    int groupNumber(int level = 0) const;
    // The position of the current row in its innermost group (in the whole
    // table when the report has no groups), from 0.
    int rowInGroup() const { return m_rowInGroup; }
    bool isLastRow() const;

private:
    friend class LayoutEngine;

    const Report& m_report;
    int m_row = -1;
    int m_page = 0;
    int m_rowInGroup = 0;
    std::vector<int> m_groupNumbers;
};

} // namespace printing
