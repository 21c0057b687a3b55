#pragma once

#include "payments/PayTerminal.h"
#include "payments/VysledekPokusu.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <cstdint>
#include <functional>

namespace db {
class Firebird;
}
namespace settings {
class DataModul;
}

namespace payments {

struct TermlinkLibrary;

// The main window's side of card payments through the terminal: the request
// record PayTerminal, the start operation PlatbaKartou with its timers, the
// procedures the transaction thread calls back and the callbacks registered
// with the library. It lives on the user-interface thread and shows nothing
// itself: the progress window follows its signals (payments_ui).
//
// A caller (the new-document window, the change-of-payment dialog) starts a
// purchase with zahajitNakup() and waits for platbaDokoncena(), or watches
// payTerminal().TrxResult until it is not 0: 1 approved, 2 abandoned.
class TerminalRunner : public QObject
{
    Q_OBJECT
public:
    enum class Zahajeni {
        Zahajeno,      // the purchase runs; the result follows
        BezTerminalu,  // the supplier takes cards without a terminal: save at once, without kartaUhrazeno
        Obsazeno,      // a card payment is running already; nothing was started
    };

    // Intervals of the timers; tests shorten them.
    struct Intervaly
    {
        int kestrelTerminalMs = 100;
        int hidePayTerminalMs = 2000;
        int odpocetMs = 1000;
    };

    TerminalRunner(db::Firebird& firebird, settings::DataModul& dataModul, QObject* parent = nullptr);
    ~TerminalRunner() override;

    PayTerminal& payTerminal() { return m_payTerminal; }
    const PayTerminal& payTerminal() const { return m_payTerminal; }

    // The "Kartou" path of a document: reads the supplier's UctenkyTerminal
    // row; with useTerminal = 1 copies its totals, fills PayTerminal (purchase,
    // the amount in hundredths, CZK, the document id as reference, result 0)
    // and starts tmrKestrelTerminal with tag 0. Throws db::Error.
    Zahajeni zahajitNakup(std::int32_t castkaHaleru, int dokladId, int dodavatelId);

    // The supplier whose row gets the totals (set by zahajitNakup).
    void setDodavatel(int dodavatelId) { m_dodavatel = dodavatelId; }

    // tmrKestrelTerminal with its tag: 0 a new request, 1 a retry.
    void spustitKestrelTerminal(int tag);

    // Runs one attempt with the request in PayTerminal; does nothing while
    // another attempt runs in the process.
    void PlatbaKartou();

    // The buttons of the progress window after a refusal or a failure.
    void opakovat();
    void zrusit();

    // Asks the operator whether the signatures match (true: they do). Runs
    // on the user-interface thread while the transaction waits.
    void setOtazkaPodpisu(std::function<bool()> otazka) { m_otazkaPodpisu = std::move(otazka); }

    void setIntervaly(const Intervaly& intervaly);
    // Uses these functions instead of the library file (tests).
    void setLibrary(const TermlinkLibrary* library) { m_library = library; }

    // Whether a payment request of this runner is open (pending).
    bool probiha() const { return m_stav != Stav::Nic; }

signals:
    // TerminalStartProc: an attempt starts; the countdown begins at seconds.
    void prubehZahajen(int sekundy);
    // The countdown; below 1 it is hidden and stops.
    void odpocetZmenen(int sekundy);
    // An attempt ended (or could not start); the window shows it.
    void pokusUkoncen(const payments::VysledekPokusu& vysledek);
    // The progress window is to be destroyed (retry, result handed over).
    void prubehZavren();
    // The request is settled: PayTerminal::kApproved or PayTerminal::kAbandoned.
    void platbaDokoncena(int trxResult);

private:
    enum class Stav { Nic, Probiha, Schvaleno, Zamitnuto };

    void tmrKestrelTerminalTimer();
    void tmrHidePayTerminalTimer();
    void odpocetTimer();

    void TerminalLogProc(const QString& text);
    void TerminalTotalsProc(const TotalsTransaction& totals);
    void TerminalStartProc();
    void TerminalFinishProc(int code, const QString& text, const TotalsTransaction& totals, bool unknown);
    void checkFailedProc(int code, const QString& text);
    void ulozitSoucty(const TotalsTransaction& totals);

    // The callbacks registered with the library. They run inside the
    // library's calls: at registration on this thread, during a transaction
    // on the worker, which hands their work to this thread and waits.
    static std::int32_t TerminalDialogCB(std::int32_t kind, std::int32_t test);
    static std::int32_t TerminalPrintCB(const char* text, std::int32_t kind, std::int32_t immediate,
                                        std::int32_t test);
    static std::int32_t TerminalDisplayCB(const char* text, std::int32_t value, std::int32_t test);
    // Print and display: the test call logs its line and answers 0; any
    // other call logs the block and answers -300 (the program shows nothing).
    static std::int32_t logCallback(std::int32_t test, const QString& testLine, const QStringList& block);
    void zapisLog(const QString& text) const;

    db::Firebird& m_firebird;
    settings::DataModul& m_dataModul;
    PayTerminal m_payTerminal;
    int m_dodavatel = 0;
    Stav m_stav = Stav::Nic;
    QTimer m_tmrKestrelTerminal;
    int m_kestrelTag = 0;
    QTimer m_tmrHidePayTerminal;
    int m_hideTag = 0;
    QTimer m_tmrOdpocet;
    std::function<bool()> m_otazkaPodpisu;
    const TermlinkLibrary* m_library = nullptr;
};

} // namespace payments
