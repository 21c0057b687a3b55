/*
 * Qt Test cases for the main window FrmOrvixMain. Each case builds a temporary program folder
 * holding a written configuration (or none, or a broken one), a DataModul that reads it and a
 * Firebird object that never connects. The cases check that the menu follows the rights bits and
 * that panel widths come from the configured font. They also cover the exit question, a missing or
 * unreadable configuration, the two countdown timers and the print command. Modal message boxes
 * are answered by test-support helpers that must exist before the code that shows the box runs,
 * sometimes before the window is even constructed.
 */
#include "app/FrmOrvixMain.h"
#include "app/MenuApp.h"
#include "app/MenuPanel.h"
#include "app/PanelyStavu.h"
#include "settings/Prava.h"
#include "setup/FrmNastaveni.h"

#include "db/Firebird.h"
#include "settings/DataModul.h"
#include "support/TempProgramDir.h"
#include "support/widgets/MessageAnswers.h"
#include "support/widgets/ModalSteps.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

namespace pravo = settings::pravo;

namespace {

// The configuration points the Firebird client library at a path that does not exist, so the
// window runs without a database. It sets the font (DejaVu Sans, 11) that the padding test
// measures, and a supplier id of 0 that the exit test later expects to find written back.
const QByteArray kConfig = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<konfigurace>\r\n"
                           "  <databaze>\r\n    <fbClient>/nonexistent/libfbclient.so</fbClient>\r\n  </databaze>\r\n"
                           "  <vzhled>\r\n    <font nazev=\"DejaVu Sans\" velikost=\"11\"/>\r\n  </vzhled>\r\n"
                           "  <Vaduvod>\r\n    <dodavatel id=\"0\"/>\r\n  </Vaduvod>\r\n</konfigurace>\r\n";

// Returns the captions of the MenuPanel widgets directly under parent, in child order. Panels of a
// nested drop-down are not included, so each menu level is checked on its own.
QStringList captions(QWidget* parent)
{
    QStringList list;
    for (auto* panel : parent->findChildren<app::MenuPanel*>(QString(), Qt::FindDirectChildrenOnly))
        list << panel->text();
    return list;
}

} // namespace

// Qt Test runs the private slots in declaration order, each slot as a separate case.
class MainWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void menuFollowsTheRights();
    void paddingComesFromTheFontSize();
    void cancellingTheExitConfirmationKeepsTheProgramRunning();
    void missingConfigurationForcesTheSettingsFirst();
    void unreadableConfigurationIsNamedAndKept();
    void countdownsTickSecondsOfTheirMinutes();
    void printCommandPrintsOnlyWhatTheActiveWindowShows();
};

void MainWindowTest::menuFollowsTheRights()
{
    testsupport::TempProgramDir dir;
    dir.write("Orvix-Vaduvod Setup.xml", kConfig);
    settings::DataModul dm(dir.path());
    db::Firebird fb;
    app::FrmOrvixMain w(dm, fb, {}, nullptr);

    QVERIFY(captions(w.panelMenu()).isEmpty()); // nobody logged in: rights 0

    // Logging in with only kNovyDoklad and rebuilding the menu gives six top-level items. The
    // drop-downs are looked up by the object name pnlMenu_<index>, and indexes such as 10 and 11
    // go beyond the six visible items, so the index is a table position, not a position in the
    // visible row.
    w.uzivatel().Prihlasen = true;
    w.uzivatel().Uroven = pravo::kNovyDoklad;
    w.zobrazMenu();
    QCOMPARE(captions(w.panelMenu()),
             QStringList({"Administrace", "Účtenky", "Tisk", "Nápověda", "Nový doklad", "Odhlásit"}));
    auto dropDown = [&w](int index) { return w.findChild<QWidget*>(QStringLiteral("pnlMenu_%1").arg(index)); };
    QCOMPARE(captions(dropDown(0)), QStringList({"Nastavení aplikace"}));
    QCOMPARE(captions(dropDown(5)), QStringList({"Vydané doklady"}));
    QCOMPARE(captions(dropDown(11)),
             QStringList({"Nápověda v PDF", "Vzdálená pomoc", "Co je nového ?", "O aplikaci..."}));
    QVERIFY(!dropDown(10));   // "Tisk" runs its command on click
    // The help drop-down holds four entries and is expected to be 4 × 45 = 180 pixels high, one
    // 45-pixel row per entry.
    QCOMPARE(dropDown(11)->height(), 4 * 45);

    // With the rights cleared, rebuilding must leave no top-level panel behind, and no child may
    // still be named pnlMenu_0.
    w.uzivatel().Uroven = 0;
    w.zobrazMenu();
    QVERIFY(captions(w.panelMenu()).isEmpty());
    QVERIFY(!dropDown(0));
}

