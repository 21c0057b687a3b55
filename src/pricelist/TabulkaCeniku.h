#pragma once

#include "pricelist/RadekCeniku.h"

#include <QAbstractTableModel>
#include <QColor>

#include <vector>

namespace pricelist {

// The rows of the price-list browser for its grid. A retired description is
// drawn on salmon (white text when it is the current row); the current valid
// row is light yellow.
class TabulkaCeniku : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Sloupec { Popis, Kategorie, PocetSloupcu };

    inline static const QColor kNeplatny{251, 147, 134};
    inline static const QColor kVybrany{255, 243, 128};

    explicit TabulkaCeniku(QObject* parent = nullptr);

    void nastavit(std::vector<RadekCeniku> radky);
    void nastavitBarvy(const QColor& lichy, const QColor& sudy);
    const RadekCeniku* radek(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<RadekCeniku> m_radky;
    QColor m_lichy;
    QColor m_sudy;
};

} // namespace pricelist
