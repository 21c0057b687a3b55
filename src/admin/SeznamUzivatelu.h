#pragma once

#include "admin/FiltrUzivatelu.h"
#include "admin/UzivatelRadek.h"

#include <QStringList>

#include <vector>

namespace db {
class Firebird;
}

namespace admin {

// The query of the user list.
class SeznamUzivatelu
{
public:
    static constexpr int kMaxDelkaHledani = 30;

    explicit SeznamUzivatelu(db::Firebird& firebird);

    // The columns that the list may be sorted by.
    static const QStringList& sloupceRazeni();

    // A search text as the LIKE pattern of the list: cut to 30 characters,
    // upper case, with %, _ and \ escaped, inside %...% (db::LikePattern).
    static QString vzorHledani(const QString& text);

    // Throws db::Error.
    std::vector<UzivatelRadek> nacist(const FiltrUzivatelu& filtr);

private:
    db::Firebird& m_firebird;
};

} // namespace admin
