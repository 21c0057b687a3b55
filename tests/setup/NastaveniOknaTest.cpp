/*
 * Runs Qt Test cases on the settings window FrmNastaveni against a test station with a real
 * Firebird database and CUPS queues. Each test opens the window over a known configuration file,
 * edits controls found by object name, and presses save, test or storno. It then checks the
 * warnings captured by MessageAnswers, the file bytes, the live connection and database rows. init
 * resets the station, logs in a user with all rights, then writes and loads the file. cleanup
 * deletes any windows still open before tearing the station down.
 */
#include "setup/FrmNastaveni.h"
#include "setup/NastaveniDodavatele.h"
#include "setup/StrankaProvozovatel.h"

#include "db/Connection.h"
#include "db/Firebird.h"
#include "db/Query.h"
#include "documents/CiselnaRada.h"
#include "payments/KestrelTerminal.h"
#include "payments/TerminalMapping.h"
#include "printing/CupsPrinterSystem.h"
#include "settings/DataModul.h"
#include "settings/Prava.h"
#include "support/CupsQueues.h"
#include "support/TempProgramDir.h"
#include "support/widgets/Controls.h"
#include "support/widgets/MessageAnswers.h"
#include "support/widgets/ModalSteps.h"
#include "support/widgets/WindowTestStation.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

constexpr int kDodavatel = 1; // the demo station's inspection supplier

using testsupport::control;

// Fills the line edit with the given object name in the window.
void napsat(QWidget* okno, const char* jmeno, const QString& text)
{
    auto* pole = control<QLineEdit>(okno, jmeno);
    pole->setText(text);
}

} // namespace

class NastaveniOknaTest : public QObject
{
    Q_OBJECT

private slots:
    // The station and its database are created once for the whole run; init and cleanup reset it
    // around each test.
    void initTestCase();
    void init();
    void cleanup();

    void databaseHostAndPortRules();
    void failedConnectionTestLeavesTheLiveConnection();
    void stornoAfterASuccessfulTestKeepsTheSettings();
    void saveKeepsCommentsAndMode();
    void forcedModeAsksOnlyForTheConnection();
    void printersAreTheCupsQueues();
    void archiveFolderAndSwitchAreSaved();
    void newSupplierGetsItsTerminalRow();
    void icoChangeCarriesTheAssignments();
    void seriesNeverGoesBack();
    void logoIsStoredAndShown_data();
    void logoIsStoredAndShown();
    void terminalSectionWritesEcrCfg();

private:
    // The window is deleted when it closes; what is still open goes at cleanup.
    setup::FrmNastaveni* otevrit(bool vynuceni = false);
    settings::DataModul& dataModul() { return m_stanice->context().dataModul(); }
    db::Firebird& firebird() { return m_stanice->context().firebird(); }
    // A configuration file naming the test database, with a comment of the station's own.
    QByteArray konfigurace() const;

    std::unique_ptr<testsupport::WindowTestStation> m_stanice;
    // Held as QPointer because a window deletes itself when it closes; the pointer then becomes
    // null and the delete at cleanup does nothing.
    std::vector<QPointer<setup::FrmNastaveni>> m_okna;
};

void NastaveniOknaTest::initTestCase()
{
    m_stanice = std::make_unique<testsupport::WindowTestStation>(
        stationdb::CreateOptions{30, db::schema::kRequiredReceiptsVersion, true});
}

void NastaveniOknaTest::init()
{
    m_stanice->setUp();
    settings::Uzivatel& u = m_stanice->context().uzivatel();
    // User id 0 with every right and logged in, so no part of the window is hidden by rights.
    u.ID = 0;
    u.Uroven = settings::pravo::kVsechna;
    u.Prihlasen = true;
    // The file is rewritten before each test so a save in one test does not reach the next.
    m_stanice->programDir().write(QStringLiteral("Orvix-Vaduvod Setup.xml"), konfigurace());
    QVERIFY(dataModul().nacist());
    // The supplier is set in memory after the load, which the window then shows.
    dataModul().nastaveni().Dodavatel = kDodavatel;
}

void NastaveniOknaTest::cleanup()
{
    for (const auto& okno : m_okna)
        delete okno.data();
    m_okna.clear();
    m_stanice->tearDown();
}

