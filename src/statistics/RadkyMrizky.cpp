/*
 * Holds prepared rows for a read-only Qt table and answers the view's requests for text,
 * alignment, font and colours. A window replaces the whole content through nastavit, which resets
 * the model so attached views reload. The column count comes from the headings, not from the rows,
 * so a short row shows empty cells and extra cells are never displayed.
 */
#include "statistics/RadkyMrizky.h"

namespace statistics {

RadkyMrizky::RadkyMrizky(QStringList nadpisy, std::vector<Qt::Alignment> zarovnani, QObject* parent)
    : QAbstractTableModel(parent)
    , m_nadpisy(std::move(nadpisy))
    , m_zarovnani(std::move(zarovnani))
{
}

void RadkyMrizky::nastavitBarvy(const QColor& liche, const QColor& sude)
{
    m_liche = liche;
    m_sude = sude;
}

void RadkyMrizky::nastavit(std::vector<Radek> radky)
{
    beginResetModel();
    m_radky = std::move(radky);
    endResetModel();
}

QString RadkyMrizky::text(int row, int column) const
{
    const Radek& r = radek(row);
    // radek uses at(), so an out-of-range row throws std::out_of_range; a missing column gives an
    // empty string.
    return std::size_t(column) < r.bunky.size() ? r.bunky[std::size_t(column)].text : QString();
}

int RadkyMrizky::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_radky.size());
}

int RadkyMrizky::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_nadpisy.size());
}

QVariant RadkyMrizky::data(const QModelIndex& index, int role) const
{
    // The row is range-checked here before radek is called, so the view's requests never reach the
    // throwing at().
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Radek& r = radek(index.row());
    const std::size_t column = std::size_t(index.column());
    const Bunka* bunka = column < r.bunky.size() ? &r.bunky[column] : nullptr;
    switch (role) {
    case Qt::DisplayRole:
        return bunka ? bunka->text : QString();
    case Qt::TextAlignmentRole:
        // Missing alignment entries default to left, and every cell is centred vertically.
        return int((column < m_zarovnani.size() ? m_zarovnani[column] : Qt::Alignment(Qt::AlignLeft))
                   | Qt::AlignVCenter);
    case Qt::FontRole:
        if (bunka && bunka->tucne) {
            // Bold is built from the font given to nastavitPismo, so that font must be set before
            // rows are shown; otherwise a default QFont is used.
            QFont f = m_pismo;
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::ForegroundRole:
        return bunka && bunka->barva.isValid() ? QVariant(bunka->barva) : QVariant();
    case Qt::BackgroundRole:
        if (r.pozadi.isValid())
            return r.pozadi;
        // Rows 0, 2, 4 get m_liche and rows 1, 3, 5 get m_sude, since the first row counts as odd
        // for the user. A row's own background takes precedence.
        return index.row() % 2 == 0 ? m_liche : m_sude;
    default:
        return {};
    }
}

QVariant RadkyMrizky::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display headings come from the list; vertical headings and other roles go to
    // the base class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_nadpisy.size())
        return m_nadpisy[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace statistics
