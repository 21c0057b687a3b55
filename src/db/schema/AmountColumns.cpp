/*
 * Builds the SQL fragments and parameter bindings for an amount kept as a text column plus its
 * numeric twin, whose name is the column with Float appended.
 */
#include "db/schema/AmountColumns.h"

#include "db/Query.h"

#include <QVariant>

namespace db::schema {

QString AmountColumns::numericColumn(const QString& column)
{
    return column + QStringLiteral("Float");
}

QString AmountColumns::assignment(const QString& column)
{
    const QString numeric = numericColumn(column);
    // For x this gives x=:x, xFloat=:xFloat, each name used both as column and as parameter.
    return QStringLiteral("%1=:%1, %2=:%2").arg(column, numeric);
}

QString AmountColumns::columns(const QString& column)
{
    return QStringLiteral("%1, %2").arg(column, numericColumn(column));
}

QString AmountColumns::parameters(const QString& column)
{
    return QStringLiteral(":%1, :%2").arg(column, numericColumn(column));
}

void AmountColumns::bind(db::Query& query, const QString& column, common::Money amount)
{
    const common::Money stored = amount.rounded(2);
    query.setParam(column, stored.toText());
    query.setParam(numericColumn(column), QVariant::fromValue(stored));
}

} // namespace db::schema