// fbClient names the test database's client library so connection tests can open it. The two
// comments are the user's own, for the test of kept comments.
QByteArray NastaveniOknaTest::konfigurace() const
{
    const QString client = testsupport::TestDatabase::clientLibrary();
    return QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                      "<!-- stanice 3712, nastaveno technikem -->\r\n"
                      "<konfigurace>\r\n"
                      "  <databaze>\r\n"
                      "    <host>localhost</host>\r\n"
                      "    <port>3050</port>\r\n"
                      "    <uzivatel>SYSDBA</uzivatel>\r\n"
                      "    <heslo>tajne-heslo</heslo>\r\n"
                      "    <dbAdresar>/srv/db/</dbAdresar>\r\n"
                      "    <fbClient>")
        + client.toUtf8()
        + "</fbClient>\r\n"
          "  </databaze>\r\n"
          "  <Vaduvod>\r\n"
          "    <!-- tiskarny vybira spravce -->\r\n"
          "    <tiskarny />\r\n"
          "  </Vaduvod>\r\n"
          "</konfigurace>\r\n";
}

setup::FrmNastaveni* NastaveniOknaTest::otevrit(bool vynuceni)
{
    // The window gets the station context, the forced flag and the CUPS printer list.
    auto* okno = new setup::FrmNastaveni(m_stanice->context(), vynuceni, printing::CupsPrinterSystem().printers());
    m_okna.push_back(okno);
    okno->resize(900, 700);
    okno->show();
    return okno;
}

// Two faults give two warnings, and nothing of the window reaches the settings.
void NastaveniOknaTest::databaseHostAndPortRules()
{
    const QByteArray predtim = m_stanice->programDir().read(QStringLiteral("Orvix-Vaduvod Setup.xml"));
    auto okno = otevrit();
    // An address with five parts and a port above 65535 each give their own warning.
    napsat(okno, "edtHost", QStringLiteral("192.168.1.2.3"));
    napsat(okno, "edtPort", QStringLiteral("65536"));
    {
        testsupport::MessageAnswers answers;
        okno->btnUlozitClick();
        QCOMPARE(answers.texts(),
                 QStringList({QStringLiteral("Připojení: Chybná IP adresa databáze"),
                              QStringLiteral("Připojení: Chybný port komunikace")}));
    }
    // After the refused save neither the module's settings nor the file has changed.
    QCOMPARE(dataModul().nastaveni().Databaze.Host, QStringLiteral("localhost"));
    QCOMPARE(m_stanice->programDir().read(QStringLiteral("Orvix-Vaduvod Setup.xml")), predtim);

    // A host name is taken as well as an address.
    napsat(okno, "edtHost", QStringLiteral("db-server.stanice"));
    napsat(okno, "edtPort", QStringLiteral("3051"));
    testsupport::MessageAnswers answers;
    okno->btnUlozitClick();
    QCOMPARE(answers.texts(), QStringList());
    QCOMPARE(dataModul().nastaveni().Databaze.Host, QStringLiteral("db-server.stanice"));
    QVERIFY(m_stanice->programDir().read(QStringLiteral("Orvix-Vaduvod Setup.xml")).contains("<port>3051</port>"));
}

void NastaveniOknaTest::failedConnectionTestLeavesTheLiveConnection()
{
    // The live slot's settings are copied so they can be compared after the failed test.
    const db::SlotSettings pred = firebird().settings(0);
    auto okno = otevrit();
    control<QCheckBox>(okno, "chbVestavena")->setChecked(false);
    napsat(okno, "edtHost", QStringLiteral("127.0.0.1"));
    napsat(okno, "edtHeslo", QStringLiteral("spatne-heslo"));
    testsupport::MessageAnswers answers;
    okno->btnTestClick();
    QCOMPARE(answers.texts(), QStringList(QStringLiteral("Test připojení se nezdařil.")));

    // The failed test must leave slot 0 connected and usable, with its password and host
    // unchanged.
    QVERIFY(firebird().isConnected(0));
    QCOMPARE(m_stanice->value(QStringLiteral("SELECT COUNT(*) FROM UctenkyDodavatel WHERE platne=1")).toInt(), 2);
    QCOMPARE(firebird().settings(0).password, pred.password);
    QCOMPARE(firebird().settings(0).hostName, pred.hostName);
    // The secret reaches no log.
    const QString logy = dataModul().nastaveni().Slozka.LogPath;
    // Every file in the log folder is scanned for the wrong password.
    for (const QString& log : QDir(logy).entryList(QDir::Files)) {
        QFile f(logy + log);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(!f.readAll().contains("spatne-heslo"));
    }
}

