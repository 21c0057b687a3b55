/*
 * Builds one grouping level: its field name plus a header band, kept on the page with what follows
 * it, and a footer band.
 */
#include "printing/Group.h"

namespace printing {

Group::Group(const QString& field)
    : m_field(field)
    , m_header(BandKind::GroupHeader)
    , m_footer(BandKind::GroupFooter)
{
    m_header.setKeepWithNext();
}

} // namespace printing
