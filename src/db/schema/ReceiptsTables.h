#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace db::schema {

// The receipts tables in their final column order, each column with the
// receipts version whose step adds it. Table definitions of a step and the
// positions of added columns are derived from it, so every database ends
// with the same order however many steps it went through.
class ReceiptsTables
{
public:
    struct Column
    {
        QString name;
        QString type;      // type, default and collation as written in DDL
        int since = 1;     // receipts version that has the column
    };
    struct Table
    {
        QString name;
        std::vector<Column> columns;
    };

    static const std::vector<Table>& tables();
    static const Table& table(const QString& name);
    // The column list of CREATE TABLE as the table stands at a version,
    // with its primary key.
    static QString createDdl(const QString& table, int version);
    // The type DDL of a column.
    static QString type(const QString& table, const QString& column);
    // Position (from 1) of a column among the columns the table has at a version.
    static int position(const QString& table, const QString& column, int version);

    // The columns that the receipts steps add at the end of a station table
    // that the station steps extend too (JOBS, USER_), in their order. A
    // database upgraded at the current station version has them last; a
    // station column added after them goes before them, so every station ends
    // with the same order whichever versions it started from.
    static QStringList stationTableTail(const QString& table);
};

} // namespace db::schema