void MainWindowTest::paddingComesFromTheFontSize()
{
    // For font size 11 the padding is 19. Each menu panel must be as wide as the widest bold
    // top-level caption plus 19 on each side.
    QCOMPARE(app::odsazeni(11), 19);
    testsupport::TempProgramDir dir;
    dir.write("Orvix-Vaduvod Setup.xml", kConfig);
    settings::DataModul dm(dir.path());
    db::Firebird fb;
    app::FrmOrvixMain w(dm, fb, {}, nullptr);
    // kVsechna makes sure there are panels to measure. findChildren below searches recursively, so
    // every MenuPanel under the menu bar must have this same width.
    w.uzivatel().Uroven = pravo::kVsechna;
    w.zobrazMenu();

    QFont bold(dm.nastaveni().Font.Name, dm.nastaveni().Font.Size);
    bold.setBold(true);
    const QFontMetrics fm(bold);
    int widest = 0;
    // The widest caption is taken over all table entries with a negative ParentMenu, that is,
    // every top-level entry, whether or not the current rights show it.
    for (const auto& e : app::tabulkaMenu())
        if (e.ParentMenu < 0)
            widest = std::max(widest, fm.horizontalAdvance(e.Caption));
    const auto panels = w.panelMenu()->findChildren<app::MenuPanel*>();
    QVERIFY(!panels.isEmpty());
    for (auto* p : panels)
        QCOMPARE(p->width(), widest + 2 * 19);
}

void MainWindowTest::cancellingTheExitConfirmationKeepsTheProgramRunning()
{
    testsupport::TempProgramDir dir;
    dir.write("Orvix-Vaduvod Setup.xml", kConfig);
    settings::DataModul dm(dir.path());
    db::Firebird fb;
    app::FrmOrvixMain w(dm, fb, {}, nullptr);
    // This replaces the login step. It fills in an administrator with all rights and reports
    // success, so show() goes on as logged in.
    w.spustitPrihlaseni = [&w] {
        w.uzivatel() = settings::Uzivatel{0, QStringLiteral("Administrátor"), pravo::kVsechna, true};
        return true;
    };
    // Without a database the supplier list cannot be read: the operator is told so.
    // Then the exit question: cancelled once, confirmed the second time.
    testsupport::MessageAnswers answers{1, 2, 1};
    w.show();
    // Login and the first message happen in the event loop after show() returns, so both
    // conditions are polled with QTRY_.
    QTRY_VERIFY(w.uzivatel().Prihlasen);
    QTRY_VERIFY(!answers.texts().isEmpty());
    QCOMPARE(w.textPanelu(app::panel::kUzivatel), QStringLiteral("Uživatel: Administrátor"));
    QCOMPARE(w.textPanelu(app::panel::kPripojeni), QStringLiteral(" DB Offline: odpojeno"));

    // The first close() takes answer 2 from the queue, which cancels. The window stays visible and
    // exitConfirmed() stays false.
    w.close();
    QCOMPARE(answers.texts().value(1), QStringLiteral("Ukončit aplikaci Orvix-Účtenky ?"));
    QVERIFY(w.isVisible());
    QVERIFY(!w.exitConfirmed());

    // The second close() takes the last answer, 1. That makes three texts in all: the supplier
    // message and two exit questions.
    w.close();
    QCOMPARE(answers.texts().size(), 3);
    QVERIFY(!w.isVisible());
    QVERIFY(w.exitConfirmed());
    // The chosen supplier is stored on the way out.
    QVERIFY(dir.read("Orvix-Vaduvod Setup.xml").contains("<dodavatel id=\"0\""));
}

void MainWindowTest::missingConfigurationForcesTheSettingsFirst()
{
    testsupport::TempProgramDir dir;
    settings::DataModul dm(dir.path());
    db::Firebird fb;
    // The answers object is created before the window because the missing-configuration message is
    // already shown while the window is being constructed, as the check right after construction
    // shows.
    testsupport::MessageAnswers answers;
    app::FrmOrvixMain w(dm, fb, {}, nullptr);
    QCOMPARE(answers.texts().value(0),
             QStringLiteral("Nebyl nalezen konfigurační soubor. Nejprve nastavte připojení k databázi."));
    // In forced-settings mode no database is opened, neither after construction nor after the
    // start.
    QVERIFY(w.vynuceniNastaveni());
    QVERIFY(!fb.isDatabaseOpen(0));

    // The start opens the settings window on its database page alone.
    w.show();
    // qWaitFor spins the event loop until the settings window becomes the work window. In forced
    // mode that window is expected to show a single tab.
    QVERIFY(QTest::qWaitFor([&w] { return w.pracovniOkno() != nullptr; }));
    auto* nastaveni = qobject_cast<setup::FrmNastaveni*>(w.pracovniOkno());
    QVERIFY(nastaveni);
    QVERIFY(nastaveni->vynuceni());
    QCOMPARE(nastaveni->findChild<QTabWidget*>(QStringLiteral("pcNastaveni"))->count(), 1);
    QVERIFY(!fb.isDatabaseOpen(0));
}

