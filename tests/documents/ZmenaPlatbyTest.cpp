// The payment-kind dialog on a real station database: its completion mode for
// the new-document window and its change mode for the register, the card
// change through the real terminal library against termsim.
#include "support/TermsimLauncher.h"
#include "support/widgets/Control.h"
#include "support/widgets/MessageAnswers.h"
#include "support/widgets/ModalSteps.h"
#include "support/widgets/WindowTestStation.h"

#include "documents/FrmVyberZakaznika.h"
#include "documents/FrmZmenaPlatby.h"
#include "documents/PanelZakazniku.h"

#include "payments/FrmPTerminalPrubeh.h"
#include "payments/KestrelTransactionThread.h"
#include "payments/TerminalRunner.h"
#include "settings/DataModul.h"
#include "support/TempProgramDir.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <memory>

using documents::FrmZmenaPlatby;
using Platba = FrmZmenaPlatby::Platba;

namespace {

// vybratZakaznika's search picks this row, so the ZakaznikID the dialog returns must equal it.
constexpr int kDemoZakaznik = 1; // "AutoDoprava Novák s.r.o.", Brno, IČO 27610349

using testsupport::control;

// Finds the button through control by its object name and clicks it with the left mouse button, as
// an operator would.
void klik(QWidget* okno, const char* jmeno)
{
    QTest::mouseClick(control<QAbstractButton>(okno, jmeno), Qt::LeftButton);
}

} // namespace

// The initTestCase slot builds one demo station for the whole class, init and cleanup reset that
// station around each test, and each _data slot supplies the rows for the slot of the same name.
class ZmenaPlatbyTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void completionReturnsTheKindAndTheCustomer();
    void changeWritesTheNewKind();
    void changeWritesTheNewKind_data();
    void terminalPaidCardCannotChange();
    void cardThroughTheTerminal();
    void cardThroughTheTerminal_data();

private:
    int doklad(int platba, int kartaUhrazeno, int customer = 0);
    // Chooses the demo customer through "Odběratel:" and its chooser.
    void vybratZakaznika(FrmZmenaPlatby& okno);

    testsupport::TestContext& context() { return m_stanice->context(); }

    // A single station for all tests: setUp and tearDown reset it between tests instead of
    // rebuilding it.
    std::unique_ptr<testsupport::WindowTestStation> m_stanice;
    // The terminal runner is recreated for each test, so interval settings and the last payment
    // never carry over from one test to the next.
    std::unique_ptr<payments::TerminalRunner> m_runner;
    // Document ids count up from 7000 across all tests of the run, so each doklad call gets an id
    // not used before.
    int m_dalsiId = 7000;
};

void ZmenaPlatbyTest::initTestCase()
{
    stationdb::CreateOptions options;
    options.demo = true;
    m_stanice = std::make_unique<testsupport::WindowTestStation>(options);
}

void ZmenaPlatbyTest::init()
{
    m_stanice->setUp();
    context().uzivatel().ID = 10;
    context().dataModul().nastaveni().Dodavatel = 2; // the emission station: no terminal
    m_runner = std::make_unique<payments::TerminalRunner>(context().firebird(), context().dataModul());
    m_runner->setIntervaly({10, 50, 1000});
}

void ZmenaPlatbyTest::cleanup()
{
    // Waits up to 15 seconds until no terminal transaction is running, so the runner and the
    // station are torn down only after it has finished.
    QTRY_VERIFY_WITH_TIMEOUT(!payments::KestrelTransactionThread::busy(), 15000);
    m_runner.reset();
    m_stanice->tearDown();
}

// Inserts a document of supplier 1 by operator 10, with a total of 1234.56 and the number P
// followed by its id, and returns that id; the first call gives id 7000 and number P7000.
int ZmenaPlatbyTest::doklad(int platba, int kartaUhrazeno, int customer)
{
    const int id = m_dalsiId++;
    m_stanice->execute(QStringLiteral("INSERT INTO UctenkyDoklad (id, dodavatel, customer, operator, platba,"
                                      " kartaUhrazeno, doklad, celkem, celkemFloat, storno)"
                                      " VALUES (%1, 1, %2, 10, %3, %4, 'P%1', '1234,56', 1234.56, 0)")
                           .arg(id)
                           .arg(customer)
                           .arg(platba)
                           .arg(kartaUhrazeno));
    return id;
}

void ZmenaPlatbyTest::vybratZakaznika(FrmZmenaPlatby& okno)
{
    testsupport::ModalSteps kroky;
    // The handler must be registered before the click below, because the click opens the chooser
    // modally. It types the search, Return runs the search, and Return in the grid takes the row
    // found.
    kroky.onNext<documents::FrmVyberZakaznika>([](documents::FrmVyberZakaznika* vyber) {
        QTest::keyClicks(vyber->panel()->hledani(), QStringLiteral("autodoprava"));
        QTest::keyClick(vyber->panel()->hledani(), Qt::Key_Return);
        QTest::keyClick(vyber->panel()->mrizka(), Qt::Key_Return);
    });
    klik(&okno, "btnOdberatel");
    // done() confirms that the chooser appeared and its handler ran.
    QVERIFY(kroky.done());
}

