#pragma once

#include "ui/WorkWindow.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace admin {

class ModelUzivatelu;

// The user list ("Seznam uživatelů aplikace"), a work window of the main window.
class FrmUzivatele : public ui::WorkWindow
{
    Q_OBJECT
public:
    explicit FrmUzivatele(ui::AppContext& context, QWidget* parent = nullptr);

    // Reloads the list with the current filter and order.
    void nacist();

    ModelUzivatelu* model() const { return m_model; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void dbgUzivateleTitleClick(int column);
    void btnNovyClick();
    void btnUpravitClick();
    void upravit(int userId);

    ModelUzivatelu* m_model;
    int m_razeni = -1;       // grid column of the order; -1: last name, first name
    bool m_sestupne = false;

    QLineEdit* m_edtHledat;
    QCheckBox* m_ckbJenPlatne;
    QPushButton* m_btnNovy;
    QPushButton* m_btnUpravit;
    QPushButton* m_btnSmazat;
    QPushButton* m_btnZavrit;
    QTableView* m_dbgUzivatele;
    QLabel* m_lblPocet;
};

} // namespace admin
