/*
 * Runs the main window against real station databases, embedded or through the server on port
 * 3050, and checks what it shows, stores and logs. Each test writes the "Orvix-Vaduvod Setup.xml"
 * of a temporary program folder from a StationFile, builds DataModul on that folder, a Firebird
 * object and FrmOrvixMain, and then replaces the login with a lambda in spustitPrihlaseni or
 * drives the real login dialog through ModalSteps. After show() the tests wait for
 * ulozitVelikostOkna() to become true before they issue commands with provestPrikaz or reConn. A
 * MessageAnswers object is created before each close() so that the window's exit question gets an
 * answer, and tests that expect a warning create one before the warning can appear.
 */
#include "app/FrmOrvixMain.h"
#include "app/MenuApp.h"
#include "app/MenuPanel.h"
#include "app/PanelyStavu.h"
#include "settings/Prava.h"

#include "admin/FrmPrihlaseni.h"
#include "admin/FrmUzivatel.h"
#include "admin/FrmUzivatele.h"
#include "common/TextEncoding.h"
#include "db/Connection.h"
#include "db/Firebird.h"
#include "documents/DokladyModel.h"
#include "documents/FrmNovyDoklad.h"
#include "documents/FrmProvedeneUkony.h"
#include "documents/FrmVydaneDoklady.h"
#include "documents/FrmZakaznici.h"
#include "pricelist/FrmCenik.h"
#include "pricelist/TabulkaCeniku.h"
#include "settings/DataModul.h"
#include "statistics/FrmUzaverkaFiltr.h"
#include "statistics/FrmVykonTechniku.h"
#include "support/ClosedPort.h"
#include "support/TempProgramDir.h"
#include "support/TestDatabase.h"
#include "support/TestDocuments.h"
#include "support/widgets/MessageAnswers.h"
#include "support/widgets/ModalSteps.h"
#include "ui/WorkWindow.h"

#include "StationFile.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace pravo = settings::pravo;

using testsupport::TestDatabase;