void ZmenaPlatbyTest::completionReturnsTheKindAndTheCustomer()
{
    // The count and the highest id are taken first, to show that the completion mode writes no
    // document.
    const QString doklady = m_stanice->row(QStringLiteral("SELECT COUNT(*), MAX(id) FROM UctenkyDoklad"));
    FrmZmenaPlatby okno(context());
    okno.show();
    QCOMPARE(okno.windowTitle(), QStringLiteral("Dokončení platby"));
    auto* btnZmenit = control<QPushButton>(&okno, "btnZmenit");
    QCOMPARE(btnZmenit->text(), QStringLiteral("Zaplatit"));
    QVERIFY(control<QToolButton>(&okno, "btnHotove")->isChecked());
    QVERIFY(btnZmenit->isEnabled());

    // Account waits for a customer.
    klik(&okno, "btnFaktura");
    // Account payment needs a customer: the button is disabled, and a click on it leaves the
    // window open.
    QVERIFY(!btnZmenit->isEnabled());
    QTest::mouseClick(btnZmenit, Qt::LeftButton);
    QVERIFY(okno.isVisible());
    vybratZakaznika(okno);
    QCOMPARE(control<QLabel>(&okno, "lblOdberatel")->text(),
             QStringLiteral("AutoDoprava Novák s.r.o.\nBrno\nIČO: 27610349"));
    QVERIFY(btnZmenit->isEnabled());
    QTest::mouseClick(btnZmenit, Qt::LeftButton);
    // Completion returns kind 1 and the chosen customer, and writes nothing.
    QCOMPARE(okno.result(), int(QDialog::Accepted));
    QCOMPARE(okno.DruhPlatby(), 1);
    QCOMPARE(okno.ZakaznikID(), kDemoZakaznik);
    QCOMPARE(m_stanice->row(QStringLiteral("SELECT COUNT(*), MAX(id) FROM UctenkyDoklad")), doklady);

    // "Zpět", and Esc, leave with no kind.
    for (const bool esc : {false, true}) {
        FrmZmenaPlatby zpet(context());
        zpet.show();
        zpet.vybratDruh(Platba::Kartou);
        if (esc)
            QTest::keyClick(&zpet, Qt::Key_Escape);
        else
            klik(&zpet, "btnZpet");
        // Both ways reject and return kZpet, even after card was chosen.
        QCOMPARE(zpet.result(), int(QDialog::Rejected));
        QCOMPARE(zpet.DruhPlatby(), FrmZmenaPlatby::kZpet);
    }
}

void ZmenaPlatbyTest::changeWritesTheNewKind_data()
{
    // z is the document's payment kind and na the kind chosen. ulozeno is the expected
    // platba|customer|kartaUhrazeno|doklad row, whose trailing P is completed with the document
    // id.
    QTest::addColumn<int>("z");
    QTest::addColumn<int>("kartaUhrazeno");
    QTest::addColumn<int>("na");
    QTest::addColumn<QString>("ulozeno");
    // Cash to account stores customer 1, the one chosen, while account to cash clears the customer
    // back to 0. kartaUhrazeno stays 0 in every row, because supplier 2 has no terminal.
    QTest::newRow("cash to account") << 0 << 0 << 1 << QStringLiteral("1|1|0|P");
    QTest::newRow("account to cash") << 1 << 0 << 0 << QStringLiteral("0|0|0|P");
    QTest::newRow("cash to card without terminal") << 0 << 0 << 2 << QStringLiteral("2|0|0|P");
    QTest::newRow("card without terminal to cash") << 2 << 0 << 0 << QStringLiteral("0|0|0|P");
}

void ZmenaPlatbyTest::changeWritesTheNewKind()
{
    QFETCH(int, z);
    QFETCH(int, kartaUhrazeno);
    QFETCH(int, na);
    QFETCH(QString, ulozeno);
    // Account documents start with the demo customer, as an account document must have one.
    const int id = doklad(z, kartaUhrazeno, z == 1 ? kDemoZakaznik : 0);
    FrmZmenaPlatby okno(context(), id, *m_runner);
    okno.show();
    QCOMPARE(okno.windowTitle(), QStringLiteral("Změna druhu platby"));
    QCOMPARE(control<QPushButton>(&okno, "btnZmenit")->text(), QStringLiteral("Změnit"));
    // The button of the document's current kind starts checked: 0 is cash, 1 is account and 2 is
    // card.
    QVERIFY(control<QToolButton>(&okno, z == 0 ? "btnHotove" : z == 1 ? "btnFaktura" : "btnKartou")->isChecked());

    // The column's number is cast to the Platba enum, so 0, 1 and 2 must match its values.
    okno.vybratDruh(Platba(na));
    if (na == 1)
        vybratZakaznika(okno);
    klik(&okno, "btnZmenit");
    QCOMPARE(okno.result(), int(QDialog::Accepted));
    QCOMPARE(okno.DruhPlatby(), na);
    // For document 7000, the expected row 1|1|0|P becomes 1|1|0|P7000, which shows that the
    // document number survives the change.
    QCOMPARE(m_stanice->row(QStringLiteral("SELECT platba, customer, kartaUhrazeno, doklad FROM UctenkyDoklad"
                                           " WHERE id=%1")
                                .arg(id)),
             ulozeno.replace(QStringLiteral("|P"), QStringLiteral("|P%1").arg(id)));
}

