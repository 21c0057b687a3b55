/*
 * Presents the loaded user rows to a Qt view as a flat table with one column per Sloupec value.
 * nastavit replaces the whole row set, together with the moment used to judge inactivity, by
 * resetting the model; nastavitBarvy only repaints the backgrounds. data maps each column to a
 * field of the row, turns dates into display text, shows the lock state as a check box and greys
 * inactive users. sloupecDatabaze maps the same column numbers to User_ column names for ordering,
 * so its array must follow the enum order.
 */
#include "admin/ModelUzivatelu.h"

#include "common/Formats.h"

namespace admin {

namespace {

QString datumCas(const QDateTime& kdy)
{
    // An invalid (null) date gives an empty cell, not a formatted default value.
    if (!kdy.isValid())
        return QString();
    return common::formatDate(kdy.date()) + QLatin1Char(' ') + common::formatTime(kdy.time());
}

QString jenDatum(const QDateTime& kdy)
{
    return kdy.isValid() ? common::formatDate(kdy.date()) : QString();
}

} // namespace

ModelUzivatelu::ModelUzivatelu(QObject* parent)
    : QAbstractTableModel(parent)
{
}

// The rows are taken by value and moved in. ted is stored so that the greying in data() compares
// against one fixed moment rather than the clock at each repaint.
void ModelUzivatelu::nastavit(std::vector<UzivatelRadek> radky, const QDateTime& ted)
{
    beginResetModel();
    m_radky = std::move(radky);
    m_ted = ted;
    endResetModel();
}

void ModelUzivatelu::nastavitBarvy(const QColor& lichy, const QColor& sudy)
{
    m_lichy = lichy;
    m_sudy = sudy;
    // With no rows, index(0, 0) would be invalid, so no signal is sent. Otherwise one signal
    // covers the whole table and names only the background role.
    if (!m_radky.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

const UzivatelRadek* ModelUzivatelu::radek(int row) const
{
    // Null for any row outside 0..rowCount()-1. data() relies on this to reject indexes that no
    // longer fit the current rows.
    if (row < 0 || row >= static_cast<int>(m_radky.size()))
        return nullptr;
    return &m_radky[static_cast<size_t>(row)];
}

QString ModelUzivatelu::sloupecDatabaze(int column)
{
    // The order must match Sloupec. For example, entry 9 is birthYear because RokNarozeni is the
    // tenth enumerator.
    static const char* const sloupce[PocetSloupcu]
        = {"id",           "lastname",   "firstname",       "username",       "email",          "lastLogon",
           "locked",       "validFrom",  "validTo",         "birthYear",      "osvedceniCislo", "osvedceniSTK",
           "osvedceniADR", "osvedceniK", "osvedceniBenzin", "osvedceniNafta", "osvedceniPlyn"};
    // A negative column such as -1, or one at or past PocetSloupcu, yields an empty name.
    if (column < 0 || column >= PocetSloupcu)
        return QString();
    return QString::fromLatin1(sloupce[column]);
}

int ModelUzivatelu::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invisible root has rows and columns.
    return parent.isValid() ? 0 : static_cast<int>(m_radky.size());
}

int ModelUzivatelu::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : PocetSloupcu;
}

QVariant ModelUzivatelu::data(const QModelIndex& index, int role) const
{
    const UzivatelRadek* r = index.isValid() ? radek(index.row()) : nullptr;
    if (!r)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case Id:
            return r->id;
        case Prijmeni:
            return r->prijmeni;
        case Jmeno:
            return r->jmeno;
        case UzivatelskeJmeno:
            return r->uzivatelskeJmeno;
        case Email:
            return r->email;
        case PosledniPrihlaseni:
            return datumCas(r->posledniPrihlaseni);
        // The lock state is shown only through CheckStateRole, so this cell has no text.
        case Blokovan:
            return QVariant();
        case PlatnostOd:
            return jenDatum(r->platnostOd);
        case PlatnostDo:
            return jenDatum(r->platnostDo);
        case RokNarozeni:
            // A birth year of 0 means none and leaves the cell blank.
            return r->rokNarozeni == 0 ? QVariant() : QVariant(r->rokNarozeni);
        case OsvedceniCislo:
            return r->osvedceniCislo;
        case OsvedceniSTK:
            return r->osvedceniSTK;
        case OsvedceniADR:
            return r->osvedceniADR;
        case OsvedceniK:
            return r->osvedceniK;
        case OsvedceniBenzin:
            return r->osvedceniBenzin;
        case OsvedceniNafta:
            return r->osvedceniNafta;
        case OsvedceniPlyn:
            return r->osvedceniPlyn;
        default:
            return QVariant();
        }
    case Qt::CheckStateRole:
        if (index.column() == Blokovan)
            return r->blokovan ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    case Qt::ForegroundRole:
        // neaktivni is judged against m_ted, the moment last passed to nastavit.
        if (r->neaktivni(m_ted))
            return QColor(Qt::gray);
        return QVariant();
    case Qt::BackgroundRole: {
        // Row 0 takes m_lichy and row 1 takes m_sudy, because rows counted from one make the first
        // row odd. A colour never set (invalid) leaves the view's own background.
        const QColor& barva = index.row() % 2 == 0 ? m_lichy : m_sudy;
        return barva.isValid() ? QVariant(barva) : QVariant();
    }
    case Qt::TextAlignmentRole:
        // Only the two numeric columns are right-aligned; the others keep the view's default
        // alignment.
        if (index.column() == Id || index.column() == RokNarozeni)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant ModelUzivatelu::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and roles other than display fall back to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Id:
        return QStringLiteral("ID");
    case Prijmeni:
        return QStringLiteral("Příjmení");
    case Jmeno:
        return QStringLiteral("Jméno");
    case UzivatelskeJmeno:
        return QStringLiteral("Uživatelské jméno");
    case Email:
        return QStringLiteral("Email");
    case PosledniPrihlaseni:
        return QStringLiteral("Poslední přihlášení");
    case Blokovan:
        return QStringLiteral("Blokován");
    case PlatnostOd:
        return QStringLiteral("Platnost od");
    case PlatnostDo:
        return QStringLiteral("Platnost do");
    case RokNarozeni:
        return QStringLiteral("Rok narození");
    case OsvedceniCislo:
        return QStringLiteral("Osvědčení");
    case OsvedceniSTK:
        return QStringLiteral("Osvědčení STK");
    case OsvedceniADR:
        return QStringLiteral("Osvědčení ADR");
    case OsvedceniK:
        return QStringLiteral("Osvědčení K");
    case OsvedceniBenzin:
        return QStringLiteral("Osvědčení benzín");
    case OsvedceniNafta:
        return QStringLiteral("Osvědčení nafta");
    case OsvedceniPlyn:
        return QStringLiteral("Osvědčení plyn");
    default:
        return QVariant();
    }
}

} // namespace admin
