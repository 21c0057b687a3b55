#pragma once

#include "admin/UrovenUzivatele.h"
#include "admin/UzivatelZaznam.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace ui {
class AppContext;
}

namespace admin {

class ObrazekHesla;

// The user editor ("Editace uživatele"). exec() answers 1 when the account
// was saved and 2 when the editor was cancelled; it closes only through its
// own buttons unless the program is shutting down.
class FrmUzivatel : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kUlozeno = 1;
    static constexpr int kZruseno = 2;

    // userId: -1 a new account, 0 the built-in administrator row, otherwise the row.
    FrmUzivatel(ui::AppContext& context, int userId, bool prvniSpusteni, QWidget* parent = nullptr);

    int exec() override;

    QString prihlasovaciJmeno() const;
    int userId() const { return m_userId; }

protected:
    void showEvent(QShowEvent* event) override;

public slots:
    void reject() override;

private:
    QWidget* vytvorIdentifikaci();
    QWidget* vytvorPristupy();
    QWidget* vytvorUctenky();
    QWidget* vytvorPrihlaseni();
    void nacist();
    void btnZmenitHesloClick();
    void ckbPlatneClick(bool checked);
    void btnUlozitClick();
    bool zkontrolovat();
    void chybaPole(QWidget* tab, QWidget* pole, const QString& text);

    ui::AppContext& m_context;
    int m_userId;
    bool m_prvniSpusteni;
    bool m_zmenaHesla = false;
    UrovenUzivatele m_userLevel;
    UzivatelZaznam m_zaznam;
    QString m_chybaNacteni;
    bool m_zobrazeno = false;

    QTabWidget* m_pgcUzivatel;
    QWidget* m_tabIdentifikace;
    QWidget* m_tabPristupy;
    QWidget* m_tabUctenky;
    QWidget* m_tabPrihlaseni;

    QLabel* m_lblID;
    QLineEdit* m_edtTitul;
    QLineEdit* m_edtJmeno;
    QLineEdit* m_edtPrijmeni;
    QLineEdit* m_edtEmail;
    QLineEdit* m_edtRokNarozeni;
    QPlainTextEdit* m_memPoznamka;
    QCheckBox* m_ckbPlatne;

    QCheckBox* m_ckbBlokovan;
    QDateEdit* m_dtpPlatnostOd;
    QDateEdit* m_dtpPlatnostDo;
    QLabel* m_lblPosledniPrihlaseni;

    QListWidget* m_lbxPrava;
    QListWidget* m_lbxDodavatele;

    QLineEdit* m_edtLogin;
    QLineEdit* m_edtIstp;
    QLineEdit* m_edtHeslo;
    QLineEdit* m_edtHeslo2;
    ObrazekHesla* m_imgHeslo;
    QPushButton* m_btnZmenitHeslo;

    QPushButton* m_btnUlozit;
    QPushButton* m_btnStorno;
};

} // namespace admin
