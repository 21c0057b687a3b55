/*
 * Runs one card transaction against the terminal library on a worker thread and reports progress
 * and the result through callbacks run on the owner's thread. A caller claims the process-wide
 * busy flag with reserve() before starting. run() then opens the logs, checks the library and
 * configuration files and opens the library (CheckSetting). On success it builds the input tree,
 * runs the transaction, reads the output tree and closes the library (runTransaction, finish).
 * m_totals grows with each approved debit, refund or cash-back and is reported and cleared at
 * close of totals. The object deletes itself once run() returns, and run() releases the busy flag
 * as its last step.
 */
#include "payments/KestrelTransactionThread.h"

#include "payments/TermlinkLibrary.h"
#include "payments/TextyTerminalu.h"

#include "common/ProgramDir.h"
#include "common/TextEncoding.h"
#include "termlink/CardMask.h"
#include "termlink/TerminalTags.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaObject>

#include <array>
#include <atomic>

namespace payments {

namespace {

using namespace termlink;

// Shared by every instance, so only one transaction runs in the process at a time; reserve() sets
// it and the end of run() clears it.
std::atomic<bool> g_busy{false};

// checkFile compares this name with the configuration file's name without regard to case.
constexpr const char* kConfigName = "EcrCfg.ini";

// Codes of the input tags the library refused.
constexpr int kErrCashBack = 901;
constexpr int kErrAmount = 902;
constexpr int kErrInvoice = 903;
constexpr int kErrCurrency = 904;
constexpr int kErrDebitCnt = 905;
constexpr int kErrDebitSum = 906;
constexpr int kErrCreditCnt = 907;
constexpr int kErrCreditSum = 908;
constexpr int kErrCashBackCnt = 909;
constexpr int kErrCashBackSum = 910;

// A tree-id answer that is no error code but no tree either.
constexpr int kTreeError = -70;

// Response codes 0 to 10 count as approval; any other value, negative ones included, is a decline.
bool approvedCode(int code)
{
    return code >= 0 && code <= 10;
}

} // namespace

KestrelTransactionThread::KestrelTransactionThread(QObject* parent)
    : QThread(parent)
    , m_programDir(common::programDirSlash())
    , m_trxLogPath(common::programDirSlash() + QStringLiteral("Transactions"))
{
    // The object is deleted in its owner's event loop after run() returns, so the starter must not
    // use or delete the pointer after that.
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

KestrelTransactionThread::~KestrelTransactionThread() = default;

bool KestrelTransactionThread::reserve()
{
    bool expected = false;
    // Only one caller can switch the flag from false to true; any further reserve() gets false
    // until run() clears it.
    return g_busy.compare_exchange_strong(expected, true);
}

bool KestrelTransactionThread::busy()
{
    return g_busy.load();
}

QString KestrelTransactionThread::currCode() const
{
    return pismennyKodMeny(m_currency);
}

void KestrelTransactionThread::setCurrCode(const QString& code)
{
    m_currency = ciselnyKodMeny(code);
}

void KestrelTransactionThread::run()
{
    // The busy flag was set by reserve() before the start, so that a second
    // request between the start and this line cannot slip through.
    openLogs();
    // A failed check reports only through m_farProcCheckFailed, so StartTrx, the transaction and
    // finish() are all skipped.
    const int check = CheckSetting();
    if (check != 0) {
        D(QStringLiteral("CheckSetting: #%1").arg(check));
        if (m_farProcCheckFailed)
            onOwnerThread([this, check] { m_farProcCheckFailed(check, textVysledku(check)); });
    } else {
        if (m_farProcStart) {
            D(QStringLiteral("Callback StartTrx"));
            onOwnerThread(m_farProcStart);
        } else {
            D(QStringLiteral("Callback StartTrx not defined"));
        }
        runTransaction();
        finish();
    }
    closeLogs();
    // Cleared last, after the logs are closed, so the next transaction can reserve only once this
    // one has released its log files.
    g_busy.store(false);
}

void KestrelTransactionThread::onOwnerThread(const std::function<void()>& f)
{
    // Calls f directly on the owner's thread, where a blocking queued call would deadlock.
    // Otherwise BlockingQueuedConnection makes the worker wait until the owner's event loop has
    // run f, so callbacks run in order while the captured members are still in use.
    if (QThread::currentThread() == thread())
        f();
    else
        QMetaObject::invokeMethod(this, f, Qt::BlockingQueuedConnection);
}

void KestrelTransactionThread::S(const QString& text)
{
    m_systemLog.write(text);
}

void KestrelTransactionThread::T(const QString& text)
{
    // The callback gets the text as reshaped by textDoLogu, while the transaction log gets the
    // text itself.
    if (m_farProcLog) {
        const QString line = textDoLogu(text);
        onOwnerThread([this, line] { m_farProcLog(line); });
    }
    m_transactionLog.write(text);
}

void KestrelTransactionThread::TS(const QString& text)
{
    T(text);
    S(text);
}

void KestrelTransactionThread::D(const QString& text)
{
    // Detail lines go only to the system log, and only while m_detailLog is set.
    if (m_detailLog)
        S(QStringLiteral("[DLog] ") + text);
}

void KestrelTransactionThread::openLogs()
{
    const QString systemLogName = m_programDir + QStringLiteral("Kestrel.log");
    m_systemLog.open(systemLogName, true);
    D(QStringLiteral("SystemLogName: ") + systemLogName);
    QDir().mkpath(m_trxLogPath);
    D(QStringLiteral("ForceDirectories: ") + m_trxLogPath);
    // The reference names a file: no separator may lead it out of the folder.
    QString reference = m_invoiceNo;
    // An invoice "A/17" gives the file "TransLog_A_17.log".
    reference.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QString transactionLogName =
        QDir(m_trxLogPath).filePath(QStringLiteral("TransLog_") + reference + QStringLiteral(".log"));
    m_transactionLog.open(transactionLogName, false);
    D(QStringLiteral("TransactionLogName: ") + transactionLogName);
}

void KestrelTransactionThread::closeLogs()
{
    // Logged before closing, because D writes into the system log.
    D(QStringLiteral("Close SystemLog"));
    D(QStringLiteral("CloseTransactionLog"));
    m_systemLog.close();
    m_transactionLog.close();
}

// Returns 0 when the file exists and its name matches rule.name without regard to case. Otherwise
// it logs the rule's message with the path or name and returns the rule's code, such as -2 for a
// missing library.
int KestrelTransactionThread::checkFile(const QString& path, const FileRule& rule)
{
    if (!QFileInfo::exists(path)) {
        S(QString::fromUtf8(rule.missing));
        S(QStringLiteral("Soubor: ") + path);
        return rule.missingCode;
    }
    const QString name = QFileInfo(path).fileName().toUpper();
    if (name != QString::fromLatin1(rule.name).toUpper()) {
        S(QString::fromUtf8(rule.wrongName));
        S(QStringLiteral("Soubor: ") + name);
        return rule.wrongNameCode;
    }
    return 0;
}

int KestrelTransactionThread::CheckSetting()
{
    D(QStringLiteral("DLLFile: ") + m_dllFile);
    // Without an explicit path, the library's file name in the program folder is used.
    if (m_dllFile.isEmpty()) {
        m_dllFile = m_programDir + QLatin1String(TermlinkLibrary::kFileName);
        D(QStringLiteral("DLLFile= ") + m_dllFile);
    }
    if (const int r = checkFile(m_dllFile,
                                {TermlinkLibrary::kFileName, "Chyba: DLL knihovna nebyla nalezena.", -2,
                                 "Chyba: Neplatný název DLL knihovny.", -13}))
        return r;

    D(QStringLiteral("CfgFile: ") + m_cfgFile);
    if (m_cfgFile.isEmpty()) {
        // Without an explicit configuration file, EcrCfg.ini is looked for in the library's
        // folder.
        m_cfgFile = QFileInfo(m_dllFile).absoluteDir().filePath(QLatin1String(kConfigName));
        D(QStringLiteral("CfgFile=") + m_cfgFile);
    }
    if (const int r = checkFile(m_cfgFile, {kConfigName, "Chyba: Konfigurační soubor nebyl nalezen.", -11,
                                            "Chyba: Neplatný název konfiguračního souboru.", -12}))
        return r;

    S(QStringLiteral("DLL knihovna: ") + m_dllFile);
    S(QStringLiteral("Konfig. soubor: ") + m_cfgFile);

    // A library already loaded by this object is reused; a load failure returns -2 with the
    // loader's reason logged.
    if (!m_library) {
        QString reason;
        m_library = TermlinkLibrary::load(m_dllFile, &reason);
        if (!m_library) {
            S(QStringLiteral("Chyba: DLL knihovnu nelze načíst."));
            S(QStringLiteral("Důvod: ") + reason);
            return -2;
        }
    }
    // The library gets the configuration file's absolute path in QFile::encodeName's file-name
    // encoding. Its return value is the check result, so any non-zero value stops run().
    const int opened = m_library->OpenLibrary(QFile::encodeName(QFileInfo(m_cfgFile).absoluteFilePath()).constData());
    D(QStringLiteral("OpenLibrary: %1").arg(opened));
    return opened;
}

void KestrelTransactionThread::runTransaction()
{
    const TermlinkLibrary& l = *m_library;
    D(QStringLiteral("fidTrx: ") + nazevTransakce(m_idTrx));
    // Inputs that do not belong to the kind are cleared so that fillInput adds no tag for them.
    // Purchase and refund send no cash-back, a purchase with cash-back sends no invoice, and the
    // two totals kinds send none of the four.
    if (m_idTrx == kind::kPurchase || m_idTrx == kind::kRefund) {
        m_cashBack = 0;
    } else if (m_idTrx == kind::kPurchaseCashBack) {
        m_invoiceNo.clear();
    } else if (m_idTrx == kind::kCloseTotals || m_idTrx == kind::kSubTotals) {
        m_amount = 0;
        m_cashBack = 0;
        m_currency = 0;
        m_invoiceNo.clear();
    }
    // Reset on each run, so a result from an earlier transaction cannot carry into this one.
    m_retPurchase = 0;
    m_outcomeUnknown = false;
    D(QStringLiteral("Trx Amount: %1").arg(m_amount));
    D(QStringLiteral("Trx Cashback: %1").arg(m_cashBack));
    D(QStringLiteral("Trx Currency: %1").arg(m_currency));
    D(QStringLiteral("Trx Invoice: ") + m_invoiceNo);

    const int root = l.CreatePrmTree(static_cast<uint32_t>(m_idTrx));
    if (root < 0) {
        // No exchange took place: never let the untouched 0 read as an approval.
        D(QStringLiteral("rootID (KestrelPosLib_CreatePrmTree) < 0"));
        m_retPurchase = root;
    } else {
        const int in = l.GetInputTree(0);
        const int out = l.GetOutputTree(0);
        D(QStringLiteral("rootID: %1").arg(root));
        D(QStringLiteral("inTreeId: %1").arg(in));
        D(QStringLiteral("outTreeId: %1").arg(out));
        // Tree id 0 is no error code, so it is reported as kTreeError, while a negative id is
        // passed on. in=0 and out=-3 give -70; in=5 and out=-3 give -3.
        if (in <= 0 || out <= 0) {
            const int failed = in <= 0 ? in : out;
            m_retPurchase = failed < 0 ? failed : kTreeError;
        } else if (fillInput(in)) {
            if (m_idTrx == kind::kPurchase || m_idTrx == kind::kRefund) {
                S(QStringLiteral("Číslo dokladu: ") + m_invoiceNo);
                T(QStringLiteral("Číslo dokladu: ") + m_invoiceNo);
            }
            if (m_idTrx >= kind::kPurchase && m_idTrx <= kind::kRefund) {
                T(QStringLiteral("Částka k platbě: ") + textCastky(m_amount));
                T(QStringLiteral("Kód měny: ") + currCode());
            }
            if (m_idTrx == kind::kPurchaseCashBack)
                T(QStringLiteral("Částka k výběru: ") + textCastky(m_cashBack));

            const int result = l.RunTransaction(static_cast<uint32_t>(m_idTrx), static_cast<uint32_t>(root));
            D(QStringLiteral("retTrn: %1").arg(result));
            // A non-zero result leaves the output tree unread. m_outcomeUnknown, which the finish
            // callback receives, comes from vysledekNeznamy for this kind, amount and code.
            if (result != 0) {
                m_retPurchase = result;
                m_outcomeUnknown = vysledekNeznamy(m_idTrx, m_amount, result);
                TS(QStringLiteral("Zpracování transakce se nezdařilo - data odpovědí nejsou platná"));
            } else {
                readOutput(out);
            }
        }
    }
    // The root tree is released on every path, including when CreatePrmTree gave a negative id.
    l.ReleaseTree(root);
    D(QStringLiteral("fRetPurchase: %1").arg(m_retPurchase));
}

bool KestrelTransactionThread::fillInput(int inTree)
{
    const TermlinkLibrary& l = *m_library;
    // Logs the message, stores the code as the result and returns false, so runTransaction does
    // not call RunTransaction.
    auto fail = [this](const char* message, int code) {
        T(QString::fromUtf8(message));
        m_retPurchase = code;
        return false;
    };
    // Tags are added only for a positive amount, cash-back and currency and for a non-empty
    // invoice; the first refused tag ends the input with its 90x code.
    if (m_cashBack > 0 && l.AddIntTag(inTree, tag::kCashBack, m_cashBack) != 0)
        return fail("Chyba částky pro výběr (CashBack)", kErrCashBack);
    if (m_amount > 0 && l.AddIntTag(inTree, tag::kAmount, m_amount) != 0)
        return fail("Chyba částky k platbě", kErrAmount);
    if (!m_invoiceNo.isEmpty()
        && l.AddStringTag(inTree, tag::kDocument, common::toWin1250(m_invoiceNo).constData()) != 0)
        return fail("Chyba čísla dokladu", kErrInvoice);
    if (m_currency > 0 && l.AddIntTag(inTree, tag::kCurrency, m_currency) != 0)
        return fail("Chyba kódu měny platby", kErrCurrency);
    // Only close of totals sends the running totals.
    if (m_idTrx != kind::kCloseTotals)
        return true;

    const int sub = l.AddSubTree(inTree, tag::kSubTree);
    D(QStringLiteral("- subTreeIn: %1").arg(sub));
    // A subtree id of 0 or below is not treated as an error; the transaction runs without the
    // totals.
    if (sub <= 0)
        return true;
    struct Soucet
    {
        unsigned tagPocet;
        std::int32_t pocet;
        const char* chybaPoctu;
        int kodPoctu;
        unsigned tagSumy;
        std::int64_t suma;
        const char* chybaSumy;
        int kodSumy;
    };
    // Each row pairs a count tag with a sum tag, together with their messages and codes. Counts go
    // in as integers; sums go in as text from textSouctu in windows-1250.
    const Soucet soucty[] = {
        {tag::kDebitCount, m_totals.DebitCnt, "Chyba počtu debetní operace", kErrDebitCnt, tag::kDebitSum,
         m_totals.DebitSum, "Chyba součtu debetní operace", kErrDebitSum},
        {tag::kCreditCount, m_totals.CreditCnt, "Chyba počtu kreditní operace", kErrCreditCnt, tag::kCreditSum,
         m_totals.CreditSum, "Chyba součtu kreditní operace", kErrCreditSum},
        {tag::kCashBackCount, m_totals.CashBackCnt, "Chyba počtu výběru částky (CashBack)", kErrCashBackCnt,
         tag::kCashBackSum, m_totals.CashBackSum, "Chyba součtu výběru částky (CashBack)", kErrCashBackSum},
    };
    // Rows go in the order debit, credit, cash-back, with the count before the sum; the first
    // refusal stops the loop.
    for (const Soucet& s : soucty) {
        if (l.AddIntTag(sub, s.tagPocet, s.pocet) != 0)
            return fail(s.chybaPoctu, s.kodPoctu);
        if (l.AddStringTag(sub, s.tagSumy, common::toWin1250(textSouctu(s.suma)).constData()) != 0)
            return fail(s.chybaSumy, s.kodSumy);
    }
    return true;
}

QString KestrelTransactionThread::readString(int tree, unsigned tag, bool* ok) const
{
    // Room for the longest slot (a ticket of 4096 characters) and its NUL,
    // whatever the tag: a short buffer would let the library write past it.
    std::array<char, 4098> buffer{};
    *ok = m_library->GetStringTag(tree, tag, buffer.data()) == 0;
    // The last byte is forced to NUL, so the QByteArray constructor stops inside the buffer even
    // when the library filled it completely.
    buffer.back() = '\0';
    // A failed read gives an empty string, which writeOutputLine shows as N/A.
    return *ok ? common::fromWin1250(QByteArray(buffer.data())) : QString();
}

void KestrelTransactionThread::writeOutputLine(int tree, unsigned tag, const QString& label, bool alsoSystem)
{
    bool ok = false;
    QString value = readString(tree, tag, &ok);
    // The card number is masked before it reaches any log or callback.
    if (ok && tag == tag::kCardNumber)
        value = QString::fromStdString(termlink::maskCardNumber(value.toStdString()));
    const QString line = ok ? label + QStringLiteral(": ") + value : label + QStringLiteral(": N/A");
    if (alsoSystem)
        TS(line);
    else
        T(line);
}

void KestrelTransactionThread::readOutput(int outTree)
{
    // Terminal id and time are logged before the response code is checked, so declines record them
    // too.
    writeOutputLine(outTree, tag::kTerminalId, QStringLiteral("Terminál ID"));
    writeOutputLine(outTree, tag::kDateTime, QStringLiteral("Datum a čas transakce"), true);
    // On a decline the code becomes the result, no further tags are read and the totals stay
    // unchanged.
    const int response = m_library->GetIntTag(outTree, tag::kResponseCode);
    if (!approvedCode(response)) {
        m_retPurchase = response;
        TS(QStringLiteral("Zpracování transakce: ZAMÍTNUTO"));
        return;
    }
    // Every approved code finishes as 0, so a response of 3 still reports result 0.
    m_retPurchase = 0;
    writeOutputLine(outTree, tag::kAuthCode, QStringLiteral("Kód autorizace"));
    writeOutputLine(outTree, tag::kCardNumber, QStringLiteral("Číslo karty"));
    writeOutputLine(outTree, tag::kCardType, QStringLiteral("Typ karty"));
    writeOutputLine(outTree, tag::kTransactionId, QStringLiteral("ID transakce"), true);
    writeOutputLine(outTree, tag::kSequenceNumber, QStringLiteral("Číslo SequenceNo"));
    writeOutputLine(outTree, tag::kMerchantTicket, QStringLiteral("Účtenka obchodník"));
    writeOutputLine(outTree, tag::kCustomerTicket, QStringLiteral("Účtenka zákazník"));
    TS(QStringLiteral("Zpracování transakce: SCHVÁLENO"));
    // Added before printing, so an approved payment counts at once; for the totals kinds
    // addToTotals adds nothing.
    addToTotals();
    if (m_idTrx == kind::kCloseTotals || m_idTrx == kind::kSubTotals)
        printTotals();
    // Cleared only after an approved close of totals has been printed; a sub-total leaves the
    // totals running.
    if (m_idTrx == kind::kCloseTotals)
        m_totals = TotalsTransaction{};
}

void KestrelTransactionThread::addToTotals()
{
    if (m_idTrx == kind::kPurchase || m_idTrx == kind::kPurchaseCashBack) {
        ++m_totals.DebitCnt;
        // The debit sum takes the amount plus the cash-back, widened to 64 bits first: 500 and 200
        // add 700.
        m_totals.DebitSum += std::int64_t{m_amount} + m_cashBack;
    }
    if (m_idTrx == kind::kRefund) {
        ++m_totals.CreditCnt;
        m_totals.CreditSum += m_amount;
    }
    if (m_idTrx == kind::kPurchaseCashBack) {
        ++m_totals.CashBackCnt;
        m_totals.CashBackSum += m_cashBack;
    }
}

void KestrelTransactionThread::printTotals()
{
    // A copy is captured, so the callback gets the totals as they are at this moment.
    const TotalsTransaction totals = m_totals;
    // A totals callback takes precedence. Without one, the totals go to the log callback as six
    // lines, and without either they are not shown.
    if (m_farProcTotalsPrint) {
        onOwnerThread([this, totals] { m_farProcTotalsPrint(totals); });
        return;
    }
    if (!m_farProcLog)
        return;
    const QStringList lines = {
        QStringLiteral("CELKEM: Debit počet : %1").arg(totals.DebitCnt),
        QStringLiteral("CELKEM: Debit součet: ") + textCastky(totals.DebitSum),
        QStringLiteral("CELKEM: Credit počet : %1").arg(totals.CreditCnt),
        QStringLiteral("CELKEM: Credit součet: ") + textCastky(totals.CreditSum),
        QStringLiteral("CELKEM: CashBack počet : %1").arg(totals.CashBackCnt),
        QStringLiteral("CELKEM: CashBack součet: ") + textCastky(totals.CashBackSum),
    };
    onOwnerThread([this, lines] {
        for (const QString& line : lines)
            m_farProcLog(line);
    });
}

void KestrelTransactionThread::finish()
{
    // Computed once and used for both the log and the finish callback.
    const QString text = textVysledku(m_retPurchase);
    TS(QStringLiteral("Výsledek transakce: ") + text);
    // The library is closed before the owner hears the result.
    m_library->CloseLibrary();
    S(QStringLiteral("Uvolnění DLL z paměti"));
    if (!m_farProcFinish) {
        D(QStringLiteral("FarProc Finish not defined"));
        return;
    }
    D(QStringLiteral("Call FarProc Finish:"));
    D(QStringLiteral("fRetPurchase: %1").arg(m_retPurchase));
    D(QStringLiteral("TextResult: ") + text);
    // Copied into the lambda. Because onOwnerThread blocks, run() closes the logs and releases the
    // busy flag only after the finish callback returns.
    const int code = m_retPurchase;
    const bool unknown = m_outcomeUnknown;
    const TotalsTransaction totals = m_totals;
    onOwnerThread([this, code, text, totals, unknown] { m_farProcFinish(code, text, totals, unknown); });
}

} // namespace payments
