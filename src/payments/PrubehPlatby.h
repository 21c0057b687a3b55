#pragma once

#include "payments/TerminalRunner.h"

#include <QObject>
#include <QPointer>

#include <cstdint>

class QWidget;

namespace payments {

class FrmPTerminalPrubeh;

// Shows a card runner's work: creates and destroys its progress window as
// the runner says, passes the window's buttons back and asks the signature
// question "Porovnání podpisů" for it.
class PrubehPlatby : public QObject
{
    Q_OBJECT
public:
    enum class Vysledek {
        Schvaleno,     // the terminal approved: save as card with kartaUhrazeno 1
        Zruseno,       // not approved and abandoned: save nothing
        BezTerminalu,  // the supplier has no terminal: save as card at once, without kartaUhrazeno
        Obsazeno,      // another card payment is running: nothing was started
    };

    // hlavniOkno: the window the progress window is centred on and the
    // question belongs to.
    PrubehPlatby(TerminalRunner& runner, QWidget* hlavniOkno);
    ~PrubehPlatby() override;

    FrmPTerminalPrubeh* okno() const { return m_okno; }

    // The terminal part of the "Kartou" path as one modal step: starts the
    // purchase and returns when the runner has settled it (an approval two
    // seconds after the terminal's answer, an abandoned payment when the
    // operator presses "Zrušit"). Throws db::Error from reading the terminal row.
    Vysledek zaplatit(std::int32_t castkaHaleru, int dokladId, int dodavatelId);

    // "Porovnejte prosím podpis na účtence a na kartě." with Yes and No;
    // true when the operator answers that the signatures match.
    static bool otazkaPodpisu(QWidget* parent);

private:
    FrmPTerminalPrubeh* zajistitOkno();
    void zavritOkno();

    TerminalRunner& m_runner;
    QPointer<QWidget> m_hlavniOkno;
    QPointer<FrmPTerminalPrubeh> m_okno;
};

} // namespace payments