namespace {

// Splits the log on CRLF and counts the lines that end with text, so anything earlier on a line is
// ignored; two matching lines give 2, and a line holding the text in its middle counts nothing.
int countLines(const QString& log, const QString& text)
{
    int n = 0;
    for (const QString& line : log.split(QStringLiteral("\r\n")))
        n += line.endsWith(text) ? 1 : 0;
    return n;
}

// The log is read as bytes and decoded from Windows-1250 before any text comparison, so Czech
// characters in expected lines match.
QString readLog(const testsupport::TempProgramDir& dir)
{
    return common::fromWin1250(dir.read("Orvix-Vaduvod.log"));
}

// Ends every attachment to the station's file but the helper's own, as a
// restart of the server would.
void endAttachments(const StationFile& station)
{
    // Connects in server mode, so it needs the running server, and deleting rows of the Firebird
    // monitoring table MON$ATTACHMENTS ends those attachments.
    db::Connection admin;
    admin.connect(station.params(TestDatabase::Mode::Server));
    admin.executeImmediate(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION"));
    admin.disconnect();
}

void logInAsAdministrator(app::FrmOrvixMain& w)
{
    // The lambda captures the window by reference and sets user 0 with every right, so the login
    // always succeeds at once.
    w.spustitPrihlaseni = [&w] {
        w.uzivatel() = settings::Uzivatel{0, QStringLiteral("Administrátor"), pravo::kVsechna, true};
        return true;
    };
}

QStringList captions(QWidget* parent)
{
    QStringList list;
    // Only direct MenuPanel children count, in the order findChildren returns them, which the
    // caption comparisons rely on.
    for (auto* panel : parent->findChildren<app::MenuPanel*>(QString(), Qt::FindDirectChildrenOnly))
        list << panel->text();
    return list;
}

// A main window on a station file through the embedded engine, with a
// program folder of its own.
struct MainWindowOn
{
    // Members are built in declaration order, so dir exists and configured() has written its
    // config before dm reads the folder; w is built last, on dm and fb.
    explicit MainWindowOn(const StationFile& station, int dodavatel = 0)
        : dm(configured(dir, station, dodavatel))
        , w(dm, fb, {}, nullptr)
    {
    }

    // Returns the folder path only after the config is written, so the DataModul in the
    // initializer list starts on that file.
    static QString configured(const testsupport::TempProgramDir& dir, const StationFile& station, int dodavatel)
    {
        dir.write("Orvix-Vaduvod Setup.xml", station.config(0, dodavatel));
        return dir.path();
    }

    testsupport::TempProgramDir dir;
    settings::DataModul dm;
    db::Firebird fb;
    app::FrmOrvixMain w;
};

} // namespace

// Qt Test runs the private slots in their declared order; a slot with the _data suffix supplies
// the rows for the slot of the same name, which runs once per row.
class MainWindowDbTest : public QObject
{
    Q_OBJECT

private slots:
    void storedSupplierFallsBackToTheFirstByName();
    void priceListOpensAsTheWorkWindow();
    void userWithoutSupplierIsLoggedOut_data();
    void userWithoutSupplierIsLoggedOut();
    void lostConnectionIsReopenedAndLoggedOnce();
    void failedConnectionsAreLoggedWithTheirCause();
    void startUpgradesAnOldDatabaseAndSaysSo_data();
    void startUpgradesAnOldDatabaseAndSaysSo();
    void printOnlyNeverUpgrades();
    void loginSetsUserStationAndSuppliers();
    void savingOwnAccountZeroAppliesItsRightsAtOnce();
    void registerAndTheOperationsOfADocument();
};

void MainWindowDbTest::storedSupplierFallsBackToTheFirstByName()
{
    StationFile station({30, db::schema::kRequiredReceiptsVersion, true});
    testsupport::TempProgramDir dir;
    // The config names supplier 999, which the demo's supplier list does not hold, so the start
    // has to choose another one.
    dir.write("Orvix-Vaduvod Setup.xml", station.config(0, 999));
    settings::DataModul dm(dir.path());
    db::Firebird fb;
    app::FrmOrvixMain w(dm, fb, {}, nullptr);
    // The operator of the demo station works for both suppliers.
    w.spustitPrihlaseni = [&w] {
        w.uzivatel() = settings::Uzivatel{10, QStringLiteral("Nováková Jana"), 48234496, true};
        return true;
    };
    w.show();
    QTRY_VERIFY(w.ulozitVelikostOkna());

    const auto& list = w.dodavatele();
    // The demo user sees two suppliers; the comparison checks that they are sorted by name and
    // that the stored supplier became the first of them.
    QCOMPARE(list.size(), size_t(2));
    QVERIFY(list[0].nazev.localeAwareCompare(list[1].nazev) <= 0);
    QCOMPARE(dm.nastaveni().Dodavatel, list[0].id);
    // The desktop background takes the chosen supplier's colour, built as "#" followed by its
    // barva field.
    const QColor expected = QColor(QStringLiteral("#") + list[0].barva);
    QCOMPARE(w.pracovniPlocha()->palette().color(QPalette::Window), expected);

    // Choosing the other supplier closes the open work window.
    w.provestPrikaz(app::Prikaz::kUzivatele);
    QVERIFY(w.pracovniOkno());
    // Command 103: the customer list takes the users window's place.
    w.provestPrikaz(app::Prikaz::kZakaznici);
    QTRY_VERIFY(qobject_cast<documents::FrmZakaznici*>(w.pracovniOkno()));
    QCOMPARE(w.pracovniOkno()->windowTitle(), QStringLiteral("Seznam zákazníků"));
    // Commands 203 and 204: the revenue closing (printed as -1) and the
    // technician performance, which warns that the demo's job of today has no
    // document.
    w.provestPrikaz(app::Prikaz::kUzaverka);
    QTRY_VERIFY(qobject_cast<statistics::FrmUzaverkaFiltr*>(w.pracovniOkno()));
    // The closing filter's print request carries no document, hence -1, and its period starts
    // today.
    QCOMPARE(w.pracovniOkno()->tiskoveZadani()->dokladId, -1);
    QCOMPARE(w.tiskUzaverkyData().DatumOd, QDate::currentDate());
    {
        // Declared inside a block so that it answers only the warning of the technician window and
        // is gone before the supplier change.
        testsupport::MessageAnswers warning;
        w.provestPrikaz(app::Prikaz::kVykonyTechniku);
        QTRY_VERIFY(qobject_cast<statistics::FrmVykonTechniku*>(w.pracovniOkno()));
        QCOMPARE(warning.texts().size(), 1);
    }
    // Choosing supplier index 1 closes the open work window and stores that supplier's id in the
    // settings.
    w.vybratDodavatele(1);
    QTRY_VERIFY(!w.pracovniOkno());
    QCOMPARE(dm.nastaveni().Dodavatel, list[1].id);

    // Answers the question on closing, after which the settings file holds the supplier chosen
    // last.
    testsupport::MessageAnswers answers;
    w.close();
    QVERIFY(dir.read("Orvix-Vaduvod Setup.xml").contains("<dodavatel id=\"" + QByteArray::number(list[1].id) + "\""));
}

void MainWindowDbTest::priceListOpensAsTheWorkWindow()
{
    StationFile station({30, db::schema::kRequiredReceiptsVersion, true});
    MainWindowOn on(station);
    app::FrmOrvixMain& w = on.w;
    w.spustitPrihlaseni = [&w] {
        w.uzivatel() = settings::Uzivatel{10, QStringLiteral("Nováková Jana"), 48234496, true};
        return true;
    };
    w.show();
    QTRY_VERIFY(w.ulozitVelikostOkna());

    w.provestPrikaz(app::Prikaz::kUzivatele);
    // Opening the price list while the users window is open closes that window and makes the price
    // list the work window.
    w.provestPrikaz(app::Prikaz::kCenik);
    auto* cenik = qobject_cast<pricelist::FrmCenik*>(w.pracovniOkno());
    QVERIFY(cenik);
    QTRY_VERIFY(!w.findChild<admin::FrmUzivatele*>()); // the users window was closed
    QVERIFY(cenik->isVisible());
    // The price list starts on the supplier stored in the settings, and the demo gives it at least
    // one row.
    QCOMPARE(cenik->vyber().dodavatel, on.dm.nastaveni().Dodavatel);
    QVERIFY(cenik->model()->rowCount() > 0);
    // The browser already open stays as it is.
    w.provestPrikaz(app::Prikaz::kCenik);
    QCOMPARE(w.pracovniOkno(), cenik);

    testsupport::MessageAnswers answers;
    w.close();
}

void MainWindowDbTest::userWithoutSupplierIsLoggedOut_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<quint32>("rights");
    QTest::addColumn<bool>("loggedOut");
    // Rows: a technician with ID 12 and rights 11 is logged out; ID 0 with the station
    // administrator's right and ID 25 with every right stay logged in.
    QTest::newRow("technician") << 12 << 11u << true;
    QTest::newRow("first-start user") << 0 << pravo::kSpravceStanice << false;
    QTest::newRow("all rights") << 25 << quint32(pravo::kVsechna) << false;
}