void NastaveniOknaTest::stornoAfterASuccessfulTestKeepsTheSettings()
{
    // The database as "ORVIX-TECHNIK.FDB" of a folder of its own, opened by the embedded engine.
    QTemporaryDir slozka;
    const QString databaze = firebird().settings(0).databasePath;
    // A symlink gives the live database file the name the embedded connection expects, so the test
    // succeeds without copying it.
    QVERIFY(QFile::link(databaze, slozka.filePath(QStringLiteral("ORVIX-TECHNIK.FDB"))));
    const settings::Databaze pred = dataModul().nastaveni().Databaze;
    const QByteArray soubor = m_stanice->programDir().read(QStringLiteral("Orvix-Vaduvod Setup.xml"));

    auto okno = otevrit();
    control<QCheckBox>(okno, "chbVestavena")->setChecked(true);
    napsat(okno, "edtAdresar", slozka.path() + QLatin1Char('/'));
    napsat(okno, "edtHeslo", testsupport::TestDatabase::sysdbaPassword());
    {
        testsupport::MessageAnswers answers;
        okno->btnTestClick();
        QCOMPARE(answers.texts(), QStringList(QStringLiteral("Test připojení proběhl úspěšně.")));
    }
    // Storno closes the window and must undo nothing that was never saved: settings, file,
    // database path and connection all stay as before.
    okno->btnStornoClick();
    QVERIFY(!okno->isVisible());

    const settings::Databaze& po = dataModul().nastaveni().Databaze;
    QCOMPARE(po.Adresar, pred.Adresar);
    QCOMPARE(po.Password, pred.Password);
    QCOMPARE(po.Vestavena, pred.Vestavena);
    QCOMPARE(firebird().settings(0).databasePath, databaze);
    QCOMPARE(m_stanice->programDir().read(QStringLiteral("Orvix-Vaduvod Setup.xml")), soubor);
    QVERIFY(firebird().isConnected(0));
}

void NastaveniOknaTest::saveKeepsCommentsAndMode()
{
    auto okno = otevrit();
    testsupport::MessageAnswers answers;
    // Save with no edits at all.
    okno->btnUlozitClick();
    QCOMPARE(answers.texts(), QStringList());
    const QString cesta = dataModul().cestaKonfigurace();
    const QByteArray ulozeno = m_stanice->programDir().read(QStringLiteral("Orvix-Vaduvod Setup.xml"));
    // The user's top comment and the original element order survive the rewrite.
    QVERIFY(ulozeno.startsWith("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                               "<!-- stanice 3712, nastaveno technikem -->\r\n<konfigurace>\r\n  <databaze>\r\n"
                               "    <host>localhost</host>\r\n"));
    // The user's comment above tiskarny is kept while the empty element now gets children.
    QVERIFY(ulozeno.contains("    <!-- tiskarny vybira spravce -->\r\n    <tiskarny>"));
    QVERIFY(ulozeno.indexOf("<databaze>") < ulozeno.indexOf("<Vaduvod>"));
    // Only user or owner read and write bits may remain.
    QCOMPARE(QFile::permissions(cesta) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ReadOwner | QFile::WriteOwner),
             QFile::Permissions());
}

