#pragma once

#include "pricelist/CenyPolozky.h"

#include <QAbstractTableModel>
#include <QColor>

namespace pricelist {

// The item editor's price rows for its grid. Rows marked for removal are
// red with white text.
class TabulkaCen : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Sloupec { Kategorie, Cena, DPH, Celkem, PocetSloupcu };

    inline static const QColor kKeSmazani{255, 0, 0};

    explicit TabulkaCen(QObject* parent = nullptr);

    CenyPolozky& ceny() { return m_ceny; }
    const CenyPolozky& ceny() const { return m_ceny; }
    // Changes the rows through f and shows the result.
    template <typename F>
    void zmenit(F f)
    {
        beginResetModel();
        f(m_ceny);
        endResetModel();
    }
    void nastavitBarvy(const QColor& lichy, const QColor& sudy, const QColor& vybrany);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    CenyPolozky m_ceny;
    QColor m_lichy;
    QColor m_sudy;
    QColor m_vybrany;
};

} // namespace pricelist
