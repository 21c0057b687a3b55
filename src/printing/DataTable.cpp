/*
 * Stores a report's detail rows as one flat, row-major vector of texts, with a hash from column
 * name to index beside it. setColumns fixes the width and drops every cell. append pads each row
 * to that width, so every row takes exactly columnCount cells and row r, column c sits at r *
 * width + c.
 */
#include "printing/DataTable.h"

#include <stdexcept>

namespace printing {

void DataTable::setColumns(const QStringList& columns)
{
    m_columns = columns;
    m_index.clear();
    for (int i = 0; i < int(columns.size()); ++i)
        m_index.insert(columns[i], i);
    m_cells.clear();
}

int DataTable::rowCount() const
{
    // Without columns there are no rows, which also keeps the division off zero.
    return m_columns.isEmpty() ? 0 : int(m_cells.size() / m_columns.size());
}

void DataTable::reserve(int rows)
{
    m_cells.reserve(std::size_t(rows) * m_columns.size());
}

int DataTable::append(std::initializer_list<QString> values)
{
    return appendValues(values.begin(), values.size());
}

int DataTable::append(const QStringList& values)
{
    return appendValues(values.constData(), std::size_t(values.size()));
}

int DataTable::appendValues(const QString* values, std::size_t count)
{
    const std::size_t width = std::size_t(m_columns.size());
    if (count > width)
        throw std::invalid_argument("DataTable::append: more values than columns");
    const int row = rowCount();
    // A short row is padded with empty texts. With three columns, append({"a"}) adds "a" and then
    // two empty cells, which keeps the cell count a multiple of the width.
    m_cells.insert(m_cells.end(), values, values + count);
    m_cells.resize(m_cells.size() + (width - count));
    return row;
}

void DataTable::set(int row, int column, const QString& value)
{
    if (column < 0 || column >= columnCount())
        throw std::invalid_argument("DataTable::set: no such column");
    // at() throws std::out_of_range for a row past the end.
    m_cells.at(std::size_t(row) * m_columns.size() + column) = value;
}

void DataTable::set(int row, const QString& name, const QString& value)
{
    set(row, requireColumn(name), value);
}

const QString& DataTable::text(int row, int column) const
{
    return m_cells.at(std::size_t(row) * m_columns.size() + column);
}

QString DataTable::text(int row, const QString& name) const
{
    const int c = column(name);
    return c < 0 ? QString() : text(row, c);
}

int DataTable::requireColumn(const QString& name) const
{
    const int c = column(name);
    if (c < 0)
        throw std::invalid_argument("DataTable: no column " + name.toStdString());
    return c;
}

} // namespace printing
