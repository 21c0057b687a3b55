// The card runner end to end: the real libtermlink.so against termsim over
// TCP, the runner's database update on a fresh station database, its logs in a
// temporary program folder, and the progress window driven like an operator.

#include "payments/FrmPTerminalPrubeh.h"
#include "payments/KestrelTransactionThread.h"
#include "payments/PrubehPlatby.h"
#include "payments/TermlinkLibrary.h"
#include "payments/TerminalRunner.h"

#include "common/TextEncoding.h"
#include "db/Firebird.h"
#include "db/Query.h"
#include "settings/DataModul.h"
#include "StationDatabase.h"
#include "support/TempProgramDir.h"
#include "support/TermsimLauncher.h"
#include "support/TestDatabase.h"
#include "support/widgets/MessageAnswers.h"
#include "ui/OknoZpravy.h"

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using payments::FrmPTerminalPrubeh;
using payments::PayTerminal;
using payments::TerminalRunner;
using payments::VysledekPokusu;

namespace {

// The supplier, document and amount of the purchase the cases start. The amount is in hundredths,
// so 123450 is logged as 1234,50.
constexpr int kDodavatel = 1;
constexpr int kDoklad = 1234;
constexpr std::int32_t kCastka = 123450;
// The card number termsim is told to use. No file may contain it, only kKartaMaskovana with the
// middle digits starred.
const QByteArray kKarta = "5412751234567890";
const QString kKartaMaskovana = QStringLiteral("541275******7890");
// Upper bound in milliseconds for every wait on the runner, the transaction thread or termsim.
constexpr int kCekani = 15000;

// Functions of a library whose trees cannot be had: the runner must report
// the missing exchange as an error.
int32_t g_root = 0;
// Return values of the fake tree-creation and input-tree calls. The fakes are plain functions
// without captures, so each data row sets these globals before the run.
int32_t g_inTree = 1;
int32_t fakeOpen(const char*) { return 0; }
int32_t fakeZero() { return 0; }
int32_t fakeRegisterDisplay(KestrelDisplayCB) { return 0; }
int32_t fakeRegisterPrint(KestrelPrintCB) { return 0; }
int32_t fakeRegisterDialog(KestrelDialogCB) { return 0; }
int32_t fakeRun(uint32_t, uint32_t) { return 0; }
// Each stub reads the globals when called, so one library record built once can serve rows with
// different values.
int32_t fakeCreate(uint32_t) { return g_root; }
int32_t fakeInput(uint32_t) { return g_inTree; }
int32_t fakeOutput(uint32_t) { return 2; }
int32_t fakeRelease(int32_t) { return 0; }
int32_t fakeAddString(int32_t, uint32_t, const char*) { return 0; }
int32_t fakeAddInt(int32_t, uint32_t, int32_t) { return 0; }
int32_t fakeSubTree(int32_t, uint32_t) { return 3; }
int32_t fakeGetString(int32_t, uint32_t, char*) { return -72; }
int32_t fakeGetInt(int32_t, uint32_t) { return 0; }

// Builds a library record with each entry point set here bound to a stub, so the runner can be
// driven without a terminal.
payments::TermlinkLibrary fakeLibrary()
{
    payments::TermlinkLibrary l;
    l.OpenLibrary = fakeOpen;
    l.CloseLibrary = fakeZero;
    l.RegisterDisplayCB = fakeRegisterDisplay;
    l.RegisterPrintCB = fakeRegisterPrint;
    l.RegisterDialogCB = fakeRegisterDialog;
    l.RunTransaction = fakeRun;
    l.CreatePrmTree = fakeCreate;
    l.GetInputTree = fakeInput;
    l.GetOutputTree = fakeOutput;
    l.ReleaseTree = fakeRelease;
    l.AddStringTag = fakeAddString;
    l.AddIntTag = fakeAddInt;
    l.AddSubTree = fakeSubTree;
    l.GetStringTag = fakeGetString;
    l.GetIntTag = fakeGetInt;
    return l;
}

} // namespace

// Qt Test runs the private slots: initTestCase once, init and cleanup around each case, and each
// _data slot supplies the rows for the slot of the same name.
class TerminalRunnerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void schvaleniPoDvouSekundach();
    void castecneSchvaleni();
    void odmitnutiOpakovatSchvaleni();
    void odmitnutiZrusit();
    void podpis_data();
    void podpis();
    void chybaNastaveni_data();
    void chybaNastaveni();
    void druhyPozadavekZahozen();
    void ztraceneOdpovedi_data();
    void ztraceneOdpovedi();
    void behBezVymenySeNeschvali_data();
    void behBezVymenySeNeschvali();
    void uzaverkaSouctu();
    void vstupOknaDokladu_data();
    void vstupOknaDokladu();
    void oknoNelzeZavrit();

private:
    void zapsatEcrCfg(int port, int timeResponse = 5000);
    void propojitKnihovnu();
    void nastavitSoucty(int debitNum, qint64 debitSum);
    std::pair<int, qint64> soucty();
    QStringList radky(const QString& soubor) const;
    void overitMaskovaniKarty();
    // Starts the purchase of the test document.
    bool zahajit();
    // Waits until that many attempts have ended.
    static bool pockat(const QSignalSpy& pokusy, int pocet);
    static VysledekPokusu posledni(const QSignalSpy& pokusy);
    QString text(const char* label) const;
    bool viditelne(const char* objekt) const;
    void kliknout(const char* tlacitko);

    // Database template built once; each case copies it instead of creating the schema again.
    std::unique_ptr<testsupport::TestDatabase> m_vzor;
    std::unique_ptr<testsupport::TempProgramDir> m_dir;
    std::unique_ptr<testsupport::TestDatabase> m_databaze;
    std::unique_ptr<db::Firebird> m_firebird;
    std::unique_ptr<settings::DataModul> m_dataModul;
    std::unique_ptr<QWidget> m_hlavni;
    std::unique_ptr<TerminalRunner> m_runner;
    std::unique_ptr<payments::PrubehPlatby> m_prubeh;
};

