/*
 * Builds a request's data part as one string of FS-separated fields, with the type first.
 */
#include "termlink/CBaseTrans.h"

#include "termlink/Frame.h"

namespace termlink {

CBaseTrans::CBaseTrans(std::string_view type)
{
    addField('T', type);
}

void CBaseTrans::addField(char letter, std::string_view value)
{
    // The 2 counts FS and letter: at 500 bytes a 10-character value fits exactly, an 11-character
    // one is dropped.
    if (m_data.size() + 2 + value.size() > kMaxData)
        return;
    m_data += frame::kFs;
    m_data += letter;
    m_data += value;
}

} // namespace termlink
