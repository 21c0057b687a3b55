#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>
#include <vector>

namespace documents {

// A read-only grid over rows the window keeps in memory: the window gives
// the row count and, per column, the title and the text of a row. A column
// may instead show a tick (the candidates' "Vybrat").
class TabulkaModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Sloupec
    {
        QString titulek;
        std::function<QString(int)> text;
        std::function<bool(int)> zaskrtnuto; // set: the column shows a tick
    };

    TabulkaModel(std::function<int()> pocet, std::vector<Sloupec> sloupce, QObject* parent = nullptr);

    // The rows changed: the view reads them again.
    void obnovit();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::function<int()> m_pocet;
    std::vector<Sloupec> m_sloupce;
};

} // namespace documents
