#pragma once

#include "db/Error.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>

#include <vector>

namespace documents {

// The grid side of a list read page by page: headings, alternating row
// colours and the field names the columns sort by. A derived model keeps
// its rows and fetches further pages when the view scrolls to the end.
class StrankovanyModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // One heading and one field name (for sorting) per column.
    StrankovanyModel(QStringList nadpisy, QStringList pole, QObject* parent = nullptr);

    void nastavitBarvy(const QColor& lichy, const QColor& sudy);
    QString pole(int column) const { return m_pole.value(column); }
    int sloupecPole(const QString& pole) const;

    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    virtual QString text(int row, int column) const = 0;

private:
    QStringList m_nadpisy;
    QStringList m_pole;
    QColor m_lichy;
    QColor m_sudy;
};

// The rows of a list whose source (HledaniVozidel, SeznamZakazniku) reads
// them page by page: dalsi() and nacist() of the source. A page that cannot
// be read ends the list where it is.
template <typename Radek, typename Zdroj>
class StrankovanyModelRadku : public StrankovanyModel
{
public:
    StrankovanyModelRadku(Zdroj& zdroj, QStringList nadpisy, QStringList pole, QObject* parent)
        : StrankovanyModel(std::move(nadpisy), std::move(pole), parent), m_zdroj(zdroj) {}

    // The first page of the search that has just run; throws db::Error.
    void nacist()
    {
        beginResetModel();
        m_radky.clear();
        m_chyba = false;
        try {
            m_radky = m_zdroj.nacist();
        } catch (...) {
            endResetModel();
            throw;
        }
        endResetModel();
    }

    const Radek* radek(int row) const { return row >= 0 && row < rowCount() ? &m_radky[size_t(row)] : nullptr; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_radky.size());
    }

    bool canFetchMore(const QModelIndex& parent) const override
    {
        return !parent.isValid() && !m_chyba && m_zdroj.dalsi();
    }

    void fetchMore(const QModelIndex& parent) override
    {
        if (!canFetchMore(parent))
            return;
        std::vector<Radek> stranka;
        try {
            stranka = m_zdroj.nacist();
        } catch (const db::Error&) {
            m_chyba = true;   // a lost connection: the next search starts afresh
            return;
        }
        if (stranka.empty())
            return;
        beginInsertRows(QModelIndex(), rowCount(), rowCount() + int(stranka.size()) - 1);
        m_radky.insert(m_radky.end(), std::make_move_iterator(stranka.begin()), std::make_move_iterator(stranka.end()));
        endInsertRows();
    }

private:
    Zdroj& m_zdroj;
    std::vector<Radek> m_radky;
    bool m_chyba = false;
};

} // namespace documents