void NastaveniOknaTest::forcedModeAsksOnlyForTheConnection()
{
    // Without a file, forced mode shows only the connection tab, filled with the default values.
    QFile::remove(dataModul().cestaKonfigurace());
    auto okno = otevrit(true);
    auto* stranky = control<QTabWidget>(okno, "pcNastaveni");
    QCOMPARE(stranky->count(), 1);
    QCOMPARE(stranky->tabText(0), QStringLiteral("Připojení"));
    QCOMPARE(control<QLineEdit>(okno, "edtHeslo")->text(), QStringLiteral("dbsec7x2q"));

    QSignalSpy reload(okno, &setup::FrmNastaveni::znovuNacist);
    {
        // Without a client library nothing is written.
        testsupport::MessageAnswers answers;
        testsupport::ModalSteps steps;
        // ModalSteps rejects the client library dialog, so the save stops with a warning and no
        // file.
        steps.onNext<QFileDialog>([](QFileDialog* d) { d->reject(); });
        okno->btnUlozitClick();
        QCOMPARE(answers.texts(), QStringList(QStringLiteral("Není vybrána knihovna ovladače Firebird")));
        QVERIFY(!QFile::exists(dataModul().cestaKonfigurace()));
    }
    // Once a client library is chosen the save writes the file and emits znovuNacist once with
    // kUlozeno.
    QVERIFY(okno->vybratKlienta(testsupport::TestDatabase::clientLibrary()));
    okno->btnUlozitClick();
    QCOMPARE(reload.count(), 1);
    QCOMPARE(reload.at(0).at(0).toInt(), setup::FrmNastaveni::kUlozeno);
    const QByteArray soubor = m_stanice->programDir().read(QStringLiteral("Orvix-Vaduvod Setup.xml"));
    QVERIFY(soubor.contains("<host>localhost</host>"));
    // The newly created file has the layout comments, and its mode leaves group and others no read
    // access.
    QVERIFY(soubor.contains("<!-- nastaveni IP adresy pocitace, kde je fyzicky umistena databaze. -->"));
    QCOMPARE(QFile::permissions(dataModul().cestaKonfigurace()) & (QFile::ReadOther | QFile::ReadGroup),
             QFile::Permissions());

    auto druhe = otevrit(true);
    QSignalSpy konec(druhe, &setup::FrmNastaveni::znovuNacist);
    testsupport::MessageAnswers answers;
    // Storno in forced mode warns that the application will close and emits kUkoncit.
    druhe->btnStornoClick();
    QCOMPARE(answers.texts(), QStringList(QStringLiteral("Není nastaven přístup k databázi. Aplikace bude ukončena.")));
    QCOMPARE(konec.at(0).at(0).toInt(), setup::FrmNastaveni::kUkoncit);
}

