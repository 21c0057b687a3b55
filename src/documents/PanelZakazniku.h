#pragma once

#include "documents/FiltrZakazniku.h"
#include "documents/SeznamZakazniku.h"

#include <QTimer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace ui {
class AppContext;
}

namespace documents {

class ZakazniciModel;
struct ZakaznikRadek;

// The search field, the grid and the count that the customer list and the
// customer chooser share: loading, sorting by a title click, and the keys
// the windows give their own meaning (Enter and Esc in the grid, Esc in the
// search field).
class PanelZakazniku : public QWidget
{
    Q_OBJECT
public:
    // sEmailem: the list's grid and search with the e-mail.
    PanelZakazniku(ui::AppContext& context, bool sEmailem, QWidget* parent = nullptr);

    // Customers with waiting account documents of the supplier (the
    // invoicing's chooser); 0: every valid customer.
    void setProFakturaciDodavatele(int dodavatel) { m_filtr.proFakturaciDodavatele = dodavatel; }

    // Loads the rows with the search text and order (busy cursor and busy window).
    void nacist();

    const ZakaznikRadek* aktualni() const;
    int pocet() const;
    ZakazniciModel* model() const { return m_model; }
    QLineEdit* hledani() const { return m_edtHledat; }
    QTableView* mrizka() const { return m_dbgZakaznici; }

signals:
    void nacteno();
    void enterVMrizce();
    void escape();
    void dvojklik();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void dbgZakazniciTitleClick(int column);

    ui::AppContext& m_context;
    SeznamZakazniku m_seznam;
    FiltrZakazniku m_filtr;
    ZakazniciModel* m_model;
    QTimer m_tmrSloupce;

    QLineEdit* m_edtHledat;
    QPushButton* m_btnVyhledat;
    QTableView* m_dbgZakaznici;
    QLabel* m_lblPocet;
};

} // namespace documents