// A station without suppliers: a user of his own is logged out; whoever has
// to set the suppliers up (ID 0 or all rights) stays.
void MainWindowDbTest::userWithoutSupplierIsLoggedOut()
{
    QFETCH(int, id);
    QFETCH(quint32, rights);
    QFETCH(bool, loggedOut);
    StationFile station({30, db::schema::kRequiredReceiptsVersion, false});
    testsupport::TempProgramDir dir;
    // The station is built with false as its third value, and the tests that use it show no
    // supplier for any user.
    dir.write("Orvix-Vaduvod Setup.xml", station.config(0, 0));
    settings::DataModul dm(dir.path());
    db::Firebird fb;
    app::FrmOrvixMain w(dm, fb, {}, nullptr);
    int logins = 0;
    // A second login attempt is cancelled, which ends the program.
    w.spustitPrihlaseni = [&w, &logins, id, rights] {
        // logins counts the calls: the first logs in, the second returns false, which ends the
        // program after the logout.
        if (++logins > 1)
            return false;
        w.uzivatel() = settings::Uzivatel{id, QStringLiteral("Svoboda Tomáš"), rights, true};
        return true;
    };
    testsupport::MessageAnswers answers; // the warning, or else the question on closing
    w.show();
    if (loggedOut) {
        // A logged-out user gets one warning, a second login that is cancelled, ID -1, and an end
        // without the exit question, so exitConfirmed() is already true.
        QTRY_COMPARE(logins, 2);
        QCOMPARE(answers.texts().value(0),
                 QStringLiteral("Váš účet nepatří k žádnému dodavateli služeb !\n\n"
                                "Požádejte administrátora aplikace o přiřazení k některému dodavateli služeb.\n\n"
                                "Budete odhlášen z aplikace."));
        QCOMPARE(w.uzivatel().ID, -1);
        QTRY_VERIFY(!w.isVisible());
        QVERIFY(w.exitConfirmed());
        return;
    }
    // A user who stays logs in once, sees an empty supplier list and his name in the status panel,
    // and closing still asks whether to quit.
    QTRY_VERIFY(w.ulozitVelikostOkna());
    QCOMPARE(logins, 1);
    QVERIFY(w.dodavatele().empty());
    QCOMPARE(w.uzivatel().ID, id);
    QCOMPARE(w.textPanelu(app::panel::kUzivatel), QStringLiteral("Uživatel: Svoboda Tomáš"));
    w.close();
    QTRY_VERIFY(!w.isVisible());
    QCOMPARE(answers.texts().value(0), QStringLiteral("Ukončit aplikaci Orvix-Účtenky ?"));
}

