/*
 * Runs one card purchase at a time for a supplier. zahajitNakup reads the supplier's
 * UctenkyTerminal row and its totals, then a single-shot timer calls PlatbaKartou. PlatbaKartou
 * reserves the process-wide slot, registers the static library callbacks and starts a
 * KestrelTransactionThread. The thread's procedures come back on the user-interface thread, move
 * m_stav and emit the signals that drive the progress window. An approval ends after the hide
 * timer; a refusal waits for opakovat to retry or zrusit to end with kAbandoned.
 */
#include "payments/TerminalRunner.h"

#include "payments/Error.h"
#include "payments/KestrelTerminal.h"
#include "payments/KestrelTransactionThread.h"
#include "payments/TermlinkLibrary.h"
#include "payments/TextyTerminalu.h"

#include "common/ProgramDir.h"
#include "common/TextEncoding.h"
#include "db/Error.h"
#include "db/Firebird.h"
#include "db/Query.h"
#include "settings/DataModul.h"
#include "termlink/TerminalTags.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

namespace payments {

namespace {

// The runner whose request is running; read and written on the
// user-interface thread only.
QPointer<TerminalRunner> g_aktivni;

// The dialog callback's answers to the signature question: 0 for matching signatures, -1 for no
// and as the default.
constexpr int kAnoPodpis = 0;
constexpr int kNePodpis = -1;
// What the print and display callbacks answer: the program shows nothing itself.
constexpr int kNezobrazeno = -300;

// Runs f on the user-interface thread and waits. A callback of a running
// transaction runs on the worker, whose thread object lives on the
// user-interface thread and outlives the run, so the call goes through it.
void naVlakneOkna(const std::function<void()>& f)
{
    // With no application object, or when already on the user-interface thread, f runs directly.
    // Otherwise the blocking queued call makes the worker wait until f has run on the thread that
    // owns current.
    QThread* current = QThread::currentThread();
    if (!QCoreApplication::instance() || current == QCoreApplication::instance()->thread())
        f();
    else
        QMetaObject::invokeMethod(current, f, Qt::BlockingQueuedConnection);
}

} // namespace

TerminalRunner::TerminalRunner(db::Firebird& firebird, settings::DataModul& dataModul, QObject* parent)
    : QObject(parent)
    , m_firebird(firebird)
    , m_dataModul(dataModul)
{
    // The start delay and the hide pause fire once per start; the countdown repeats until
    // odpocetTimer stops it.
    m_tmrKestrelTerminal.setSingleShot(true);
    m_tmrHidePayTerminal.setSingleShot(true);
    // The approval stays on screen for the full pause; a coarse timer may end it 5 % early.
    m_tmrHidePayTerminal.setTimerType(Qt::PreciseTimer);
    setIntervaly(Intervaly{});
    connect(&m_tmrKestrelTerminal, &QTimer::timeout, this, &TerminalRunner::tmrKestrelTerminalTimer);
    connect(&m_tmrHidePayTerminal, &QTimer::timeout, this, &TerminalRunner::tmrHidePayTerminalTimer);
    connect(&m_tmrOdpocet, &QTimer::timeout, this, &TerminalRunner::odpocetTimer);
}

TerminalRunner::~TerminalRunner() = default;

void TerminalRunner::setIntervaly(const Intervaly& intervaly)
{
    m_tmrKestrelTerminal.setInterval(intervaly.kestrelTerminalMs);
    m_tmrHidePayTerminal.setInterval(intervaly.hidePayTerminalMs);
    m_tmrOdpocet.setInterval(intervaly.odpocetMs);
}

TerminalRunner::Zahajeni TerminalRunner::zahajitNakup(std::int32_t castkaHaleru, int dokladId, int dodavatelId)
{
    // Either this runner's own request or the process-wide thread flag refuses a new purchase, and
    // then nothing is read or changed.
    if (probiha() || KestrelTransactionThread::busy())
        return Zahajeni::Obsazeno;
    db::Query q(m_firebird.connection());
    q.setSql(QStringLiteral("SELECT * FROM UctenkyTerminal WHERE id=:id"));
    q.prepare();
    q.setParam(QStringLiteral("id"), dodavatelId);
    q.open();
    // A missing row and a useTerminal other than 1 both give BezTerminalu.
    if (q.eof() || q.field(QStringLiteral("useTerminal")).asInt() != 1) {
        q.close();
        return Zahajeni::BezTerminalu;
    }
    // The stored totals go to the thread, which hands back updated totals when it finishes.
    TotalsTransaction& t = m_payTerminal.TrxTotals;
    t.DebitCnt = q.field(QStringLiteral("debitNum")).asInt();
    t.DebitSum = q.field(QStringLiteral("debitSum")).asInt64();
    t.CreditCnt = q.field(QStringLiteral("creditNum")).asInt();
    t.CreditSum = q.field(QStringLiteral("creditSum")).asInt64();
    t.CashBackCnt = q.field(QStringLiteral("cashbackNum")).asInt();
    t.CashBackSum = q.field(QStringLiteral("cashbackSum")).asInt64();
    q.close();

    m_dodavatel = dodavatelId;
    m_payTerminal.Transaction = termlink::kind::kPurchase;
    m_payTerminal.Amount = castkaHaleru;
    m_payTerminal.Currency = 203;
    m_payTerminal.InvoiceNo = QString::number(dokladId);
    m_payTerminal.TrxResult = PayTerminal::kPending;
    // Tag 0 marks a first attempt, so the timer starts the payment without closing any window.
    spustitKestrelTerminal(0);
    return Zahajeni::Zahajeno;
}

void TerminalRunner::spustitKestrelTerminal(int tag)
{
    m_stav = Stav::Probiha;
    m_kestrelTag = tag;
    m_tmrKestrelTerminal.start();
}

void TerminalRunner::tmrKestrelTerminalTimer()
{
    m_tmrKestrelTerminal.stop();
    // Tag 1 comes from opakovat: the old window closes here, and prubehZahajen creates a fresh one
    // when the thread starts.
    if (m_kestrelTag == 1)
        emit prubehZavren();
    PlatbaKartou();
}

void TerminalRunner::PlatbaKartou()
{
    // If another thread still holds the slot, nothing starts and no signal is emitted.
    if (!KestrelTransactionThread::reserve())
        return;
    m_stav = Stav::Probiha;
    // Set before the thread starts, because the library callbacks can run at any point during the
    // transaction and find the runner only through g_aktivni.
    g_aktivni = this;

    const QString dllFile = common::programDirSlash() + QLatin1String(TermlinkLibrary::kFileName);
    // A library that cannot be loaded registers nothing; the thread's check
    // reports it.
    const TermlinkLibrary* library = m_library ? m_library : TermlinkLibrary::load(dllFile);
    if (library) {
        library->RegisterDialogCB(&TerminalRunner::TerminalDialogCB);
        library->RegisterPrintCB(&TerminalRunner::TerminalPrintCB);
        library->RegisterDisplayCB(&TerminalRunner::TerminalDisplayCB);
    }

    // Created without a parent; the thread frees itself when it ends, so no pointer to it is kept.
    auto* thread = new KestrelTransactionThread;
    thread->setLibrary(m_library);
    thread->setDLLLibrary(dllFile);
    thread->setConfigFile(common::programDirSlash() + QStringLiteral("EcrCfg.ini"));
    thread->setDetailLog(m_dataModul.nastaveni().DetailLog);
    const int kind = m_payTerminal.Transaction;
    thread->setTransaction(kind);
    // Amount and currency go only for kinds from kPurchase to kRefund, the invoice number only for
    // those two kinds, and the totals always.
    if (kind >= termlink::kind::kPurchase && kind <= termlink::kind::kRefund) {
        thread->setAmount(m_payTerminal.Amount);
        thread->setCurrency(m_payTerminal.Currency);
    }
    if (kind == termlink::kind::kPurchase || kind == termlink::kind::kRefund)
        thread->setInvoiceNo(m_payTerminal.InvoiceNo);
    thread->setTotalsFields(m_payTerminal.TrxTotals);

    // The procedures run on this thread; a runner gone meanwhile gets nothing.
    const QPointer<TerminalRunner> self(this);
    thread->setFarProcLog([self](const QString& text) {
        if (self)
            self->TerminalLogProc(text);
    });
    thread->setFarProcTotalsPrint([self](const TotalsTransaction& totals) {
        if (self)
            self->TerminalTotalsProc(totals);
    });
    thread->setFarProcStart([self] {
        if (self)
            self->TerminalStartProc();
    });
    thread->setFarProcFinish([self](int code, const QString& text, const TotalsTransaction& totals, bool unknown) {
        if (self)
            self->TerminalFinishProc(code, text, totals, unknown);
    });
    thread->setFarProcCheckFailed([self](int code, const QString& text) {
        if (self)
            self->checkFailedProc(code, text);
    });
    thread->start();
}

void TerminalRunner::opakovat()
{
    // Only a refused attempt can be retried or abandoned; presses in any other state are ignored.
    if (m_stav != Stav::Zamitnuto)
        return;
    spustitKestrelTerminal(1);
}

void TerminalRunner::zrusit()
{
    if (m_stav != Stav::Zamitnuto)
        return;
    m_hideTag = PayTerminal::kAbandoned;
    // Ends at once through the same path the hide timer takes.
    tmrHidePayTerminalTimer();
}

void TerminalRunner::tmrHidePayTerminalTimer()
{
    m_tmrHidePayTerminal.stop();
    m_stav = Stav::Nic;
    // The window closes before platbaDokoncena, so zaplatit's loop quits after the window is gone.
    emit prubehZavren();
    // The tag set by the finish or check procedure: 1 after an approval, 2 after a refusal or a
    // failed check.
    m_payTerminal.TrxResult = m_hideTag;
    emit platbaDokoncena(m_hideTag);
}

void TerminalRunner::odpocetTimer()
{
    // From 60, each tick subtracts one. The tick that reaches 0 stops the timer and still emits 0,
    // so the window shows it.
    m_payTerminal.TrxResponse -= 1;
    if (m_payTerminal.TrxResponse < 1)
        m_tmrOdpocet.stop();
    emit odpocetZmenen(m_payTerminal.TrxResponse);
}

void TerminalRunner::zapisLog(const QString& text) const
{
    m_dataModul.zapisLog(QString(), textDoLogu(text), true);
}

void TerminalRunner::TerminalLogProc(const QString& text)
{
    zapisLog(text);
}

void TerminalRunner::TerminalTotalsProc(const TotalsTransaction& t)
{
    zapisLog(QStringLiteral("TOTAL: Debit pocet: %1").arg(t.DebitCnt));
    zapisLog(QStringLiteral("TOTAL: Debit celkem: ") + textCastky(t.DebitSum));
    zapisLog(QStringLiteral("TOTAL: Credit pocet: %1").arg(t.CreditCnt));
    zapisLog(QStringLiteral("TOTAL: Credit celkem: ") + textCastky(t.CreditSum));
    zapisLog(QStringLiteral("TOTAL: CashBack pocet: %1").arg(t.CashBackCnt));
    zapisLog(QStringLiteral("TOTAL: CashBack celkem: ") + textCastky(t.CashBackSum));
}

void TerminalRunner::TerminalStartProc()
{
    KestrelTerminal terminal(common::programDir());
    try {
        terminal.loadSetting();
    } catch (const Error&) {
        // An unreadable file leaves the defaults: the countdown is only a guide.
    }
    m_stav = Stav::Probiha;
    // Response is in milliseconds and integer division drops the remainder: 60000 gives 60 seconds
    // and 15500 gives 15.
    m_payTerminal.TrxResponse = static_cast<std::int32_t>(terminal.getKestrelSetting().Timeout.Response / 1000);
    emit prubehZahajen(m_payTerminal.TrxResponse);
    m_tmrOdpocet.start();
}

void TerminalRunner::TerminalFinishProc(int code, const QString& text, const TotalsTransaction& totals, bool unknown)
{
    m_tmrOdpocet.stop();
    m_payTerminal.TrxTotals = totals;
    // Totals are saved whatever the code, since the thread returns them for every attempt.
    ulozitSoucty(totals);
    VysledekPokusu vysledek;
    vysledek.kod = code;
    vysledek.text = text;
    // Codes 0 and 10 count as approval. Any other code is a refusal, shown as Neznamy when the
    // thread could not tell whether the terminal paid.
    if (code != 0 && code != 10) {
        m_stav = Stav::Zamitnuto;
        vysledek.stav = unknown ? VysledekPokusu::Stav::Neznamy : VysledekPokusu::Stav::Zamitnuto;
        // No hide timer here: the window stays until the operator presses opakovat or zrusit.
        m_hideTag = PayTerminal::kAbandoned;
        emit pokusUkoncen(vysledek);
        return;
    }
    m_stav = Stav::Schvaleno;
    vysledek.stav = VysledekPokusu::Stav::Schvaleno;
    m_hideTag = PayTerminal::kApproved;
    // The hide timer later closes the window and emits platbaDokoncena(1).
    m_tmrHidePayTerminal.start();
    emit pokusUkoncen(vysledek);
}

void TerminalRunner::checkFailedProc(int code, const QString& text)
{
    // The check only logs; the operator would otherwise wait for a window
    // that never comes.
    m_stav = Stav::Zamitnuto;
    m_hideTag = PayTerminal::kAbandoned;
    // With kAbandoned preset, zrusit ends this like a refusal, while opakovat runs the whole check
    // again.
    emit pokusUkoncen({VysledekPokusu::Stav::ChybaNastaveni, code, text});
}

void TerminalRunner::ulozitSoucty(const TotalsTransaction& t)
{
    try {
        db::Query q(m_firebird.connection());
        q.add(QStringLiteral("UPDATE UctenkyTerminal"));
        q.add(QStringLiteral("SET debitNum=:debitNum, debitSum=:debitSum, creditNum=:creditNum,"));
        q.add(QStringLiteral("creditSum=:creditSum, cashbackNum=:cashbackNum, cashbackSum=:cashbackSum"));
        q.add(QStringLiteral("WHERE id=:id"));
        q.prepare();
        q.setParam(QStringLiteral("debitNum"), t.DebitCnt);
        q.setParam(QStringLiteral("debitSum"), qint64{t.DebitSum});
        q.setParam(QStringLiteral("creditNum"), t.CreditCnt);
        q.setParam(QStringLiteral("creditSum"), qint64{t.CreditSum});
        q.setParam(QStringLiteral("cashbackNum"), t.CashBackCnt);
        q.setParam(QStringLiteral("cashbackSum"), qint64{t.CashBackSum});
        // m_dodavatel is the supplier id that zahajitNakup stored.
        q.setParam(QStringLiteral("id"), m_dodavatel);
        q.execute();
    } catch (const db::Error& e) {
        // The payment's outcome stands; the totals stay in PayTerminal for
        // the next attempt and the fault goes to the log.
        zapisLog(QStringLiteral("Součty terminálu nelze uložit: ") + QString::fromUtf8(e.what()));
    }
}

std::int32_t TerminalRunner::TerminalDialogCB(std::int32_t kind, std::int32_t test)
{
    // Any dialog that is not a signature question (kind other than 1), or that arrives with no
    // runner or no question set, is answered -1.
    std::int32_t answer = kNePodpis;
    naVlakneOkna([&] {
        // Read on the user-interface thread, where g_aktivni is written; the QPointer is null once
        // the runner is gone.
        TerminalRunner* runner = g_aktivni.data();
        // test 1 is the library's registration probe: it is answered 0 and only logged.
        if (test == 1) {
            if (runner)
                runner->zapisLog(QStringLiteral("Register CB dialog test OK"));
            answer = 0;
        } else if (kind == 1 && runner && runner->m_otazkaPodpisu) {
            answer = runner->m_otazkaPodpisu() ? kAnoPodpis : kNePodpis;
        }
    });
    return answer;
}

std::int32_t TerminalRunner::logCallback(std::int32_t test, const QString& testLine, const QStringList& block)
{
    // Real print and display content is answered kNezobrazeno, a test 0. The block is logged only
    // while a runner is active.
    std::int32_t answer = kNezobrazeno;
    naVlakneOkna([&] {
        TerminalRunner* runner = g_aktivni.data();
        if (test == 1) {
            if (runner)
                runner->zapisLog(testLine);
            answer = 0;
        } else if (runner) {
            for (const QString& line : block)
                runner->zapisLog(line);
        }
    });
    return answer;
}

std::int32_t TerminalRunner::TerminalPrintCB(const char* text, std::int32_t, std::int32_t immediate, std::int32_t test)
{
    // A null text becomes an empty string. The ticket is framed by a header line naming its kind,
    // a footer line and blank lines, and the unnamed int argument is ignored.
    return logCallback(test, QStringLiteral("Register CB Printer test OK"),
                       {QString(),
                        immediate == 1 ? QStringLiteral("------- Ticket [Immediated] ---------")
                                       : QStringLiteral("---------- Ticket [Normal] ----------"),
                        common::fromWin1250(QByteArray(text ? text : "")),
                        QStringLiteral("-------------------------------------"), QString()});
}

std::int32_t TerminalRunner::TerminalDisplayCB(const char* text, std::int32_t, std::int32_t test)
{
    // Same framing as the ticket, without blank lines after it.
    return logCallback(test, QStringLiteral("Register CB Display test OK"),
                       {QString(), QStringLiteral("----------- DISPLAY -------------"),
                        common::fromWin1250(QByteArray(text ? text : "")),
                        QStringLiteral("---------------------------------")});
}

} // namespace payments
