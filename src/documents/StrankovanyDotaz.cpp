/*
 * Opens, closes and sorts the paged statement; the count is kept in m_pocet so pocet() stays valid
 * while pages are fetched.
 */
#include "documents/StrankovanyDotaz.h"

namespace documents {

StrankovanyDotaz::StrankovanyDotaz(db::Connection& connection)
    : m_dotaz(std::make_unique<db::Query>(connection))
{
}

void StrankovanyDotaz::otevrit()
{
    m_dotaz->open();
    // An empty result has no row to read pocet from, so the count is 0.
    m_pocet = m_dotaz->eof() ? 0 : m_dotaz->field(QStringLiteral("pocet")).asInt();
}

void StrankovanyDotaz::otevrit(int pocet)
{
    m_dotaz->open();
    m_pocet = pocet;
}

void StrankovanyDotaz::zavrit()
{
    m_dotaz->close();
    m_pocet = 0;
}

QString StrankovanyDotaz::razeni(const QStringList& sloupce, const QString& zvoleny, bool sestupne,
                                 const QString& prefix)
{
    // The list must not be empty; a match returns the list's own spelling, and if names repeat,
    // the last match wins.
    QString sloupec = sloupce.first();
    for (const QString& s : sloupce) {
        if (s.compare(zvoleny, Qt::CaseInsensitive) == 0)
            sloupec = s;
    }
    return QStringLiteral("ORDER BY ") + prefix + sloupec + (sestupne ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
}

} // namespace documents
