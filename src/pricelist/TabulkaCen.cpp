/*
 * Table model over the editor's CenyPolozky, with one row per price and four columns. Rows are
 * coloured by parity and by removal status. Views read everything through data(), including the
 * current-row roles that CurrentRowDelegate asks for.
 */
#include "pricelist/TabulkaCen.h"

#include "pricelist/CurrentRowDelegate.h"

namespace pricelist {

TabulkaCen::TabulkaCen(QObject* parent)
    : QAbstractTableModel(parent)
{
}

// An invalid colour makes data() return no value, so the view's own colour is used.
void TabulkaCen::nastavitBarvy(const QColor& lichy, const QColor& sudy, const QColor& vybrany)
{
    m_lichy = lichy;
    m_sudy = sudy;
    m_vybrany = vybrany;
}

int TabulkaCen::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_ceny.pocet();
}

int TabulkaCen::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : PocetSloupcu;
}

QVariant TabulkaCen::data(const QModelIndex& index, int role) const
{
    // Indexes at or beyond pocet() return nothing, so radky() is never indexed out of range.
    if (!index.isValid() || index.row() >= m_ceny.pocet())
        return {};
    const CenaPolozky& r = m_ceny.radky()[std::size_t(index.row())];
    const bool keSmazani = r.status == CenaPolozky::Status::KeSmazani;
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case Kategorie:
            return r.kategorie;
        // The amounts show the two decimals that are stored.
        case Cena:
            return r.castky.cenaBezDPH.rounded(2).toText();
        case DPH:
            return r.castky.dph.rounded(2).toText();
        case Celkem:
            return r.castky.cenaSDPH.rounded(2).toText();
        default:
            return {};
        }
    case Qt::TextAlignmentRole:
        // Amounts are right-aligned; the category column keeps the default alignment.
        return index.column() == Kategorie ? QVariant() : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::BackgroundRole: {
        if (keSmazani)
            return kKeSmazani;
        // Row 0 is the first row shown, so even indices take the odd-row colour.
        const QColor& barva = index.row() % 2 == 0 ? m_lichy : m_sudy;
        return barva.isValid() ? QVariant(barva) : QVariant();
    }
    case Qt::ForegroundRole:
        return keSmazani ? QVariant(QColor(Qt::white)) : QVariant();
    case CurrentRowDelegate::CurrentBackgroundRole:
        // A current row marked for removal stays red, so the mark stays visible while that row is
        // selected.
        return keSmazani ? kKeSmazani : (m_vybrany.isValid() ? QVariant(m_vybrany) : QVariant());
    case CurrentRowDelegate::CurrentForegroundRole:
        return keSmazani ? QColor(Qt::white) : QColor(Qt::black);
    default:
        return {};
    }
}

QVariant TabulkaCen::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Kategorie:
        return QStringLiteral("Kategorie");
    case Cena:
        return QStringLiteral("Cena");
    case DPH:
        return QStringLiteral("DPH");
    case Celkem:
        return QStringLiteral("Celkem");
    default:
        return {};
    }
}

} // namespace pricelist
