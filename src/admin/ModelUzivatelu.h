#pragma once

#include "admin/UzivatelRadek.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QDateTime>

#include <vector>

namespace admin {

// The rows of the user list for its grid. The birth-year and certificate
// columns exist for sorting and searching but the window hides them.
class ModelUzivatelu : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Sloupec {
        Id,
        Prijmeni,
        Jmeno,
        UzivatelskeJmeno,
        Email,
        PosledniPrihlaseni,
        Blokovan,
        PlatnostOd,
        PlatnostDo,
        RokNarozeni,
        OsvedceniCislo,
        OsvedceniSTK,
        OsvedceniADR,
        OsvedceniK,
        OsvedceniBenzin,
        OsvedceniNafta,
        OsvedceniPlyn,
        PocetSloupcu
    };
    static constexpr int kPrvniSkryty = RokNarozeni;

    explicit ModelUzivatelu(QObject* parent = nullptr);

    void nastavit(std::vector<UzivatelRadek> radky, const QDateTime& ted);
    void nastavitBarvy(const QColor& lichy, const QColor& sudy);
    const UzivatelRadek* radek(int row) const;

    // The column of User_ that a grid column sorts by.
    static QString sloupecDatabaze(int column);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<UzivatelRadek> m_radky;
    QDateTime m_ted;
    QColor m_lichy;
    QColor m_sudy;
};

} // namespace admin