// Creates the station schema in the template database and closes it, so init can copy the file.
void TerminalRunnerTest::initTestCase()
{
    // QSignalSpy keeps signal arguments as QVariant, so the attempt result type must be registered
    // before any spy records it.
    qRegisterMetaType<payments::VysledekPokusu>();
    m_vzor = std::make_unique<testsupport::TestDatabase>();
    db::Firebird firebird;
    m_vzor->open(firebird);
    stationdb::create(firebird, {});
    firebird.closeDatabase();
}

void TerminalRunnerTest::init()
{
    // A transaction of the case before must have ended: the busy flag is the process's.
    QTRY_VERIFY_WITH_TIMEOUT(!payments::KestrelTransactionThread::busy(), kCekani);
    m_dir = std::make_unique<testsupport::TempProgramDir>();
    m_databaze = std::make_unique<testsupport::TestDatabase>();
    // The fresh database file is replaced by a copy of the template.
    QVERIFY(QFile::remove(m_databaze->path()));
    QVERIFY(QFile::copy(m_vzor->path(), m_databaze->path()));
    m_firebird = std::make_unique<db::Firebird>();
    m_databaze->open(*m_firebird);
    db::Query q(m_firebird->connection());
    // Row 1 enables the terminal on the Ethernet profile with totals of 4 payments and 50000. An
    // approval is expected to make them 5 and 50000 + 123450; anything else leaves them as they
    // are.
    q.setSql(QStringLiteral("INSERT INTO UctenkyTerminal (id, useTerminal, profile, debitNum, debitSum) "
                            "VALUES (1, 1, 1, 4, 50000)"));
    q.prepare();
    q.execute();

    m_dataModul = std::make_unique<settings::DataModul>(m_dir->path());
    // The system-log checks below look for "[DLog]" lines.
    m_dataModul->nastaveni().DetailLog = true;
    m_hlavni = std::make_unique<QWidget>();
    m_hlavni->resize(800, 600);
    m_runner = std::make_unique<TerminalRunner>(*m_firebird, *m_dataModul);
    // Short intervals keep the cases fast; schvaleniPoDvouSekundach switches back to the program's
    // own.
    m_runner->setIntervaly({10, 50, 1000});
    m_prubeh = std::make_unique<payments::PrubehPlatby>(*m_runner, m_hlavni.get());
    // The real library is linked into the program folder, the path the system log reports for it.
    // chybaNastaveni deletes this link to get the missing-library error.
    propojitKnihovnu();
}

// Waits for the transaction thread first, because a running attempt still uses the runner, the
// database and the program folder. Then it releases each object before what it uses, with the
// folder last.
void TerminalRunnerTest::cleanup()
{
    QTRY_VERIFY_WITH_TIMEOUT(!payments::KestrelTransactionThread::busy(), kCekani);
    m_prubeh.reset();
    m_runner.reset();
    m_hlavni.reset();
    m_dataModul.reset();
    m_firebird->closeDatabase();
    m_firebird.reset();
    m_databaze.reset();
    m_dir.reset();
}

void TerminalRunnerTest::propojitKnihovnu()
{
    QVERIFY(QFile::link(testsupport::binDir() + QStringLiteral("/libtermlink.so"), m_dir->file("libtermlink.so")));
}

// Writes a minimal configuration that points the library at termsim's TCP port, with a 2000 ms
// confirm time and the given response time. It also puts the library's log inside the program
// folder, where the card-masking check reads it.
void TerminalRunnerTest::zapsatEcrCfg(int port, int timeResponse)
{
    m_dir->write(QStringLiteral("EcrCfg.ini"), QStringLiteral("[General]\r\nDefaultProfile=Profile_Eth\r\n"
                                                              "timeConfirm=2000\r\ntimeResponse=%1\r\n"
                                                              "[Profile_Eth]\r\nTerminalIP=127.0.0.1\r\n"
                                                              "TerminalPort=%2\r\n[Logger]\r\nLogging=1\r\n"
                                                              "Level=WARNING\r\nPathLog=%3\r\n")
                                                   .arg(timeResponse)
                                                   .arg(port)
                                                   .arg(m_dir->file("Log"))
                                                   .toLatin1());
}

void TerminalRunnerTest::nastavitSoucty(int debitNum, qint64 debitSum)
{
    db::Query q(m_firebird->connection());
    q.setSql(QStringLiteral("UPDATE UctenkyTerminal SET debitNum=:n, debitSum=:s WHERE id=1"));
    q.prepare();
    q.setParam(QStringLiteral("n"), debitNum);
    q.setParam(QStringLiteral("s"), debitSum);
    q.execute();
}

// Reads the stored payment count and sum of row 1.
std::pair<int, qint64> TerminalRunnerTest::soucty()
{
    db::Query q(m_firebird->connection());
    q.setSql(QStringLiteral("SELECT debitNum, debitSum FROM UctenkyTerminal WHERE id=1"));
    q.prepare();
    q.open();
    const std::pair<int, qint64> r{q.field(0).asInt(), q.field(1).asInt64()};
    q.close();
    return r;
}

