#pragma once

#include "payments/PayTerminal.h"
#include "payments/TerminalLogFile.h"

#include <QString>
#include <QThread>

#include <functional>

namespace payments {

struct TermlinkLibrary;

// One card transaction against the terminal library, in a thread of its own
// that frees itself when it ends. The library is called from this thread only
// (register, open, trees, run, close); the procedures given by the starter
// (log, totals, start, finish, and the failed check) run on the thread that
// created this object, through blocking queued calls, so that the starter may
// touch its windows and the database there. Only one transaction runs in the
// process at a time (see reserve()).
class KestrelTransactionThread : public QThread
{
    Q_OBJECT
public:
    using LogProc = std::function<void(const QString& text)>;
    using TotalsProc = std::function<void(const TotalsTransaction& totals)>;
    using StartProc = std::function<void()>;
    // unknown: the terminal may have carried the payment out although no
    // valid answer arrived (see vysledekNeznamy).
    using FinishProc =
        std::function<void(int code, const QString& text, const TotalsTransaction& totals, bool unknown)>;
    using CheckFailedProc = std::function<void(int code, const QString& text)>;

    explicit KestrelTransactionThread(QObject* parent = nullptr);
    ~KestrelTransactionThread() override;

    // The process-wide busy flag: reserve() sets it and answers false when it
    // was set already; the thread clears it when it ends. A thread must be
    // started only after a successful reserve().
    static bool reserve();
    static bool busy();

    int transaction() const { return m_idTrx; }
    void setTransaction(int kind) { m_idTrx = kind; }
    int amount() const { return m_amount; }
    void setAmount(int hundredths) { m_amount = hundredths; }
    int cashBack() const { return m_cashBack; }
    void setCashBack(int hundredths) { m_cashBack = hundredths; }
    int currency() const { return m_currency; }
    void setCurrency(int code) { m_currency = code; }
    QString currCode() const;
    void setCurrCode(const QString& code);
    QString invoiceNo() const { return m_invoiceNo; }
    void setInvoiceNo(const QString& number) { m_invoiceNo = number; }
    TotalsTransaction totalsFields() const { return m_totals; }
    void setTotalsFields(const TotalsTransaction& totals) { m_totals = totals; }
    QString dllLibrary() const { return m_dllFile; }
    void setDLLLibrary(const QString& path) { m_dllFile = path; }
    QString configFile() const { return m_cfgFile; }
    void setConfigFile(const QString& path) { m_cfgFile = path; }
    QString trxLogPath() const { return m_trxLogPath; }
    void setTrxLogPath(const QString& path) { m_trxLogPath = path; }
    bool detailLog() const { return m_detailLog; }
    void setDetailLog(bool on) { m_detailLog = on; }

    void setFarProcLog(LogProc proc) { m_farProcLog = std::move(proc); }
    void setFarProcTotalsPrint(TotalsProc proc) { m_farProcTotalsPrint = std::move(proc); }
    void setFarProcStart(StartProc proc) { m_farProcStart = std::move(proc); }
    void setFarProcFinish(FinishProc proc) { m_farProcFinish = std::move(proc); }
    void setFarProcCheckFailed(CheckFailedProc proc) { m_farProcCheckFailed = std::move(proc); }

    // Uses these functions instead of loading the library file (tests).
    void setLibrary(const TermlinkLibrary* library) { m_library = library; }

protected:
    void run() override;

private:
    void openLogs();
    void closeLogs();
    // A file the check needs: it must exist and carry its name (compared
    // upper-cased); each fault logs its message and the file and gives its code.
    struct FileRule
    {
        const char* name;
        const char* missing;
        int missingCode;
        const char* wrongName;
        int wrongNameCode;
    };
    int checkFile(const QString& path, const FileRule& rule);
    int CheckSetting();
    void runTransaction();
    bool fillInput(int inTree);
    void readOutput(int outTree);
    void addToTotals();
    void printTotals();
    void finish();

    // Runs f on the thread that owns this object and waits for it.
    void onOwnerThread(const std::function<void()>& f);

    // Lines of the system log (S), of the transaction log (T, which goes to
    // the log procedure as well), of both, and the detail lines.
    void S(const QString& text);
    void T(const QString& text);
    void TS(const QString& text);
    void D(const QString& text);

    QString readString(int tree, unsigned tag, bool* ok) const;
    void writeOutputLine(int tree, unsigned tag, const QString& label, bool alsoSystem = false);

    TotalsTransaction m_totals;
    int m_idTrx = 0;
    int m_amount = 0;
    int m_cashBack = 0;
    int m_currency = 203;
    QString m_invoiceNo;
    LogProc m_farProcLog;
    TotalsProc m_farProcTotalsPrint;
    StartProc m_farProcStart;
    FinishProc m_farProcFinish;
    CheckFailedProc m_farProcCheckFailed;
    int m_retPurchase = 0;
    bool m_outcomeUnknown = false;
    QString m_programDir;  // with a trailing "/"
    QString m_dllFile;
    QString m_cfgFile;
    QString m_trxLogPath;
    TerminalLogFile m_systemLog;
    TerminalLogFile m_transactionLog;
    bool m_detailLog = false;
    const TermlinkLibrary* m_library = nullptr;
};

} // namespace payments
