#pragma once

#include "documents/HledaniVozidel.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace ui {
class AppContext;
}

namespace documents {

class VozidlaModel;

// "Výběr vozidla": finds a registered vehicle or has a new one entered.
// exec() gives MResult: Vybrano (1) with VozidloID, or Zavreno (2).
class FrmVyberVozidla : public QDialog
{
    Q_OBJECT
public:
    enum Vysledek { Vybrano = 1, Zavreno = 2 };

    explicit FrmVyberVozidla(ui::AppContext& context, QWidget* parent = nullptr);

    int VozidloID() const { return m_vozidloId; }
    int MResult() const { return m_mResult; }
    // The protocol number of the chosen vehicle: this window never has one.
    QString Protokol() const { return QString(); }

    // Runs the search with the text of the search field.
    void vyhledat();

    VozidlaModel* model() const { return m_model; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void btnVybratClick();
    void btnPridatClick();
    void dbgVozidlaTitleClick(int column);
    void ukoncit(int vysledek);

    ui::AppContext& m_context;
    HledaniVozidel m_hledani;
    VozidlaModel* m_model;
    QString m_razeni;
    bool m_sestupne = false;
    int m_vozidloId = 0;
    int m_mResult = Zavreno;

    QLineEdit* m_edtHledat;
    QTableView* m_dbgVozidla;
    QPushButton* m_btnVyhledat;
    QPushButton* m_btnVybrat;
    QPushButton* m_btnPridat;
    QPushButton* m_btnVycist;
    QLabel* m_lblPocet;
};

} // namespace documents