QStringList TerminalRunnerTest::radky(const QString& soubor) const
{
    // Every line without its time stamp ("[dd.MM.yyyy hh:mm:ss] " or the
    // application log's "dd.MM.yyyy H:mm:ss ").
    QStringList vysledek;
    // Logs are written in windows-1250 with CRLF line ends.
    const QString obsah = common::fromWin1250(m_dir->read(soubor));
    for (QString radek : obsah.split(QStringLiteral("\r\n"))) {
        // Drops everything up to the first "] ", so a time-stamped "[DLog] OpenLibrary: 0" line
        // keeps only that text. A line with '[' but no "] " loses just the '[' (indexOf gives -1,
        // plus 2 is 1).
        if (radek.startsWith(QLatin1Char('[')))
            radek = radek.mid(radek.indexOf(QLatin1String("] ")) + 2);
        vysledek << radek;
    }
    return vysledek;
}

// Fails if the full card number appears in any file under the program folder, subfolders included.
void TerminalRunnerTest::overitMaskovaniKarty()
{
    int souboru = 0;
    QDirIterator it(m_dir->path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray obsah = f.readAll();
        QVERIFY2(!obsah.contains(kKarta), qPrintable(it.filePath()));
        ++souboru;
    }
    // The application log, the system log, the transaction log and the library's log.
    QVERIFY(souboru >= 4);
}

bool TerminalRunnerTest::zahajit()
{
    return m_runner->zahajitNakup(kCastka, kDoklad, kDodavatel) == TerminalRunner::Zahajeni::Zahajeno;
}

bool TerminalRunnerTest::pockat(const QSignalSpy& pokusy, int pocet)
{
    // Waits for at least that many attempts and then demands exactly that many, so an extra
    // attempt fails the case.
    return QTest::qWaitFor([&] { return pokusy.count() >= pocet; }, kCekani) && pokusy.count() == pocet;
}

VysledekPokusu TerminalRunnerTest::posledni(const QSignalSpy& pokusy)
{
    // An empty spy yields a default result, so the comparisons fail instead of reading a missing
    // argument.
    return pokusy.isEmpty() ? VysledekPokusu{} : pokusy.last().at(0).value<VysledekPokusu>();
}

QString TerminalRunnerTest::text(const char* label) const
{
    FrmPTerminalPrubeh* okno = m_prubeh->okno();
    // Without an open window the label text is empty.
    return okno ? okno->findChild<QLabel*>(label)->text() : QString();
}

bool TerminalRunnerTest::viditelne(const char* objekt) const
{
    FrmPTerminalPrubeh* okno = m_prubeh->okno();
    return okno && okno->findChild<QWidget*>(objekt)->isVisible();
}

void TerminalRunnerTest::kliknout(const char* tlacitko)
{
    QVERIFY(m_prubeh->okno());
    QTest::mouseClick(m_prubeh->okno()->findChild<QPushButton*>(tlacitko), Qt::LeftButton);
}

