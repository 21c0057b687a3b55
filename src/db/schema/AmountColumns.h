#pragma once

#include "common/Money.h"

#include <QString>

namespace db {
class Query;
}

namespace db::schema {

// The one writer of stored amounts. Every amount of the receipts tables is
// kept twice, as text ("1234,50") and in the numeric column of the same name
// followed by "Float"; both are bound here from the same value rounded to
// two decimals, so the pair can never disagree.
class AmountColumns
{
public:
    // "celkem" -> "celkemFloat"
    static QString numericColumn(const QString& column);
    // "celkem=:celkem, celkemFloat=:celkemFloat", for an UPDATE.
    static QString assignment(const QString& column);
    // "celkem, celkemFloat" and ":celkem, :celkemFloat", for an INSERT.
    static QString columns(const QString& column);
    static QString parameters(const QString& column);
    // Binds both parameters of the pair; the parameters carry the column names.
    static void bind(db::Query& query, const QString& column, common::Money amount);
};

} // namespace db::schema
