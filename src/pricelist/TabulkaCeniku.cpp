/*
 * Table model over a list of RadekCeniku for the browser grid. nastavit replaces the whole list,
 * and radek gives bounds-checked access that data() also uses.
 */
#include "pricelist/TabulkaCeniku.h"

#include "pricelist/CurrentRowDelegate.h"

namespace pricelist {

TabulkaCeniku::TabulkaCeniku(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void TabulkaCeniku::nastavit(std::vector<RadekCeniku> radky)
{
    // A full reset is needed because the whole row list is replaced and old indexes no longer
    // apply.
    beginResetModel();
    m_radky = std::move(radky);
    endResetModel();
}

void TabulkaCeniku::nastavitBarvy(const QColor& lichy, const QColor& sudy)
{
    m_lichy = lichy;
    m_sudy = sudy;
}

const RadekCeniku* TabulkaCeniku::radek(int row) const
{
    // Rows out of range, negative ones included, return nullptr instead of indexing the vector.
    if (row < 0 || row >= int(m_radky.size()))
        return nullptr;
    return &m_radky[std::size_t(row)];
}

int TabulkaCeniku::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_radky.size());
}

int TabulkaCeniku::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : PocetSloupcu;
}

QVariant TabulkaCeniku::data(const QModelIndex& index, int role) const
{
    const RadekCeniku* r = index.isValid() ? radek(index.row()) : nullptr;
    if (!r)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // Every column other than Popis shows the category.
        return index.column() == Popis ? r->popis : r->kategorie;
    case Qt::BackgroundRole: {
        if (!r->platne)
            return kNeplatny;
        // Row 0 is shown first, so even indices take the odd-row colour.
        const QColor& barva = index.row() % 2 == 0 ? m_lichy : m_sudy;
        return barva.isValid() ? QVariant(barva) : QVariant();
    }
    case CurrentRowDelegate::CurrentBackgroundRole:
        // Current valid rows turn yellow, and current retired rows stay salmon with white text.
        // There is no ForegroundRole case, so rows that are not current use the view's text
        // colour.
        return r->platne ? kVybrany : kNeplatny;
    case CurrentRowDelegate::CurrentForegroundRole:
        return r->platne ? QColor(Qt::black) : QColor(Qt::white);
    default:
        return {};
    }
}

QVariant TabulkaCeniku::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Popis:
        return QStringLiteral("Popis úkonu / služby");
    case Kategorie:
        return QStringLiteral("Kategorie ceníku");
    default:
        return {};
    }
}

} // namespace pricelist