// One approved purchase with the program's own intervals. Checks the signals, the window, the
// two-second hand-over, the totals, the request sent and the three logs.
void TerminalRunnerTest::schvaleniPoDvouSekundach()
{
    testsupport::TermsimLauncher termsim;
    QVERIFY(termsim.startTcp({"--card", QString::fromLatin1(kKarta)}));
    zapsatEcrCfg(termsim.port(), 7000);
    m_runner->setIntervaly({});  // the program's own: the result comes two seconds after the answer

    QSignalSpy zahajeni(m_runner.get(), &TerminalRunner::prubehZahajen);
    QSignalSpy pokusy(m_runner.get(), &TerminalRunner::pokusUkoncen);
    QSignalSpy dokonceni(m_runner.get(), &TerminalRunner::platbaDokoncena);
    QElapsedTimer hodiny;
    hodiny.start();
    qint64 odpoved = -1;
    qint64 predani = -1;
    connect(m_runner.get(), &TerminalRunner::pokusUkoncen, this, [&] { odpoved = hodiny.elapsed(); });
    connect(m_runner.get(), &TerminalRunner::platbaDokoncena, this, [&] { predani = hodiny.elapsed(); });
    QVERIFY(zahajit());
    QTRY_COMPARE_WITH_TIMEOUT(zahajeni.count(), 1, kCekani);
    // The start signal carries the response time in seconds: the 7000 ms written above gives 7,
    // which the countdown also shows.
    QCOMPARE(zahajeni.at(0).at(0).toInt(), 7);
    QVERIFY(m_prubeh->okno() && m_prubeh->okno()->isVisible());
    QCOMPARE(text("lblTitulek"), QStringLiteral("Probíhá autorizace platby..."));
    QCOMPARE(text("lblOdpocet"), QStringLiteral("7 sec."));
    QVERIFY(!viditelne("btnOpakovat") && !viditelne("btnZrusit") && !viditelne("lblVysledek"));

    QTRY_COMPARE_WITH_TIMEOUT(pokusy.count(), 1, kCekani);
    const auto vysledek = pokusy.at(0).at(0).value<VysledekPokusu>();
    QCOMPARE(vysledek.stav, VysledekPokusu::Stav::Schvaleno);
    QCOMPARE(vysledek.kod, 0);
    QCOMPARE(text("lblVysledek"), QStringLiteral("SCHVÁLENO"));
    QCOMPARE(m_prubeh->okno()->height(), FrmPTerminalPrubeh::kVyskaPrubeh);
    QVERIFY(!viditelne("lblOdpocet") && !viditelne("btnOpakovat") && !viditelne("btnZrusit"));
    // Between the attempt's result and the hand-over, the overall result stays pending.
    QCOMPARE(m_runner->payTerminal().TrxResult, PayTerminal::kPending);

    QTRY_COMPARE_WITH_TIMEOUT(dokonceni.count(), 1, kCekani);
    // The hand-over follows the result after the program's two-second delay. The 10 ms below 2000
    // allows for timer rounding, and the 3000 ceiling allows for a slow machine.
    QVERIFY2(predani - odpoved >= 1990 && predani - odpoved < 3000, qPrintable(QString::number(predani - odpoved)));
    QCOMPARE(dokonceni.at(0).at(0).toInt(), PayTerminal::kApproved);
    QCOMPARE(m_runner->payTerminal().TrxResult, PayTerminal::kApproved);
    QVERIFY(!m_prubeh->okno());

    // One more payment, and the amount added: 50000 + 123450 = 173450.
    QCOMPARE(soucty(), (std::pair<int, qint64>{5, 50000 + kCastka}));
    QCOMPARE(m_runner->payTerminal().TrxTotals.DebitCnt, 5);

    QVERIFY(termsim.waitForRecorded(1));
    // The request ends with fields carrying 123450 and 1234, this purchase's amount and document.
    QVERIFY2(termsim.recorded().at(0).endsWith(QStringLiteral("|T00|B123450|I203|S1234")),
             qPrintable(termsim.recorded().at(0)));

    const QStringList transakce = radky(QStringLiteral("Transactions/TransLog_1234.log"));
    for (const QString& radek :
         {QStringLiteral("Číslo dokladu: 1234"), QStringLiteral("Částka k platbě: 1234,50"),
          QStringLiteral("Kód měny: CZK"), QStringLiteral("Terminál ID: 12345678"),
          QStringLiteral("Kód autorizace: AUTH009"), QStringLiteral("Číslo karty: ") + kKartaMaskovana,
          QStringLiteral("Typ karty: VISA"), QStringLiteral("ID transakce: 000000123456"),
          QStringLiteral("Číslo SequenceNo: N/A"), QStringLiteral("Účtenka obchodník: N/A"),
          QStringLiteral("Zpracování transakce: SCHVÁLENO"),
          QStringLiteral("Výsledek transakce: Transakce schválena")})
        QVERIFY2(transakce.contains(radek), qPrintable(radek + QStringLiteral("\n") + transakce.join('\n')));
    // Within the transaction log, the document number comes before the processing result.
    QVERIFY(transakce.indexOf(QStringLiteral("Číslo dokladu: 1234"))
            < transakce.indexOf(QStringLiteral("Zpracování transakce: SCHVÁLENO")));

    const QStringList system = radky(QStringLiteral("Kestrel.log"));
    for (const QString& radek :
         {QStringLiteral("DLL knihovna: ") + m_dir->file("libtermlink.so"),
          QStringLiteral("Konfig. soubor: ") + m_dir->file("EcrCfg.ini"), QStringLiteral("[DLog] OpenLibrary: 0"),
          QStringLiteral("[DLog] fidTrx: 1 - KESTREL_TRX_PURCHASE_CID"), QStringLiteral("Číslo dokladu: 1234"),
          QStringLiteral("Zpracování transakce: SCHVÁLENO"),
          QStringLiteral("Výsledek transakce: Transakce schválena"), QStringLiteral("Uvolnění DLL z paměti"),
          QStringLiteral("[DLog] fRetPurchase: 0"), QStringLiteral("[DLog] CloseTransactionLog")})
        QVERIFY2(system.contains(radek), qPrintable(radek + QStringLiteral("\n") + system.join('\n')));
    // The authorisation code goes to the transaction log but not to the system log.
    QVERIFY(!system.contains(QStringLiteral("Kód autorizace: AUTH009")));

    // The transaction-log lines, the callbacks' tests and the tickets reach the application log.
    const QString aplikace = common::fromWin1250(m_dir->read(QStringLiteral("Orvix-Vaduvod.log")));
    for (const QString& text :
         {QStringLiteral("Register CB dialog test OK"), QStringLiteral("Register CB Printer test OK"),
          QStringLiteral("Register CB Display test OK"), QStringLiteral("------- Ticket [Immediated] ---------"),
          QStringLiteral("STK TERMINAL TICKET 00 CARD ") + kKartaMaskovana,
          QStringLiteral("Číslo karty: ") + kKartaMaskovana, QStringLiteral("Výsledek transakce: Transakce schválena")})
        QVERIFY2(aplikace.contains(text), qPrintable(text));
    overitMaskovaniKarty();
}

// termsim's partial approval is reported and counted like a full one.
void TerminalRunnerTest::castecneSchvaleni()
{
    testsupport::TermsimLauncher termsim;
    QVERIFY(termsim.startTcp({"--scenario", "partial"}));
    zapsatEcrCfg(termsim.port());
    QSignalSpy pokusy(m_runner.get(), &TerminalRunner::pokusUkoncen);
    QSignalSpy dokonceni(m_runner.get(), &TerminalRunner::platbaDokoncena);
    QVERIFY(zahajit());
    QVERIFY(pockat(pokusy, 1));
    const VysledekPokusu vysledek = posledni(pokusy);
    QCOMPARE(vysledek.stav, VysledekPokusu::Stav::Schvaleno);
    QCOMPARE(vysledek.kod, 0);
    QCOMPARE(text("lblVysledek"), QStringLiteral("SCHVÁLENO"));
    QTRY_COMPARE_WITH_TIMEOUT(dokonceni.count(), 1, kCekani);
    QCOMPARE(dokonceni.at(0).at(0).toInt(), PayTerminal::kApproved);
    QCOMPARE(soucty().first, 5);
}

