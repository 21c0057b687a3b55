#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <vector>

namespace printing {

// The detail rows of a report: fixed named columns, one text per column and
// row, kept in one flat vector. Bands read it by column name.
class DataTable
{
public:
    DataTable() = default;
    explicit DataTable(const QStringList& columns) { setColumns(columns); }

    // Sets the columns and drops every row.
    void setColumns(const QStringList& columns);
    const QStringList& columns() const { return m_columns; }
    int columnCount() const { return int(m_columns.size()); }
    // The index of a column, -1 when there is none of that name.
    int column(const QString& name) const { return m_index.value(name, -1); }

    int rowCount() const;
    void reserve(int rows);
    void clear() { m_cells.clear(); }

    // Appends a row and returns its index. Values are given in column order;
    // missing ones stay empty, more values than columns throw std::invalid_argument.
    int append(std::initializer_list<QString> values);
    int append(const QStringList& values);
    // Sets one value; an unknown column name throws std::invalid_argument.
    void set(int row, int column, const QString& value);
    void set(int row, const QString& name, const QString& value);

    const QString& text(int row, int column) const;
    // Empty for an unknown column.
    QString text(int row, const QString& name) const;
    // The value as a whole number, 0 when it is none.
    int integer(int row, const QString& name) const { return text(row, name).toInt(); }

private:
    int appendValues(const QString* values, std::size_t count);
    int requireColumn(const QString& name) const;

    QStringList m_columns;
    QHash<QString, int> m_index;
    std::vector<QString> m_cells;
};

} // namespace printing
