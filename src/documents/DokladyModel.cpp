/*
 * Shows the issued-documents register through the StrankovanyModelRadku base. text() turns each
 * column of a DokladRadek into its cell text, and data() adds the row background, blue or bold
 * type and right alignment for some columns, leaving every other role to the base. headerData()
 * marks the sorted heading with an arrow. The arrow and the payment colours follow only what
 * setRazeni and setKontrolaPlateb last stored.
 */
#include "documents/DokladyModel.h"

#include <QFont>

namespace documents {

namespace {

// An invalid date gives an empty cell; a valid one prints day and month without leading zeros.
QString datum(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("d.M.yyyy")) : QString();
}

} // namespace

DokladyModel::DokladyModel(VydaneDoklady& seznam, QObject* parent)
    : StrankovanyModelRadku(seznam, VydaneDoklady::nadpisy(), VydaneDoklady::sloupce(), parent)
{
}

void DokladyModel::setRazeni(int sloupec, bool sestupne)
{
    m_sloupecRazeni = sloupec;
    m_sestupne = sestupne;
    // All headings are refreshed because the arrow leaves the old sort column as well as reaching
    // the new one.
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

QString DokladyModel::text(int row, int column) const
{
    const DokladRadek& r = *radek(row);
    switch (column) {
    case 0:
        return datum(r.datum);
    case 1:
        return r.doklad;
    case 2:
        return r.regZnacka;
    case 3:
        return r.zakaznik;
    case 4:
        return r.ico;
    case 5:
        return r.city;
    case 6:
        return r.celkem;
    case 7:
        return r.operatorName;
    case 8:
        return r.platba;
    case 9:
        return datum(r.faVystavena);
    case 10:
        return datum(r.faDatumPlneni);
    case 11:
        return datum(r.faSplatna);
    // Column 12 and any higher column fall here and show the payment date.
    default:
        return datum(r.faUhrazena);
    }
}

// The checks run in order, so a cancelled basis shows the cancelled colour. Payment colours apply
// only while m_kontrolaPlateb is on, to an invoice not fully paid with both dates valid and
// faUhrazena before faSplatna.
std::optional<QColor> DokladyModel::barvaRadku(const DokladRadek& r) const
{
    if (r.storno)
        return kStorno;
    if (r.jePodklad())
        return kPodklad;
    if (m_kontrolaPlateb && r.neuhrazenaFaktura() && r.faUhrazena.isValid() && r.faSplatna.isValid()
        && r.faUhrazena < r.faSplatna)
        return r.faPlneUhrazeno == DokladRadek::FaPlneUhrazeno::CastecneUhrazeno ? kCastecneUhrazena : kNeuhrazena;
    return std::nullopt;
}

QVariant DokladyModel::data(const QModelIndex& index, int role) const
{
    const DokladRadek* r = index.isValid() ? radek(index.row()) : nullptr;
    if (!r)
        return QVariant();
    const int sloupec = index.column();
    switch (role) {
    case Qt::BackgroundRole:
        if (const auto barva = barvaRadku(*r))
            return *barva;
        break;
    case Qt::ForegroundRole:
        if (sloupec == 1 || sloupec == 6 || sloupec == 8)
            return QColor(Qt::darkBlue);
        break;
    case Qt::FontRole:
        if (sloupec == 1 || sloupec == 6) {
            QFont f;
            f.setBold(true);
            return f;
        }
        break;
    case Qt::TextAlignmentRole:
        if (sloupec == 6)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        break;
    default:
        break;
    }
    return StrankovanyModelRadku::data(index, role);
}

QVariant DokladyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section == m_sloupecRazeni)
        return StrankovanyModelRadku::headerData(section, orientation, role).toString()
            + (m_sestupne ? QStringLiteral(" ▼") : QStringLiteral(" ▲"));
    return StrankovanyModelRadku::headerData(section, orientation, role);
}

} // namespace documents
