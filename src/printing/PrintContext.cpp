/*
 * Answers band conditions and hooks about the current row, the header row, the group number and
 * the last row, reading the report at the position LayoutEngine sets.
 */
#include "printing/PrintContext.h"

#include "printing/Report.h"

namespace printing {

QString PrintContext::field(const QString& name) const
{
    return m_row < 0 ? QString() : m_report.detail().text(m_row, name);
}

QString PrintContext::header(const QString& name) const
{
    return m_report.header().value(name);
}

int PrintContext::groupNumber(int level) const
{
    // An out-of-range level gives 0.
    return level >= 0 && level < int(m_groupNumbers.size()) ? m_groupNumbers[level] : 0;
}

bool PrintContext::isLastRow() const
{
    // Without a row (-1), nothing counts as the last row.
    return m_row >= 0 && m_row == m_report.detail().rowCount() - 1;
}

} // namespace printing
