#pragma once

#include "admin/PokusyPrihlaseni.h"
#include "admin/Prihlaseni.h"

#include <QDialog>
#include <QTimer>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class AppContext;
}

namespace admin {

class ObrazekHesla;

// The login dialog. exec() answers 1 when somebody logged in (the user is
// then in AppContext::uzivatel()) and 2 when the dialog was closed.
class FrmPrihlaseni : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kPrihlasen = 1;
    static constexpr int kZavreno = 2;

    // hodiny: the clock of the delays after failed attempts (tests give their own).
    explicit FrmPrihlaseni(ui::AppContext& context, QWidget* parent = nullptr,
                           PokusyPrihlaseni::Hodiny hodiny = {});

    // The emission station number ("ETSNumber") read at the login; empty when missing.
    QString cisloEts() const { return m_cisloEts; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void reject() override;
    void done(int result) override;

private:
    void otevrit();
    void prvniSpusteni();
    void btnPrihlasitClick();
    void overitPrihlaseni();
    void tmrCekaniTimer();
    void zobrazitCekani(qint64 zbyvaMs);
    bool cekaSe() const { return m_tmrCekani.isActive(); }
    void edtJmenoTextChanged(const QString& text);

    ui::AppContext& m_context;
    Prihlaseni m_prihlaseni;
    PokusyPrihlaseni m_pokusy;
    // While it runs, an attempt waits for the delay of the failures before it.
    QTimer m_tmrCekani;
    QString m_cisloEts;
    bool m_otevreno = false;

    QLineEdit* m_edtJmeno;
    QLineEdit* m_edtHeslo;
    ObrazekHesla* m_imgHeslo;
    QLabel* m_lblVysledek;
    QPushButton* m_btnPrihlasit;
    QPushButton* m_btnZavrit;
};

} // namespace admin