void MainWindowTest::unreadableConfigurationIsNamedAndKept()
{
    testsupport::TempProgramDir dir;
    // The host element is closed by the databaze end tag, so the XML is malformed. The error is
    // expected to name the third line, where this mismatched tag sits.
    const QByteArray broken = "<konfigurace>\r\n  <databaze>\r\n    <host>db1</databaze>\r\n</konfigurace>\r\n";
    dir.write("Orvix-Vaduvod Setup.xml", broken);
    settings::DataModul dm(dir.path());
    db::Firebird fb;
    for (const bool jenTisk : {false, true}) {
        // Print-only mode reports it in an error box of the platform.
        testsupport::MessageAnswers answers;
        {
            // In each round exactly one message is expected while the window is constructed, and
            // it must equal the error text DataModul kept. The same DataModul serves both rounds.
            app::FrmOrvixMain w(dm, fb, {jenTisk, QStringLiteral("5"), false}, nullptr);
            QCOMPARE(answers.captions().size(), 1);
            const QString message = answers.texts().value(0);
            QCOMPARE(message, dm.chybaNacteni());
            QVERIFY(message.contains(QStringLiteral("poškozený na řádku 3, sloupci 16")));
            QVERIFY(!fb.isDatabaseOpen(0));
        }
        // After the window is destroyed, the broken file must still match byte for byte what was
        // written, so neither mode rewrites it.
        QCOMPARE(dir.read("Orvix-Vaduvod Setup.xml"), broken);
    }
}

void MainWindowTest::countdownsTickSecondsOfTheirMinutes()
{
    testsupport::TempProgramDir dir;
    QByteArray withUpdateTime = kConfig;
    // Adds an update interval of 2 minutes. The payment check has no setting in this configuration
    // and starts at 60 minutes.
    withUpdateTime.replace("</konfigurace>", "  <aktualizace cas=\"2\"/>\r\n</konfigurace>");
    dir.write("Orvix-Vaduvod Setup.xml", withUpdateTime);
    settings::DataModul dm(dir.path());
    db::Firebird fb;
    app::FrmOrvixMain w(dm, fb, {}, nullptr);
    QCOMPARE(w.sekundDoAktualizace(), 2 * 60);
    QCOMPARE(w.sekundDoKontrolyPlateb(), 60 * 60);
    // Waiting 2500 ms allows two or three one-second ticks: 120 becomes 118 or 117, and 3600
    // becomes 3598 or 3597, which are the bounds checked below.
    QTest::qWait(2500);
    // Two or three ticks of a second, not two or three minutes.
    QVERIFY2(w.sekundDoAktualizace() >= 2 * 60 - 3 && w.sekundDoAktualizace() <= 2 * 60 - 2,
             qPrintable(QString::number(w.sekundDoAktualizace())));
    QVERIFY(w.sekundDoKontrolyPlateb() >= 60 * 60 - 3 && w.sekundDoKontrolyPlateb() <= 60 * 60 - 2);
}

// "Tisk" prints what the active work window shows; without a work window it
// prints nothing and says nothing.
void MainWindowTest::printCommandPrintsOnlyWhatTheActiveWindowShows()
{
    testsupport::TempProgramDir dir;
    dir.write("Orvix-Vaduvod Setup.xml", kConfig);
    settings::DataModul dm(dir.path());
    db::Firebird fb;
    app::FrmOrvixMain w(dm, fb, {}, nullptr);
    QString shown;
    // The step accepts any modal widget, records its object name and closes it. If a print dialog
    // or message did appear, shown would be non-empty.
    testsupport::ModalSteps steps;
    steps.step([](QWidget*) { return true; },
               [&shown](QWidget* modal) {
                   shown = modal->objectName();
                   modal->close();
               });
    w.provestPrikaz(app::Prikaz::kTisk);
    // The 400 ms wait gives a queued modal window time to appear before the test checks that none
    // did and that no work window opened.
    QTest::qWait(400);
    QCOMPARE(shown, QString());
    QVERIFY(!w.pracovniOkno());
}

// QTEST_MAIN provides main() with the QApplication the widgets need. The moc include provides the
// meta-object code for this class, which is declared in this .cpp file.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
