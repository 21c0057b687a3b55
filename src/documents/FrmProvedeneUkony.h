#pragma once

#include "documents/ProvedeneUkony.h"

#include "ui/WorkWindow.h"

class QDateEdit;
class QLabel;
class QModelIndex;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace documents {

// "Seznam provedených úkonů k dokladu": the items of one issued document,
// opened from the register and returning to it with the register's period.
// Ticking an item is the only change it makes, and only while editing is
// allowed.
class FrmProvedeneUkony : public ui::WorkWindow
{
    Q_OBJECT
public:
    FrmProvedeneUkony(ui::AppContext& context, int dokladId, const QDate& od, const QDate& do_, bool povoleniUprav,
                      QWidget* parent = nullptr);

    std::optional<TiskoveZadani> tiskoveZadani() const override { return TiskoveZadani{m_dokladId, true}; }

    void nacist();
    QString nadpis() const;
    QTableView* mrizka() const { return m_dbgUkony; }
    QDateEdit* datum() const { return m_dtpDatum; }
    QPushButton* zmenit() const { return m_btnZmenit; }
    bool povoleniUprav() const { return m_povoleniUprav; }

    void dbgUkonyCellClick(const QModelIndex& index);
    void dbgUkonyTitleClick(int column);
    void btnZavritClick();

signals:
    // The register of the period comes back in this window's place.
    void zpet(const QDate& od, const QDate& do_);

private:
    void zmenaData();

    int m_dokladId;
    QDate m_datumOd;
    QDate m_datumDo;
    bool m_povoleniUprav;
    QDate m_puvodniDatum;
    bool m_podkladFakturace = false;
    QString m_triditDle;
    bool m_sestupne = false;
    std::vector<ProvedeneUkony::Ukon> m_ukony;

    QLabel* m_lblNadpis;
    QDateEdit* m_dtpDatum;
    QPushButton* m_btnZmenit;
    QStandardItemModel* m_model;
    QTableView* m_dbgUkony;
};

} // namespace documents