// A refusal keeps the window open with retry and cancel, and does not finish the payment. A retry
// against a second, approving termsim then completes it.
void TerminalRunnerTest::odmitnutiOpakovatSchvaleni()
{
    testsupport::TermsimLauncher odmita;
    testsupport::TermsimLauncher schvali;
    QVERIFY(odmita.startTcp({"--scenario", "decline", "--code", "51"}));
    QVERIFY(schvali.startTcp());
    zapsatEcrCfg(odmita.port());
    QSignalSpy pokusy(m_runner.get(), &TerminalRunner::pokusUkoncen);
    QSignalSpy dokonceni(m_runner.get(), &TerminalRunner::platbaDokoncena);

    QVERIFY(zahajit());
    QVERIFY(pockat(pokusy, 1));
    VysledekPokusu vysledek = posledni(pokusy);
    QCOMPARE(vysledek.stav, VysledekPokusu::Stav::Zamitnuto);
    QCOMPARE(vysledek.kod, 51);
    QCOMPARE(text("lblVysledek"), QStringLiteral("ZAMÍTNUTO"));
    QCOMPARE(text("lblChyba"), QStringLiteral("Nelze se připojit k centrálním systémům"));
    QCOMPARE(m_prubeh->okno()->height(), FrmPTerminalPrubeh::kVyskaChyba);
    QVERIFY(viditelne("btnOpakovat") && viditelne("btnZrusit") && viditelne("lblChyba"));
    // Gives a wrongly sent finish time to arrive before the check that none came.
    QTest::qWait(100);
    QCOMPARE(dokonceni.count(), 0);  // a refusal waits for the operator
    QCOMPARE(soucty(), (std::pair<int, qint64>{4, 50000}));

    // The operator has the terminal fixed (here: another one) and tries again.
    zapsatEcrCfg(schvali.port());
    // The retry reaches the second termsim, so the rewritten configuration is read again for the
    // new attempt.
    kliknout("btnOpakovat");
    QVERIFY(pockat(pokusy, 2));
    vysledek = posledni(pokusy);
    QCOMPARE(vysledek.stav, VysledekPokusu::Stav::Schvaleno);
    QTRY_COMPARE_WITH_TIMEOUT(dokonceni.count(), 1, kCekani);
    QCOMPARE(dokonceni.at(0).at(0).toInt(), PayTerminal::kApproved);
    QCOMPARE(soucty(), (std::pair<int, qint64>{5, 50000 + kCastka}));

    // The same document, the same transaction log, appended.
    QVERIFY(schvali.waitForRecorded(1));
    QVERIFY(schvali.recorded().at(0).endsWith(QStringLiteral("|S1234")));
    const QStringList transakce = radky(QStringLiteral("Transactions/TransLog_1234.log"));
    // Both attempts wrote to the same per-document log, the refusal before the approval.
    QCOMPARE(transakce.count(QStringLiteral("Číslo dokladu: 1234")), 2);
    const qsizetype zamitnuto = transakce.indexOf(QStringLiteral("Zpracování transakce: ZAMÍTNUTO"));
    QVERIFY(zamitnuto >= 0);
    QVERIFY(zamitnuto < transakce.indexOf(QStringLiteral("Zpracování transakce: SCHVÁLENO")));
    QVERIFY(transakce.contains(QStringLiteral("Výsledek transakce: Nelze se připojit k centrálním systémům")));
    // The system log parts the attempts with an empty line.
    QVERIFY(radky(QStringLiteral("Kestrel.log")).contains(QString()));
}

// Cancelling after a refusal finishes the payment at once as abandoned, closes the window and ends
// the run.
void TerminalRunnerTest::odmitnutiZrusit()
{
    testsupport::TermsimLauncher termsim;
    QVERIFY(termsim.startTcp({"--scenario", "decline", "--code", "56"}));
    zapsatEcrCfg(termsim.port());
    QSignalSpy pokusy(m_runner.get(), &TerminalRunner::pokusUkoncen);
    QSignalSpy dokonceni(m_runner.get(), &TerminalRunner::platbaDokoncena);
    QVERIFY(zahajit());
    // Someone changes the row meanwhile: the finish stores the runner's totals anyway.
    nastavitSoucty(99, 1);
    QVERIFY(pockat(pokusy, 1));
    const VysledekPokusu vysledek = posledni(pokusy);
    QCOMPARE(vysledek.kod, 56);
    // The totals set meanwhile (99 and 1) are overwritten with the runner's own, 4 and 50000.
    QCOMPARE(soucty(), (std::pair<int, qint64>{4, 50000}));

    kliknout("btnZrusit");
    QCOMPARE(dokonceni.count(), 1);  // at once
    QCOMPARE(dokonceni.at(0).at(0).toInt(), PayTerminal::kAbandoned);
    QCOMPARE(m_runner->payTerminal().TrxResult, PayTerminal::kAbandoned);
    QVERIFY(!m_prubeh->okno());
    QVERIFY(!m_runner->probiha());
}

// Button 1 answers that the signatures match. Button 2 says they differ, which turns the approval
// into refusal code 50 and leaves the count at 4.
void TerminalRunnerTest::podpis_data()
{
    QTest::addColumn<int>("tlacitko");
    QTest::addColumn<int>("stav");
    QTest::addColumn<QString>("chyba");
    QTest::addColumn<int>("debitNum");
    QTest::newRow("podpisy shodne") << 1 << int(VysledekPokusu::Stav::Schvaleno) << QString() << 5;
    QTest::newRow("podpisy se lisi") << 2 << int(VysledekPokusu::Stav::Zamitnuto)
                                     << QStringLiteral("Transakce odmítnuta (terminálem, zpracováním, vypršením "
                                                       "časového limitu atd.)")
                                     << 4;
}

