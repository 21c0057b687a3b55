#pragma once

#include "printing/Band.h"

#include <QString>

namespace printing {

// A grouping level over the detail rows: a new group starts whenever the
// value of the field changes from one row to the next (rows must come sorted).
// Its header prints before the group's first row, its footer after its last.
class Group
{
public:
    explicit Group(const QString& field);
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

    const QString& field() const { return m_field; }
    Band& header() { return m_header; }
    Band& footer() { return m_footer; }
    const Band& header() const { return m_header; }
    const Band& footer() const { return m_footer; }

private:
    QString m_field;
    Band m_header;
    Band m_footer;
};

} // namespace printing
