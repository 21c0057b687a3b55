#include "documents/StrankovanyDotaz.h"

namespace documents {

StrankovanyDotaz::StrankovanyDotaz(db::Connection& connection)
    : m_dotaz(std::make_unique<db::Query>(connection))
{
}

void StrankovanyDotaz::otevrit()
{
    m_dotaz->open();
    m_pocet = m_dotaz->eof() ? 0 : m_dotaz->field(QStringLiteral("pocet")).asInt();
}

void StrankovanyDotaz::zavrit()
{
    m_dotaz->close();
    m_pocet = 0;
}

} // namespace documents