void NastaveniOknaTest::printersAreTheCupsQueues()
{
    // notReady returns an empty string when the CUPS queues are usable.
    QCOMPARE(testsupport::CupsQueues::notReady(), QString());
    QProcess lpstat;
    // lpstat -e prints one queue name per line; both lists are sorted because the combo boxes may
    // list them in another order.
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-e")});
    QVERIFY(lpstat.waitForFinished(10000));
    QStringList fronty = QString::fromLocal8Bit(lpstat.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    fronty.sort();

    auto okno = otevrit();
    for (const char* jmeno : {"cbTiskarna0", "cbTiskarna1"}) {
        auto* seznam = control<QComboBox>(okno, jmeno);
        QStringList nabidka;
        for (int i = 0; i < seznam->count(); ++i)
            nabidka << seznam->itemText(i);
        nabidka.sort();
        QCOMPARE(nabidka, fronty);
    }
    // The role shows the width of its printer's paper.
    auto* uctenky = control<QComboBox>(okno, "cbTiskarna0");
    // Choosing the 80 mm roll queue updates the paper width label of that role.
    uctenky->setCurrentText(testsupport::CupsQueues::kRoll80);
    QCOMPARE(control<QLabel>(okno, "lblSirka0")->text(), QStringLiteral("šíře papíru 80 mm"));
}

// The folder comes from the browse dialog or is typed; an empty one is the
// default, and switching the archive off disables the folder.
void NastaveniOknaTest::archiveFolderAndSwitchAreSaved()
{
    QTemporaryDir slozka;
    auto okno = otevrit();
    auto* zapnuto = control<QCheckBox>(okno, "chbArchivPdf");
    auto* edit = control<QLineEdit>(okno, "edtArchivPdf");
    // By default the archive is on, with the folder "Archiv".
    QVERIFY(zapnuto->isChecked());
    QCOMPARE(edit->text(), QStringLiteral("Archiv"));
    {
        testsupport::ModalSteps steps;
        // The next file dialog gets the folder typed into its file name field and is accepted;
        // done confirms that the dialog really appeared.
        steps.onNext<QFileDialog>([&slozka](QFileDialog* d) {
            d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(slozka.path());
            static_cast<QDialog*>(d)->accept();
        });
        control<QPushButton>(okno, "btnArchivPdf")->click();
        QVERIFY(steps.done());
    }
    QCOMPARE(edit->text(), slozka.path());
    okno->btnUlozitClick();
    QCOMPARE(dataModul().nastaveni().ArchivPdf.Povoleno, true);
    QCOMPARE(dataModul().nastaveni().ArchivPdf.Slozka, slozka.path());
    // The folder is saved as attributes of archivPdf.
    QVERIFY(m_stanice->programDir()
                .read(QStringLiteral("Orvix-Vaduvod Setup.xml"))
                .contains("<archivPdf pouzito=\"1\" slozka=\"" + slozka.path().toUtf8() + "\" />"));

    okno = otevrit();
    zapnuto = control<QCheckBox>(okno, "chbArchivPdf");
    edit = control<QLineEdit>(okno, "edtArchivPdf");
    QCOMPARE(edit->text(), slozka.path());
    // Turning the archive off disables the folder field and its browse button.
    zapnuto->setChecked(false);
    QVERIFY(!edit->isEnabled());
    QVERIFY(!control<QPushButton>(okno, "btnArchivPdf")->isEnabled());
    // A blank folder saved with the archive off is read back as the default "Archiv".
    edit->setText(QStringLiteral("  "));
    okno->btnUlozitClick();
    QVERIFY(dataModul().nacist());
    QCOMPARE(dataModul().nastaveni().ArchivPdf.Povoleno, false);
    QCOMPARE(dataModul().nastaveni().ArchivPdf.Slozka, QStringLiteral("Archiv"));
}

void NastaveniOknaTest::newSupplierGetsItsTerminalRow()
{
    auto okno = otevrit();
    auto* vyber = control<QComboBox>(okno, "cbDodavatel");
    // The last item of the supplier list starts a new supplier.
    QCOMPARE(vyber->itemText(vyber->count() - 1), QStringLiteral("-- Nový dodavatel --"));
    vyber->setCurrentIndex(vyber->count() - 1);
    // activated is emitted by hand because setCurrentIndex does not emit it; the window reacts to
    // activated.
    emit vyber->activated(vyber->count() - 1);
    QCOMPARE(control<QLineEdit>(okno, "edtNazev")->text(), QString());
    napsat(okno, "edtNazev", QStringLiteral("Stanice Adamov"));
    napsat(okno, "edtPopis", QStringLiteral("Adamov"));
    napsat(okno, "edtICO", QStringLiteral("25596641"));
    control<QCheckBox>(okno, "chbTerminal")->setChecked(true);
    testsupport::MessageAnswers answers;
    okno->btnUlozitClick();
    QCOMPARE(answers.texts(), QStringList());

    const int id = m_stanice->value(QStringLiteral("SELECT id FROM UctenkyDodavatel WHERE popis='Adamov'")).toInt();
    QVERIFY(id > 2);
    // The new supplier is valid, has no DIC (shown as '-') and starts its cash series at 1 with
    // width 3.
    QCOMPARE(m_stanice->row(QStringLiteral("SELECT platne, ico, COALESCE(dic, '-'), hotCislo, hotCisloDelka "
                                           "FROM UctenkyDodavatel WHERE id=%1")
                                .arg(id)),
             QStringLiteral("1|25596641|-|1|3"));
    // The new supplier also gets a terminal row with the terminal switched on.
    QCOMPARE(m_stanice->value(QStringLiteral("SELECT useTerminal FROM UctenkyTerminal WHERE id=%1").arg(id)).toInt(),
             1);
}

void NastaveniOknaTest::icoChangeCarriesTheAssignments()
{
    // Joins the user ids of the supplier's valid assignments, sorted, into one comma list so they
    // can be compared as a string.
    const QString prirazeni = QStringLiteral("SELECT LIST(user_, ',') FROM (SELECT user_ FROM UctenkyUser2Dodavatel "
                                             "WHERE dodavatel=%1 AND platne=1 ORDER BY user_)");
    const QString uzivatele = m_stanice->value(prirazeni.arg(kDodavatel)).toString();
    QVERIFY(!uzivatele.isEmpty());

    auto okno = otevrit();
    napsat(okno, "edtICO", QStringLiteral("25596641"));
    testsupport::MessageAnswers answers;
    okno->btnUlozitClick();
    QCOMPARE(answers.texts(), QStringList());

    // Changing the IČO invalidates the old supplier row and creates a successor with the new IČO.
    QCOMPARE(
        m_stanice->value(QStringLiteral("SELECT platne FROM UctenkyDodavatel WHERE id=%1").arg(kDodavatel)).toInt(), 0);
    const int nastupce
        = m_stanice->value(QStringLiteral("SELECT id FROM UctenkyDodavatel WHERE ico='25596641'")).toInt();
    QVERIFY(nastupce != kDodavatel);
    // The successor takes over the name, cash prefix and colour.
    QCOMPARE(
        m_stanice->row(
            QStringLiteral("SELECT platne, nazev, hotPrefix, barva FROM UctenkyDodavatel WHERE id=%1").arg(nastupce)),
        QStringLiteral("1|Vaduvod STK s.r.o.|P|D6E6F5"));
    // The user assignments move to the successor unchanged, and it gets one terminal row.
    QCOMPARE(m_stanice->value(prirazeni.arg(nastupce)).toString(), uzivatele);
    QCOMPARE(m_stanice->value(QStringLiteral("SELECT COUNT(*) FROM UctenkyTerminal WHERE id=%1").arg(nastupce)).toInt(),
             1);
}

// Another workstation issues receipts while the window is open.
void NastaveniOknaTest::seriesNeverGoesBack()
{
    // Draws one cash document number on a second connection and commits it, as another workstation
    // would.
    auto vystavit = [this] {
        db::Connection druhe;
        druhe.connect(firebird().connection().params());
        db::Transaction t(druhe);
        documents::CiselnaRada(druhe).CisloDokladu(kDodavatel, documents::CiselnaRada::Platba::Hotove);
        t.commit();
    };
    const QString cislo = QStringLiteral("SELECT hotCislo FROM UctenkyDodavatel WHERE id=%1").arg(kDodavatel);
    // Formats a number as the window shows it, five digits with leading zeros, for example 7 as
    // "00007".
    const auto pole = [](int n) { return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')); };
    const int prvni = m_stanice->value(cislo).toInt();

    // Untouched: the number the other station reached stays.
    auto okno = otevrit();
    QCOMPARE(control<QLineEdit>(okno, "edtHotCislo")->text(), pole(prvni));
    vystavit();
    {
        testsupport::MessageAnswers answers;
        okno->btnUlozitClick();
        QCOMPARE(answers.texts(), QStringList());
    }
    // A save with the series field untouched must not write back the window's older number.
    QCOMPARE(m_stanice->value(cislo).toInt(), prvni + 1);

    // Set back below it: refused, nothing of the supplier written.
    okno = otevrit();
    QCOMPARE(control<QLineEdit>(okno, "edtHotCislo")->text(), pole(prvni + 1));
    // The typed number is below the stored prvni + 2, so the warning asks for at least prvni + 2.
    napsat(okno, "edtHotCislo", pole(prvni));
    napsat(okno, "edtNazev", QStringLiteral("Jiný název"));
    vystavit();
    {
        testsupport::MessageAnswers answers;
        okno->btnUlozitClick();
        QCOMPARE(answers.texts().size(), 1);
        QVERIFY(answers.texts().at(0).contains(QStringLiteral("Zadejte alespoň %1.").arg(prvni + 2)));
    }
    // The refused save keeps the window open and writes neither the series nor the name.
    QVERIFY(okno->isVisible());
    QCOMPARE(m_stanice->value(cislo).toInt(), prvni + 2);
    QCOMPARE(m_stanice->value(QStringLiteral("SELECT nazev FROM UctenkyDodavatel WHERE id=1")).toString(),
             QStringLiteral("Vaduvod STK s.r.o."));

    // A number above it is the administrator's to set, with its width.
    napsat(okno, "edtHotCislo", QStringLiteral("000100"));
    testsupport::MessageAnswers answers;
    okno->btnUlozitClick();
    QCOMPARE(answers.texts(), QStringList());
    QCOMPARE(m_stanice->row(QStringLiteral("SELECT hotCislo, hotCisloDelka FROM UctenkyDodavatel WHERE id=1")),
             QStringLiteral("100|6"));
}

void NastaveniOknaTest::logoIsStoredAndShown_data()
{
    // The format name is passed to QImage::save, and pripona is the extension expected in logoExt.
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("pripona");
    QTest::newRow("PNG") << QStringLiteral("PNG") << QStringLiteral(".png");
    QTest::newRow("JPEG") << QStringLiteral("JPG") << QStringLiteral(".jpg");
}

void NastaveniOknaTest::logoIsStoredAndShown()
{
    QFETCH(QString, format);
    QFETCH(QString, pripona);
    QImage obrazek(120, 60, QImage::Format_RGB32);
    obrazek.fill(QColor(200, 30, 30));
    const QString soubor = m_stanice->programDir().file(QStringLiteral("logo.") + format.toLower());
    QVERIFY(obrazek.save(soubor, qPrintable(format)));
    QFile f(soubor);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The raw file bytes are kept for a byte-for-byte comparison with the stored blob.
    const QByteArray data = f.readAll();

    auto okno = otevrit();
    {
        // Only PNG and JPEG pictures are taken.
        testsupport::MessageAnswers varovani;
        // Only the file's contents are checked: GIF data under a .png name is refused with a
        // warning.
        QVERIFY(!okno->provozovatel()->nacistLogo(m_stanice->programDir().write(QStringLiteral("jiny.png"), "GIF89a")));
        QCOMPARE(varovani.texts(), QStringList(QStringLiteral("Vybraný soubor není obrázek formátu PNG ani JPG.")));
    }
    QVERIFY(okno->provozovatel()->nacistLogo(soubor));
    QVERIFY(!control<QLabel>(okno, "imgLogo")->pixmap().isNull());
    testsupport::MessageAnswers answers;
    okno->btnUlozitClick();
    QCOMPARE(answers.texts(), QStringList());

    db::Query q(firebird().connection());
    q.setSql(QStringLiteral("SELECT logo, logoExt FROM UctenkyDodavatel WHERE id=1"));
    q.prepare();
    q.open();
    QCOMPARE(q.field(0).asBytes(), data);
    // The stored extension is trimmed before it is compared.
    QCOMPARE(q.field(1).asString().trimmed(), pripona);
    q.close();

    auto znovu = otevrit();
    const QPixmap zobrazeno = control<QLabel>(znovu, "imgLogo")->pixmap();
    QVERIFY(!zobrazeno.isNull());
    // The centre pixel must still be close to the fill colour, with some tolerance for JPEG loss
    // and scaling.
    const QColor stred = zobrazeno.toImage().pixelColor(zobrazeno.width() / 2, zobrazeno.height() / 2);
    QVERIFY2(qAbs(stred.red() - 200) < 12 && stred.green() < 50, qPrintable(stred.name()));

    // Removed: no picture, no extension.
    QTest::mouseClick(control<QPushButton>(znovu, "btnLogoSmazat"), Qt::LeftButton);
    znovu->btnUlozitClick();
    QCOMPARE(m_stanice->row(QStringLiteral("SELECT COALESCE(logoExt, '-'), CASE WHEN logo IS NULL THEN 1 ELSE 0 END "
                                           "FROM UctenkyDodavatel WHERE id=1")),
             QStringLiteral("-|1"));
}

void NastaveniOknaTest::terminalSectionWritesEcrCfg()
{
    auto okno = otevrit();
    control<QCheckBox>(okno, "chbTerminal")->setChecked(true);
    control<QRadioButton>(okno, "rbTcp")->setChecked(true);
    napsat(okno, "edtEthHost", QStringLiteral("10.0.0.7"));
    napsat(okno, "edtEthPort", QStringLiteral("2051"));
    // The response time is typed in seconds and stored multiplied by 1000: 90 becomes 90000.
    napsat(okno, "edtTimeResponse", QStringLiteral("90"));
    napsat(okno, "edtLogPath", m_stanice->programDir().file(QStringLiteral("Log")));
    testsupport::MessageAnswers answers;
    okno->btnUlozitClick();
    QCOMPARE(answers.texts(), QStringList());

    QCOMPARE(m_stanice->row(QStringLiteral("SELECT useTerminal, profile, ethHost, ethPort, timeResponse "
                                           "FROM UctenkyTerminal WHERE id=1")),
             QStringLiteral("1|1|10.0.0.7|2051|90000"));
    // The file is the terminal component's own: its template with the row's values.
    testsupport::TempProgramDir vzor;
    payments::KestrelTerminal reference(vzor.path());
    reference.initSetting();
    const db::schema::UctenkyTerminal radek = setup::NastaveniDodavatele(firebird()).terminal(kDodavatel);
    reference.setKestrelSetting(payments::configurationFromRow(radek, reference.getKestrelSetting()));
    const QByteArray ecr = m_stanice->programDir().read(QStringLiteral("EcrCfg.ini"));
    QCOMPARE(ecr, vzor.read(QStringLiteral("EcrCfg.ini")));
}

// QTEST_MAIN creates the application and runs every private slot; the moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(NastaveniOknaTest)
#include "NastaveniOknaTest.moc"