void ZmenaPlatbyTest::terminalPaidCardCannotChange()
{
    // A card document paid through the terminal, with kartaUhrazeno set to 1.
    const int id = doklad(2, 1);
    testsupport::MessageAnswers odpovedi;
    FrmZmenaPlatby okno(context(), id, *m_runner);
    // The button is already disabled when the window is constructed, before it is shown.
    QVERIFY(!control<QPushButton>(&okno, "btnZmenit")->isEnabled());
    okno.show();
    // When shown, the window reports the reason in a message, which MessageAnswers records and
    // answers, and then closes itself.
    QTRY_VERIFY(!okno.isVisible());
    QCOMPARE(odpovedi.texts(),
             QStringList{QStringLiteral("Platba kartou byla provedena. Změnu platby nelze provést.")});
    QCOMPARE(okno.DruhPlatby(), FrmZmenaPlatby::kZpet);

    // A card entered without the terminal may change.
    FrmZmenaPlatby bezTerminalu(context(), doklad(2, 0), *m_runner);
    QVERIFY(control<QPushButton>(&bezTerminalu, "btnZmenit")->isEnabled());
}

void ZmenaPlatbyTest::cardThroughTheTerminal_data()
{
    QTest::addColumn<bool>("schvaleno");
    QTest::newRow("approved") << true;
    QTest::newRow("declined and abandoned") << false;
}

void ZmenaPlatbyTest::cardThroughTheTerminal()
{
    // The STK supplier has a terminal: the purchase is the document total
    // with the document id as reference, and only an approval changes the
    // document, marked paid through the terminal.
    QFETCH(bool, schvaleno);
    context().dataModul().nastaveni().Dodavatel = 1;
    const testsupport::TempProgramDir& slozka = m_stanice->programDir();
    // The terminal library and, below, its EcrCfg.ini are placed in the station's program folder.
    QVERIFY(QFile::link(testsupport::binDir() + QStringLiteral("/libtermlink.so"), slozka.file("libtermlink.so")));
    testsupport::TermsimLauncher termsim;
    // With no arguments the terminal simulator approves; the decline scenario makes it decline
    // with the given code.
    QVERIFY(termsim.startTcp(schvaleno ? QStringList{} : QStringList{"--scenario", "decline", "--code", "51"}));
    // The profile points the terminal link at the local simulator on the port it opened.
    slozka.write(QStringLiteral("EcrCfg.ini"),
                 QStringLiteral("[General]\r\nDefaultProfile=Profile_Eth\r\n"
                                "timeConfirm=2000\r\ntimeResponse=5000\r\n"
                                "[Profile_Eth]\r\nTerminalIP=127.0.0.1\r\n"
                                "TerminalPort=%1\r\n")
                     .arg(termsim.port())
                     .toLatin1());

    const int id = doklad(0, 0);
    FrmZmenaPlatby okno(context(), id, *m_runner);
    okno.show();
    okno.vybratDruh(Platba::Kartou);
    // The operator gives up a declined payment in the progress window.
    connect(
        m_runner.get(), &payments::TerminalRunner::pokusUkoncen, &okno,
        [&okno] {
            // This runs queued after each attempt ends, and it clicks Zrušit only while the
            // progress window shows it, so an approved payment goes through untouched.
            if (auto* prubeh = okno.findChild<payments::FrmPTerminalPrubeh*>())
                if (auto* zrusit = prubeh->findChild<QPushButton*>(QStringLiteral("btnZrusit"));
                    zrusit && zrusit->isVisible())
                    QTest::mouseClick(zrusit, Qt::LeftButton);
        },
        Qt::QueuedConnection);
    // The click runs the whole payment and returns only once the attempt is settled.
    klik(&okno, "btnZmenit");

    // The amount is in hundredths, so the document's 1234.56 becomes 123456; the reference is the
    // document id.
    QCOMPARE(m_runner->payTerminal().Amount, 123456);
    QCOMPARE(m_runner->payTerminal().InvoiceNo, QString::number(id));
    // An approval accepts and closes the window, while a decline rejects it and leaves it open for
    // another choice.
    QCOMPARE(okno.result(), int(schvaleno ? QDialog::Accepted : QDialog::Rejected));
    QCOMPARE(okno.isVisible(), !schvaleno);
    // An approval stores card payment with kartaUhrazeno 1, and a decline leaves the cash document
    // as it was.
    QCOMPARE(
        m_stanice->row(QStringLiteral("SELECT platba, customer, kartaUhrazeno FROM UctenkyDoklad WHERE id=%1").arg(id)),
        schvaleno ? QStringLiteral("2|0|1") : QStringLiteral("0|0|0"));
}

QTEST_MAIN(ZmenaPlatbyTest)
#include "ZmenaPlatbyTest.moc"
