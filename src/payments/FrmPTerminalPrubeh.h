#pragma once

#include "payments/VysledekPokusu.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace payments {

// The progress window of a card payment: "Probíhá autorizace platby..." with
// a running animation and the countdown of the terminal's response time, then
// "SCHVÁLENO" or "ZAMÍTNUTO" with the result text and the buttons "Opakovat"
// and "Zrušit". It is not modal and the operator cannot close it: the card
// runner destroys it.
class FrmPTerminalPrubeh : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kVyskaPrubeh = 135;
    static constexpr int kVyskaChyba = 250;

    explicit FrmPTerminalPrubeh(QWidget* parent = nullptr);

    // An attempt starts: animation, caption and countdown; result, error
    // text and buttons hidden.
    void zahajit(int sekundy);
    // The number followed by " sec."; below 1 the countdown is hidden.
    void setOdpocet(int sekundy);
    void ukazVysledek(const VysledekPokusu& vysledek);

    // What an unknown outcome adds to the result text.
    static QString textNeznamehoVysledku();

signals:
    void opakovat();
    void zrusit();

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void reject() override;
    void showEvent(QShowEvent* event) override;

private:
    void setVyska(int vyska);
    // Centred on the main window.
    void vycentrovat();

    QProgressBar* m_animace;
    QLabel* m_titulek;
    QLabel* m_odpocet;
    QLabel* m_vysledek;
    QLabel* m_chyba;
    QPushButton* m_opakovat;
    QPushButton* m_zrusit;
};

} // namespace payments
