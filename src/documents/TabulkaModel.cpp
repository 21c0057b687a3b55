/*
 * Table model that stores no rows: rowCount calls m_pocet every time, and each cell asks its
 * column's callbacks with the row index, so the window's data is read live. obnovit tells views
 * that this data changed.
 */
#include "documents/TabulkaModel.h"

namespace documents {

TabulkaModel::TabulkaModel(std::function<int()> pocet, std::vector<Sloupec> sloupce, QObject* parent)
    : QAbstractTableModel(parent)
    , m_pocet(std::move(pocet))
    , m_sloupce(std::move(sloupce))
{
}

void TabulkaModel::obnovit()
{
    // Nothing here changes; the empty reset makes attached views drop what they cached and ask for
    // the count and cells again.
    beginResetModel();
    endResetModel();
}

int TabulkaModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_pocet();
}

int TabulkaModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_sloupce.size());
}

QVariant TabulkaModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const Sloupec& s = m_sloupce[static_cast<size_t>(index.column())];
    // A tick column answers only CheckStateRole and ignores its text callback even when one is
    // set.
    if (s.zaskrtnuto) {
        if (role == Qt::CheckStateRole)
            return s.zaskrtnuto(index.row()) ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    // A column without a text callback shows empty cells.
    if (role == Qt::DisplayRole && s.text)
        return s.text(index.row());
    return {};
}

QVariant TabulkaModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount())
        return m_sloupce[static_cast<size_t>(section)].titulek;
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace documents