void TerminalRunnerTest::podpis()
{
    QFETCH(int, tlacitko);
    QFETCH(int, stav);
    QFETCH(QString, chyba);
    QFETCH(int, debitNum);
    testsupport::TermsimLauncher termsim;
    QVERIFY(termsim.startTcp({"--scenario", "signature", "--card", QString::fromLatin1(kKarta)}));
    zapsatEcrCfg(termsim.port());
    QSignalSpy pokusy(m_runner.get(), &TerminalRunner::pokusUkoncen);
    // Answers the signature question with the row's button and records the question's caption and
    // text.
    testsupport::MessageAnswers odpovedi{tlacitko};
    QVERIFY(zahajit());
    QVERIFY(pockat(pokusy, 1));
    const VysledekPokusu vysledek = posledni(pokusy);
    QCOMPARE(odpovedi.captions().value(0) + QLatin1Char('|') + odpovedi.texts().value(0),
             QStringLiteral("Porovnání podpisů|Porovnejte prosím podpis na účtence a na kartě.\n"
                            "Jsou podpisy shodné ?"));
    QCOMPARE(int(vysledek.stav), stav);
    if (tlacitko == 2) {
        QCOMPARE(vysledek.kod, 50);
        QCOMPARE(text("lblVysledek"), QStringLiteral("ZAMÍTNUTO"));
        QCOMPARE(text("lblChyba"), chyba);
        // The library reversed the purchase.
        QVERIFY(termsim.waitForRecorded(3));
        QVERIFY(termsim.recorded().join('\n').contains(QStringLiteral("|T10|")));
        // A refusal waits for the operator, so the case cancels to end the run.
        kliknout("btnZrusit");
    }
    // Both the stored count and the end of the run are polled until they settle within kCekani.
    QTRY_COMPARE_WITH_TIMEOUT(soucty().first, debitNum, kCekani);
    QTRY_VERIFY_WITH_TIMEOUT(!m_runner->probiha(), kCekani);
    overitMaskovaniKarty();
}

// Each row removes one file the library needs and expects its error code and its line in the
// system log: -2 for the library, -11 for the configuration.
void TerminalRunnerTest::chybaNastaveni_data()
{
    QTest::addColumn<QString>("chybi");
    QTest::addColumn<int>("kod");
    QTest::addColumn<QString>("radek");
    QTest::newRow("knihovna") << QStringLiteral("libtermlink.so") << -2
                              << QStringLiteral("Chyba: DLL knihovna nebyla nalezena.");
    QTest::newRow("konfigurace") << QStringLiteral("EcrCfg.ini") << -11
                                 << QStringLiteral("Chyba: Konfigurační soubor nebyl nalezen.");
}

void TerminalRunnerTest::chybaNastaveni()
{
    QFETCH(QString, chybi);
    QFETCH(int, kod);
    QFETCH(QString, radek);
    // Port 1 is never contacted: no start signal follows and nothing reaches a terminal.
    zapsatEcrCfg(1);
    QVERIFY(QFile::remove(m_dir->file(chybi)));
    QSignalSpy zahajeni(m_runner.get(), &TerminalRunner::prubehZahajen);
    QSignalSpy pokusy(m_runner.get(), &TerminalRunner::pokusUkoncen);
    QSignalSpy dokonceni(m_runner.get(), &TerminalRunner::platbaDokoncena);
    QVERIFY(zahajit());
    QVERIFY(pockat(pokusy, 1));
    const VysledekPokusu vysledek = posledni(pokusy);

    // The operator sees why and can only give up; nothing reached a terminal.
    QCOMPARE(vysledek.stav, VysledekPokusu::Stav::ChybaNastaveni);
    QCOMPARE(vysledek.kod, kod);
    QCOMPARE(zahajeni.count(), 0);
    QVERIFY(m_prubeh->okno() && m_prubeh->okno()->isVisible());
    QCOMPARE(text("lblVysledek"), QStringLiteral("ZAMÍTNUTO"));
    QCOMPARE(text("lblChyba"), vysledek.text);
    // The message starts with the code as a positive number, so -2 shows as "#2: ".
    QVERIFY(text("lblChyba").startsWith(QStringLiteral("#%1: ").arg(-kod)));
    // Only cancel is offered; retry stays hidden.
    QVERIFY(!viditelne("btnOpakovat") && viditelne("btnZrusit"));
    const QStringList system = radky(QStringLiteral("Kestrel.log"));
    QVERIFY2(system.contains(radek), qPrintable(system.join('\n')));
    QVERIFY(system.contains(QStringLiteral("[DLog] CheckSetting: #%1").arg(kod)));
    // Either there is no transaction log, or it holds nothing but empty lines.
    QVERIFY(!QFile::exists(m_dir->file("Transactions/TransLog_1234.log"))
            || radky(QStringLiteral("Transactions/TransLog_1234.log")).join(QString()).isEmpty());

    kliknout("btnZrusit");
    QCOMPARE(dokonceni.count(), 1);
    QCOMPARE(dokonceni.at(0).at(0).toInt(), PayTerminal::kAbandoned);
    QCOMPARE(soucty(), (std::pair<int, qint64>{4, 50000}));
}

