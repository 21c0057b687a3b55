/*
 * Base table model: headings fix the columns, while rows and cell texts come from the derived
 * class through rowCount and text(). Row backgrounds alternate between the two colours from
 * nastavitBarvy.
 */
#include "documents/StrankovanyModel.h"

namespace documents {

StrankovanyModel::StrankovanyModel(QStringList nadpisy, QStringList pole, QObject* parent)
    : QAbstractTableModel(parent)
    , m_nadpisy(std::move(nadpisy))
    , m_pole(std::move(pole))
{
}

void StrankovanyModel::nastavitBarvy(const QColor& lichy, const QColor& sudy)
{
    m_lichy = lichy;
    m_sudy = sudy;
}

int StrankovanyModel::sloupecPole(const QString& pole) const
{
    // Gives -1 when the field is not the field of any column.
    return int(m_pole.indexOf(pole));
}

int StrankovanyModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_nadpisy.size());
}

QVariant StrankovanyModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return text(index.row(), index.column());
    case Qt::BackgroundRole: {
        // Rows 0, 2, 4… take m_lichy; a colour never set is invalid and leaves the view's own
        // background.
        const QColor& barva = index.row() % 2 == 0 ? m_lichy : m_sudy;
        return barva.isValid() ? QVariant(barva) : QVariant();
    }
    default:
        return QVariant();
    }
}

QVariant StrankovanyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_nadpisy.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace documents