void MainWindowDbTest::lostConnectionIsReopenedAndLoggedOnce()
{
    StationFile station({30, db::schema::kRequiredReceiptsVersion, false});
    testsupport::TempProgramDir dir;
    dir.write("Orvix-Vaduvod Setup.xml", station.config(3050, 0));
    settings::DataModul dm(dir.path());
    db::Firebird fb;
    fb.setReconnectWait(10);
    app::FrmOrvixMain w(dm, fb, {}, nullptr);
    w.spustitPrihlaseni = [&w] {
        w.uzivatel() = settings::Uzivatel{0, QStringLiteral("Administrátor"), pravo::kVsechna, true};
        return true;
    };
    w.show();
    QTRY_VERIFY(w.ulozitVelikostOkna());
    QCOMPARE(w.textPanelu(app::panel::kPripojeni), QStringLiteral(" Databáze: PŘIPOJENO k 127.0.0.1"));

    // Another client ends our attachment, as a server restart would.
    db::Connection admin;
    admin.connect(station.params(TestDatabase::Mode::Server));
    admin.executeImmediate(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION"));
    admin.disconnect();

    // The first reConn finds the attachment gone, reconnects and counts 1; the panel shows the
    // count right-aligned in seven characters.
    w.reConn();
    QCOMPARE(w.reConnNum(), 1);
    QCOMPARE(w.textPanelu(app::panel::kOpakovanaPripojeni), QStringLiteral("      1"));
    // The re-connection logged nobody out.
    QCOMPARE(w.textPanelu(app::panel::kUzivatel), QStringLiteral("Uživatel: Administrátor"));
    QVERIFY(fb.isConnected(0));
    // With the connection alive, a second reConn neither adds a log line nor changes the count.
    w.reConn();   // nothing new: no second line
    const QString log = readLog(dir);
    QCOMPARE(countLines(log, QStringLiteral("-- !! 1. opakované připojení k 127.0.0.1 !! --")), 1);
    // The re-connection ran the schema check again, which only logged the versions.
    QCOMPARE(countLines(log, QStringLiteral("Aktuální verze DB pro Účtenky: 20")), 2);
    QCOMPARE(countLines(log, QStringLiteral("Provedení aktualizace databáze")), 0);

    testsupport::MessageAnswers answers;
    w.close();
}

void MainWindowDbTest::failedConnectionsAreLoggedWithTheirCause()
{
    StationFile station({30, db::schema::kRequiredReceiptsVersion, false});
    // Returns every CRLF line containing the text anywhere, unlike countLines, because the failure
    // lines go on past the text with the cause.
    const auto linesWith = [](const QString& log, const QString& text) {
        return log.split(QStringLiteral("\r\n")).filter(text);
    };

    // The configured folder holds no database: the start says which file it missed.
    {
        testsupport::TempProgramDir dir;
        QByteArray config = station.config(0, 0);
        // Appends "chybi/" to the station folder in the config, so the configured path names a
        // folder that holds no database.
        config.replace(station.folder().toUtf8(), (station.folder() + QStringLiteral("chybi/")).toUtf8());
        dir.write("Orvix-Vaduvod Setup.xml", config);
        settings::DataModul dm(dir.path());
        db::Firebird fb;
        app::FrmOrvixMain w(dm, fb, {}, nullptr);
        // A refused login ends the start, so the window hides, after which the log holds exactly
        // one failure line naming the missing ORVIX-TECHNIK.FDB.
        w.spustitPrihlaseni = [] { return false; };
        w.show();
        QTRY_VERIFY(!w.isVisible());
        const QStringList failed = linesWith(readLog(dir), QStringLiteral("Připojení k databázi se nezdařilo: "));
        QCOMPARE(failed.size(), 1);
        QVERIFY2(failed.first().contains(QStringLiteral("Připojení k databázi se nezdařilo: Databázový soubor ")
                                         + station.folder() + QStringLiteral("chybi/ORVIX-TECHNIK.FDB nebyl nalezen. (I/O error")),
                 qPrintable(failed.first()));
    }

    // The server stops answering: the re-connection is logged as failed, with
    // its cause, and the next one that succeeds as made.
    testsupport::TempProgramDir dir;
    dir.write("Orvix-Vaduvod Setup.xml", station.config(3050, 0));
    settings::DataModul dm(dir.path());
    db::Firebird fb;
    fb.setReconnectWait(10);
    app::FrmOrvixMain w(dm, fb, {}, nullptr);
    logInAsAdministrator(w);
    w.show();
    QTRY_VERIFY(w.ulozitVelikostOkna());

    // The window is switched to a port nothing listens on before its attachment is ended, so the
    // next reConn cannot reach the server.
    const quint16 closedPort = testsupport::closedLocalPort();
    fb.settings(0).port = closedPort;
    endAttachments(station);

    // A failed re-connection still raises the count to 1, but its log line is the failure line
    // with the cause, not the success line.
    w.reConn();
    QCOMPARE(w.reConnNum(), 1);
    QString log = readLog(dir);
    QCOMPARE(countLines(log, QStringLiteral("-- !! 1. opakované připojení k 127.0.0.1 !! --")), 0);
    const QStringList failed = linesWith(log, QStringLiteral("-- !! 1. opakované připojení k 127.0.0.1 se nezdařilo: "));
    QCOMPARE(failed.size(), 1);
    QVERIFY2(failed.first().contains(QStringLiteral("se nezdařilo: Databázový server 127.0.0.1:%1 není dostupný."
                                                    " (Unable to complete network request to host")
                                         .arg(closedPort)),
             qPrintable(failed.first()));
    QVERIFY(failed.first().endsWith(QStringLiteral(") !! --")));
    // The server password from the connection parameters must not appear in the log, not even
    // inside the engine's error text.
    QVERIFY(!log.contains(TestDatabase::sysdbaPassword()));

    // With the real port back the next attempt succeeds and is numbered 2, as the failed attempt
    // kept its number.
    fb.settings(0).port = 3050;
    w.reConn();
    QCOMPARE(w.reConnNum(), 2);
    QCOMPARE(countLines(readLog(dir), QStringLiteral("-- !! 2. opakované připojení k 127.0.0.1 !! --")), 1);

    testsupport::MessageAnswers answers;
    w.close();
}

void MainWindowDbTest::startUpgradesAnOldDatabaseAndSaysSo_data()
{
    QTest::addColumn<bool>("stop");
    QTest::newRow("answered") << false;
    // A stop while the information waits for its OK ends the start there.
    QTest::newRow("stopped") << true;
}

void MainWindowDbTest::startUpgradesAnOldDatabaseAndSaysSo()
{
    QFETCH(bool, stop);
    // Receipts version 0 makes the start upgrade the database before the login.
    StationFile station({30, 0, false});
    MainWindowOn on(station);
    app::FrmOrvixMain& w = on.w;
    bool loginRan = false;
    w.spustitPrihlaseni = [&loginRan] {
        loginRan = true;
        return false;
    };
    // The callback runs for each message box: it either presses button 1 or forces the end while
    // the information about the upgrade is still open.
    testsupport::MessageAnswers answers([&w, stop](QDialog& dlg) {
        if (stop)
            w.vynutitUkonceni();
        else
            testsupport::MessageAnswers::press(dlg, 1);
    });
    w.show();
    // Allows two minutes, as the start runs a complete upgrade before it ends.
    QTRY_VERIFY_WITH_TIMEOUT(w.ukonceno(), 120000);
    QCOMPARE(answers.texts(), QStringList{QStringLiteral("Databáze je aktualizována, aplikace je možné spustit.")});
    // Both rows see the upgrade message once and end with the database closed at the required
    // version; only the answered row goes on to the login, which then returns false.
    QCOMPARE(loginRan, !stop);
    QVERIFY(w.kritickaChyba().isEmpty());
    QVERIFY(!w.isVisible());
    QVERIFY(!on.fb.isDatabaseOpen(0));
    QCOMPARE(station.versions(), qMakePair(30, db::schema::kRequiredReceiptsVersion));
}

void MainWindowDbTest::printOnlyNeverUpgrades()
{
    StationFile station({30, 0, false});
    testsupport::TempProgramDir dir;
    dir.write("Orvix-Vaduvod Setup.xml", station.config(0, 0));
    settings::DataModul dm(dir.path());
    db::Firebird fb;
    // A print-only command line with the document id "abc", which is not a number.
    app::CommandLine print;
    print.jenTiskDokladu = true;
    print.parametrDokladID = QStringLiteral("abc");
    {
        app::FrmOrvixMain w(dm, fb, print, nullptr);
        // Right after construction the window has not yet decided to quit; the end comes only
        // after show().
        QVERIFY(!w.ukoncitIhned());
        w.show();
        QTRY_VERIFY(w.exitConfirmed());
        QTRY_VERIFY(!w.isVisible());
    }
    QVERIFY(!fb.isDatabaseOpen(0));
    // The versions stay (30, 0): a print-only start never upgrades the database, even one that an
    // interactive start would upgrade.
    QCOMPARE(station.versions(), qMakePair(30, 0));
}

void MainWindowDbTest::loginSetsUserStationAndSuppliers()
{
    StationFile station({30, db::schema::kRequiredReceiptsVersion, true}); // the demo's "ETSNumber" is E123
    MainWindowOn on(station);
    app::FrmOrvixMain& w = on.w;
    testsupport::ModalSteps steps;
    // Fills the real login dialog with the demo user's name and password and presses its login
    // button when the dialog opens modally.
    steps.onNext<admin::FrmPrihlaseni>([](admin::FrmPrihlaseni* dlg) {
        dlg->findChild<QLineEdit*>("edtJmeno")->setText(QStringLiteral("novakova"));
        dlg->findChild<QLineEdit*>("edtHeslo")->setText(QStringLiteral("pokladna"));
        dlg->findChild<QPushButton*>("btnPrihlasit")->click();
    });
    w.show();
    QTRY_VERIFY(w.ulozitVelikostOkna());

    QCOMPARE(w.cisloEts(), QStringLiteral("E123"));
    QCOMPARE(w.textPanelu(app::panel::kUzivatel), QStringLiteral("Uživatel: Nováková Jana"));
    // The embedded engine has no host: the status and the log name the file.
    QCOMPARE(w.textPanelu(app::panel::kPripojeni), QStringLiteral(" Databáze: PŘIPOJENO k ") + station.path());
    QCOMPARE(countLines(readLog(on.dir), QStringLiteral("Databáze připojena k ") + station.path()), 1);
    // The caption bar shows the suppliers by their description, as they are.
    auto* choice = w.findChild<QComboBox*>("cbxDodavatel");
    QCOMPARE(choice->count(), static_cast<int>(w.dodavatele().size()));
    QVERIFY(choice->count() > 0);
    // The combo box lists the suppliers in the order of dodavatele(), each under its popis.
    for (int i = 0; i < choice->count(); ++i)
        QCOMPARE(choice->itemText(i), w.dodavatele()[static_cast<size_t>(i)].popis);

    testsupport::MessageAnswers answers;
    w.close();
}

void MainWindowDbTest::savingOwnAccountZeroAppliesItsRightsAtOnce()
{
    StationFile station({30, db::schema::kRequiredReceiptsVersion, true});
    MainWindowOn on(station);
    app::FrmOrvixMain& w = on.w;
    w.spustitPrihlaseni = [&w] {
        w.uzivatel() = settings::Uzivatel{0, QStringLiteral("správce aplikace"), pravo::kVsechna, true};
        return true;
    };
    w.show();
    QTRY_VERIFY(w.ulozitVelikostOkna());
    QVERIFY(captions(w.panelMenu()).contains(QStringLiteral("Nový doklad")));

    // The administrator keeps only the right to issue documents on his own account.
    admin::FrmUzivatel editor(w, 0, false, &w);
    editor.show();
    auto* prava = editor.findChild<QListWidget*>("lbxPrava");
    // Every right is unchecked except the one whose text mentions issuing a new document.
    for (int i = 0; i < prava->count(); ++i) {
        QListWidgetItem* item = prava->item(i);
        item->setCheckState(item->text().contains(QStringLiteral("vydání nového dokladu")) ? Qt::Checked : Qt::Unchecked);
    }
    editor.findChild<QLineEdit*>("edtIstp")->setText(QStringLiteral("spravce"));
    editor.findChild<QPushButton*>("btnUlozit")->click();
    QCOMPARE(editor.result(), int(admin::FrmUzivatel::kUlozeno));

    // The saved level is the station administrator's bits together with the new-document right,
    // though the list left only the latter checked.
    QCOMPARE(w.uzivatel().Uroven, pravo::kSpravceStanice | pravo::kNovyDoklad); // the station bits stay
    // The menu is rebuilt from the new rights, and the expected captions list the panels that
    // remain.
    QTRY_COMPARE(captions(w.panelMenu()),
                 QStringList({"Administrace", "Účtenky", "Tisk", "Nápověda", "Nový doklad", "Odhlásit"}));

    testsupport::MessageAnswers answers;
    w.close();
}

// Command 201 opens the register; a document's total opens its operations in
// the register's place, and closing them brings the register of that period back.
void MainWindowDbTest::registerAndTheOperationsOfADocument()
{
    StationFile station({30, db::schema::kRequiredReceiptsVersion, true});
    testsupport::TempProgramDir dir;
    dir.write("Orvix-Vaduvod Setup.xml", station.config(0, 1));
    settings::DataModul dm(dir.path());
    db::Firebird fb;
    app::FrmOrvixMain w(dm, fb, {}, nullptr);
    w.spustitPrihlaseni = [&w] {
        // The demo operator's rights with kJineObdobi added.
        w.uzivatel() = settings::Uzivatel{10, QStringLiteral("Nováková Jana"), 48234496 | pravo::kJineObdobi, true};
        return true;
    };
    w.show();
    QTRY_VERIFY(w.ulozitVelikostOkna());
    const QDate den(2026, 2, 3);
    // The document is inserted after the login, on a date the register is then set to, so that
    // period lists exactly this one row.
    const int id = testsupport::insertDocument(
        fb.connection(), {.supplier = dm.nastaveni().Dodavatel, .number = QStringLiteral("R1/26"), .date = den});

    w.provestPrikaz(app::Prikaz::kVydaneDoklady);
    auto* registr = qobject_cast<documents::FrmVydaneDoklady*>(w.pracovniOkno());
    QVERIFY(registr);
    registr->nastavitObdobi(den, den);
    QCOMPARE(registr->model()->rowCount(), 1);
    QCOMPARE(registr->tiskoveZadani()->dokladId, id);

    // A click on column 6 of the first row opens that document's operations in the register's
    // place.
    registr->dbgDokladyCellClick(registr->model()->index(0, 6));
    QTRY_VERIFY(qobject_cast<documents::FrmProvedeneUkony*>(w.pracovniOkno()));
    auto* ukony = qobject_cast<documents::FrmProvedeneUkony*>(w.pracovniOkno());
    QCOMPARE(ukony->nadpis(), QStringLiteral("Seznam provedených úkonů k dokladu: R1/26"));
    QCOMPARE(ukony->tiskoveZadani()->zOknaOperaci, true);
    // Only one work window is a direct child of the desktop, so the operations replaced the
    // register rather than opening beside it.
    QCOMPARE(w.pracovniPlocha()->findChildren<ui::WorkWindow*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);

    // Closing the operations brings back a new register object on the same period, so the pointer
    // has to be fetched again.
    ukony->btnZavritClick();
    QTRY_VERIFY(qobject_cast<documents::FrmVydaneDoklady*>(w.pracovniOkno()));
    registr = qobject_cast<documents::FrmVydaneDoklady*>(w.pracovniOkno());
    QCOMPARE(registr->zadani().od, den);
    QCOMPARE(registr->model()->rowCount(), 1);

    // Command 801 opens the new document modally over the register; a
    // document saved there lists at once.
    testsupport::ModalSteps steps;
    bool otevreno = false;
    // The new-document dialog is rejected as soon as it opens; the register stays the work window.
    steps.onNext<documents::FrmNovyDoklad>([&otevreno](documents::FrmNovyDoklad* okno) {
        otevreno = true;
        okno->reject();
    });
    w.provestPrikaz(app::Prikaz::kNovyDoklad);
    QVERIFY(otevreno);
    QCOMPARE(w.pracovniOkno(), registr);
    const int novy = testsupport::insertDocument(
        fb.connection(), {.supplier = dm.nastaveni().Dodavatel, .number = QStringLiteral("R2/26"), .date = den});
    // The signal a saved document sends makes the register reload, so the second document of that
    // day lists at once.
    emit w.novyDokladUlozen(novy);
    QCOMPARE(registr->model()->rowCount(), 2);

    testsupport::MessageAnswers answers;
    w.close();
}

// QTEST_MAIN builds the application and runs the test object's slots; the moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(MainWindowDbTest)
#include "MainWindowDbTest.moc"