// While one purchase runs, a second start on the same runner and a request from another runner are
// both turned away, since the busy flag belongs to the process. termsim must record a single
// purchase request.
void TerminalRunnerTest::druhyPozadavekZahozen()
{
    testsupport::TermsimLauncher termsim;
    QVERIFY(termsim.startTcp({"--activity", "4", "--gap", "250"}));
    zapsatEcrCfg(termsim.port());
    QSignalSpy zahajeni(m_runner.get(), &TerminalRunner::prubehZahajen);
    QSignalSpy pokusy(m_runner.get(), &TerminalRunner::pokusUkoncen);
    QSignalSpy odpocet(m_runner.get(), &TerminalRunner::odpocetZmenen);
    m_runner->setIntervaly({10, 50, 200});
    QVERIFY(zahajit());
    QTRY_COMPARE_WITH_TIMEOUT(zahajeni.count(), 1, kCekani);
    QVERIFY(payments::KestrelTransactionThread::busy());
    // The countdown runs while the terminal works.
    QTRY_VERIFY_WITH_TIMEOUT(!odpocet.isEmpty(), kCekani);
    // The first countdown change shows 4, one below the 5 s response time that zapsatEcrCfg writes
    // by default.
    QCOMPARE(odpocet.at(0).at(0).toInt(), 4);
    QCOMPARE(text("lblOdpocet"), QStringLiteral("%1 sec.").arg(m_runner->payTerminal().TrxResponse));

    // The runner's own start again, and another caller's request.
    m_runner->PlatbaKartou();
    TerminalRunner druhy(*m_firebird, *m_dataModul);
    QCOMPARE(druhy.zahajitNakup(100, 99, kDodavatel), TerminalRunner::Zahajeni::Obsazeno);
    QCOMPARE(m_runner->zahajitNakup(100, 99, kDodavatel), TerminalRunner::Zahajeni::Obsazeno);

    QVERIFY(pockat(pokusy, 1));
    QTRY_VERIFY_WITH_TIMEOUT(!payments::KestrelTransactionThread::busy(), kCekani);
    // Leaves time for a late start to show up before counting.
    QTest::qWait(200);
    QCOMPARE(zahajeni.count(), 1);
    QCOMPARE(pokusy.count(), 1);
    QStringList pozadavky = termsim.recorded().filter(QStringLiteral("|T00|"));
    QCOMPARE(pozadavky.size(), 1);
    QCOMPARE(soucty().first, 5);
}

void TerminalRunnerTest::ztraceneOdpovedi_data()
{
    QTest::addColumn<QString>("scenar");
    QTest::addColumn<int>("stav");
    // Confirmed, then silence: the terminal may have charged the card.
    QTest::newRow("po potvrzeni") << QStringLiteral("silence-after-confirm") << int(VysledekPokusu::Stav::Neznamy);
    // Never confirmed: nothing was done, trying again is safe.
    QTest::newRow("bez potvrzeni") << QStringLiteral("silence") << int(VysledekPokusu::Stav::Zamitnuto);
}

void TerminalRunnerTest::ztraceneOdpovedi()
{
    QFETCH(QString, scenar);
    QFETCH(int, stav);
    testsupport::TermsimLauncher termsim;
    QVERIFY(termsim.startTcp({"--scenario", scenar}));
    // A one-second response time makes the silence end the attempt quickly.
    zapsatEcrCfg(termsim.port(), 1000);
    QSignalSpy pokusy(m_runner.get(), &TerminalRunner::pokusUkoncen);
    QVERIFY(zahajit());
    QVERIFY(pockat(pokusy, 1));
    const VysledekPokusu vysledek = posledni(pokusy);
    QCOMPARE(int(vysledek.stav), stav);
    QVERIFY(vysledek.kod != 0);
    QVERIFY(viditelne("btnOpakovat") && viditelne("btnZrusit"));
    // Only an unknown outcome adds the warning text and the VÝSLEDEK NEZNÁMÝ heading. A plain
    // refusal shows ZAMÍTNUTO.
    const bool varuje = text("lblChyba").contains(FrmPTerminalPrubeh::textNeznamehoVysledku());
    QCOMPARE(varuje, stav == int(VysledekPokusu::Stav::Neznamy));
    QCOMPARE(text("lblVysledek"),
             varuje ? QStringLiteral("VÝSLEDEK NEZNÁMÝ") : QStringLiteral("ZAMÍTNUTO"));
    QVERIFY(text("lblChyba").startsWith(vysledek.text));
    kliknout("btnZrusit");
}

// Values the fake library returns from tree creation and the input-tree call. A negative root
// comes back as the code itself; an input tree of 0 or below gives -70.
void TerminalRunnerTest::behBezVymenySeNeschvali_data()
{
    QTest::addColumn<int>("root");
    QTest::addColumn<int>("inTree");
    QTest::addColumn<int>("kod");
    QTest::newRow("koren zaporny") << -5 << 1 << -5;
    QTest::newRow("vstupni strom 0") << 0 << 0 << -70;
    QTest::newRow("vstupni strom zaporny") << 0 << -70 << -70;
}

void TerminalRunnerTest::behBezVymenySeNeschvali()
{
    QFETCH(int, root);
    QFETCH(int, inTree);
    QFETCH(int, kod);
    zapsatEcrCfg(1);
    g_root = root;
    g_inTree = inTree;
    // Built once and static, so the pointer given to the runner stays valid for every row.
    static const payments::TermlinkLibrary knihovna = fakeLibrary();
    m_runner->setLibrary(&knihovna);
    QSignalSpy pokusy(m_runner.get(), &TerminalRunner::pokusUkoncen);
    QVERIFY(zahajit());
    QVERIFY(pockat(pokusy, 1));
    const VysledekPokusu vysledek = posledni(pokusy);
    QCOMPARE(vysledek.stav, VysledekPokusu::Stav::Zamitnuto);
    QCOMPARE(vysledek.kod, kod);
    QCOMPARE(text("lblVysledek"), QStringLiteral("ZAMÍTNUTO"));
    // Nothing was exchanged, so the stored count stays at 4.
    QCOMPARE(soucty().first, 4);
    kliknout("btnZrusit");
}

