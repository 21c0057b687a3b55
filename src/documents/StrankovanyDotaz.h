#pragma once

#include "db/Query.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace db {
class Connection;
}

namespace documents {

// A list query read page by page. The statement counts its whole result in
// a column "pocet" (COUNT(*) OVER ()), or the caller counts it beforehand, so
// the number of rows is known with the first page; the cursor then stays open
// in its own read-only transaction and each page continues where the last one
// ended.
class StrankovanyDotaz
{
public:
    explicit StrankovanyDotaz(db::Connection& connection);

    // The statement to prepare and bind before otevrit().
    db::Query& dotaz() { return *m_dotaz; }

    // Opens the cursor and takes the count; throws db::Error.
    void otevrit();
    // Opens the cursor of a statement without the count column, whose rows
    // the caller counted itself (a window count would make the server read
    // and sort the whole result before the first row); throws db::Error.
    void otevrit(int pocet);
    void zavrit();

    int pocet() const { return m_pocet; }
    bool konec() const { return m_dotaz->eof(); }

    // "ORDER BY " + prefix + the column of sloupce named zvoleny (compared
    // without case; else the first) + " ASC" or " DESC". The order never
    // takes a name from outside the list.
    static QString razeni(const QStringList& sloupce, const QString& zvoleny, bool sestupne,
                          const QString& prefix = QString());

    // Up to n further rows, each made by radek from the current row.
    template <typename Radek, typename Cteni>
    std::vector<Radek> nacist(int n, Cteni radek);

private:
    std::unique_ptr<db::Query> m_dotaz;
    int m_pocet = 0;
};

template <typename Radek, typename Cteni>
std::vector<Radek> StrankovanyDotaz::nacist(int n, Cteni radek)
{
    std::vector<Radek> radky;
    for (; n > 0 && !m_dotaz->eof(); --n, m_dotaz->next())
        radky.push_back(radek(*m_dotaz));
    return radky;
}

} // namespace documents