void TerminalRunnerTest::uzaverkaSouctu()
{
    // Closing the totals (no caller of the program asks for it yet) sends the
    // stored totals, a negative sum with its sign, and stores zeros after.
    testsupport::TermsimLauncher termsim;
    QVERIFY(termsim.startTcp());
    zapsatEcrCfg(termsim.port());
    // The stored totals and the runner's record get the same debit figures, and after the close
    // both must be zero.
    nastavitSoucty(3, -100);
    m_runner->setDodavatel(kDodavatel);
    PayTerminal& p = m_runner->payTerminal();
    p.Transaction = 7;
    p.TrxTotals = {3, -100, 2, 5000, 0, 0};
    QSignalSpy pokusy(m_runner.get(), &TerminalRunner::pokusUkoncen);
    // Runs the closing directly, without a purchase start, and waits for its one attempt.
    m_runner->spustitKestrelTerminal(0);
    QVERIFY(pockat(pokusy, 1));
    QCOMPARE(posledni(pokusy).stav, VysledekPokusu::Stav::Schvaleno);
    QVERIFY(termsim.waitForRecorded(1));
    QVERIFY2(termsim.recorded().at(0).endsWith(QStringLiteral("|T60|L0010010003-0000000000000001000002"
                                                              "+0000000000000050000000+000000000000000000")),
             qPrintable(termsim.recorded().at(0)));
    QCOMPARE(soucty(), (std::pair<int, qint64>{0, 0}));
    QCOMPARE(m_runner->payTerminal().TrxTotals, payments::TotalsTransaction{});
    // -100 in hundredths is logged as -1,00.
    QVERIFY(common::fromWin1250(m_dir->read(QStringLiteral("Orvix-Vaduvod.log")))
                .contains(QStringLiteral("TOTAL: Debit celkem: -1,00")));
}

void TerminalRunnerTest::vstupOknaDokladu_data()
{
    QTest::addColumn<QString>("scenar");
    QTest::addColumn<int>("useTerminal");
    QTest::addColumn<int>("vysledek");
    QTest::addColumn<int>("pozadavku");
    using V = payments::PrubehPlatby::Vysledek;
    QTest::newRow("schvaleno") << QStringLiteral("approve") << 1 << int(V::Schvaleno) << 1;
    QTest::newRow("zamitnuto a zruseno") << QStringLiteral("decline") << 1 << int(V::Zruseno) << 1;
    QTest::newRow("bez terminalu") << QStringLiteral("approve") << 0 << int(V::BezTerminalu) << 0;
}

void TerminalRunnerTest::vstupOknaDokladu()
{
    // The "Kartou" path of the new-document window calls the payment as one
    // modal step; the operator gives up on a refusal.
    QFETCH(QString, scenar);
    QFETCH(int, useTerminal);
    QFETCH(int, vysledek);
    QFETCH(int, pozadavku);
    testsupport::TermsimLauncher termsim;
    QVERIFY(termsim.startTcp({"--scenario", scenar}));
    zapsatEcrCfg(termsim.port());
    db::Query q(m_firebird->connection());
    q.setSql(QStringLiteral("UPDATE UctenkyTerminal SET useTerminal=:u WHERE id=1"));
    q.prepare();
    q.setParam(QStringLiteral("u"), useTerminal);
    q.execute();
    // On any result but approval, a click on cancel is scheduled 50 ms later. It runs inside the
    // modal payment loop, after the window shows the result.
    connect(m_runner.get(), &TerminalRunner::pokusUkoncen, this, [this](const VysledekPokusu& v) {
        if (v.stav != VysledekPokusu::Stav::Schvaleno)
            QTimer::singleShot(50, this, [this] { kliknout("btnZrusit"); });
    });

    // zaplatit returns only once the payment flow has ended. With useTerminal 0 it returns
    // BezTerminalu without sending a request.
    QCOMPARE(int(m_prubeh->zaplatit(kCastka, kDoklad, kDodavatel)), vysledek);
    QCOMPARE(termsim.recorded().filter(QStringLiteral("|T00|")).size(), pozadavku);
    QVERIFY(!m_prubeh->okno());
    // Only an approval adds a payment to the count of 4.
    QCOMPARE(soucty().first, vysledek == int(payments::PrubehPlatby::Vysledek::Schvaleno) ? 5 : 4);
}

// While waiting, the progress window refuses close() and ignores Escape, and a countdown of 0
// hides the countdown label.
void TerminalRunnerTest::oknoNelzeZavrit()
{
    FrmPTerminalPrubeh okno(m_hlavni.get());
    okno.zahajit(60);
    QVERIFY(!okno.close());
    QTest::keyClick(&okno, Qt::Key_Escape);
    QVERIFY(okno.isVisible());
    okno.setOdpocet(0);
    QVERIFY(okno.findChild<QLabel*>("lblOdpocet")->isHidden());
}

// Creates the QApplication the widgets need and runs the slots. The moc output is included because
// the test class is declared in this file.
QTEST_MAIN(TerminalRunnerTest)
#include "TerminalRunnerTest.moc"
