/*
 * Qt Test suite for the admin windows: the login dialog, the user editor, the user list and the
 * supplier choice. initTestCase builds one WindowTestStation. init then gives each test a fresh
 * setUp of it, clears the emergency-secret environment, marks the station as past its first start
 * and sets its ETS number; cleanup tears the station down. The helpers insert users, suppliers and
 * user-to-supplier assignments straight into the database and read the application log. The tests
 * drive widgets found by object name, then check database rows, log lines and the logged-in user
 * held by the test context.
 */
#include "support/widgets/Controls.h"
#include "support/widgets/WindowTestStation.h"

#include "admin/DodavatelVyber.h"
#include "admin/FrmPrihlaseni.h"
#include "admin/FrmUzivatel.h"
#include "admin/FrmUzivatele.h"
#include "admin/Heslo.h"
#include "admin/ModelUzivatelu.h"
#include "admin/NouzovyKod.h"
#include "admin/NouzovyPristup.h"
#include "settings/Prava.h"

#include "common/TextEncoding.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "StationDatabase.h"
#include "support/TempProgramDir.h"
#include "support/TestDatabase.h"
#include "support/widgets/MessageAnswers.h"
#include "support/widgets/ModalSteps.h"
#include "support/widgets/TestContext.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace pravo = settings::pravo;

namespace {

// Secret set as ORVIX_EMERGENCY_SECRET in emergencyCode, and also passed to NouzovyKod::vypocitat
// there to compute the codes the dialog is expected to accept or refuse.
const QByteArray tajemstvi("station-secret-for-tests-0001");

using testsupport::control;

} // namespace

// Each private slot is run by QtTest between init and cleanup; a slot ending in _data supplies the
// rows for the slot of the same name without that suffix.
class AdminWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void login_data();
    void login();
    void emergencyCode();
    void loginSlowsDownAfterThreeFailures();
    void firstStartToAdministrator();
    void emptyStationFirstStartUser();
    void loginTellsWhyTheDatabaseIsNotConnected();
    void editorSavesExistingUser();
    void editorCreatesUserWhoCanLogIn();
    void editorValidation_data();
    void editorValidation();
    void editorKeepsEditedUsersSuppliers();
    void failedSaveLeavesNoTrace();
    void userListFiltersSearchesAndSorts();
    void userListSearchesAnyTextTheFieldTakes();
    void supplierChoice();

private:
    // Runs a query through the station and returns the value it reports; the tests compare it
    // against expected counts and columns.
    QVariant hodnota(const QString& sql);
    void provest(const QString& sql);
    // Inserts a user with the given login, password and flags and returns the new ID; the defaults
    // make an unlocked, valid account with no rights.
    int vlozitUzivatele(const QString& username, const QString& heslo, int uctenky, int locked = 0,
                        int platne = 1, qint64 userLevel = 0);
    void vlozitDodavatele(int id, const QString& nazev, int platne = 1);
    void prirazeni(int user, int dodavatel, int platne);
    QStringList logAplikace() const;

    // A station database made once; every test works on a copy of its own.
    std::unique_ptr<testsupport::WindowTestStation> m_stanice;
    // Points into the station's context; it is valid only between init and cleanup, and cleanup
    // clears it.
    testsupport::TestContext* m_kontext = nullptr;
    // Next ID handed out by vlozitUzivatele; init never resets it, so IDs keep rising across tests
    // (100, 101, ...).
    int m_dalsiId = 100;
};

void AdminWindowsTest::initTestCase()
{
    m_stanice = std::make_unique<testsupport::WindowTestStation>(stationdb::CreateOptions{});
}

void AdminWindowsTest::init()
{
    // Clears the secret variable and points the secret-file variable at a path that does not
    // exist, so no test picks up a secret from the machine; emergencyCode sets its own.
    qunsetenv("ORVIX_EMERGENCY_SECRET");
    qputenv("ORVIX_EMERGENCY_SECRET_FILE", "/nonexistent/orvix-emergency.key");
    // setUp must come before context() is taken and before any SQL runs, because both work on the
    // station it prepares.
    m_stanice->setUp();
    m_kontext = &m_stanice->context();
    // A station that is past its first start, with its emission number set.
    provest(QStringLiteral("UPDATE User_ SET platne=1 WHERE id=0"));
    // The same ETS number is later read back through cisloEts() in the login test.
    m_kontext->firebird().setUserSetting(QStringLiteral("ETSNumber"), QStringLiteral("3712"));
}

void AdminWindowsTest::cleanup()
{
    m_kontext = nullptr;
    // The context pointer is cleared first, so nothing uses it once the station is torn down.
    m_stanice->tearDown();
}

QVariant AdminWindowsTest::hodnota(const QString& sql)
{
    return m_stanice->value(sql);
}

void AdminWindowsTest::provest(const QString& sql)
{
    m_stanice->execute(sql);
}

int AdminWindowsTest::vlozitUzivatele(const QString& username, const QString& heslo, int uctenky, int locked,
                                      int platne, qint64 userLevel)
{
    // Post-increment: the first call returns 100 and leaves 101 for the next.
    const int id = m_dalsiId++;
    db::Query q(m_kontext->firebird().connection());
    q.setSql(QStringLiteral(
        "INSERT INTO User_ (id, username, password, userLevel, title, firstName, lastName, email, locked, platne,"
        " uctenky, validFrom, validTo) VALUES (:id, :username, :password, :userLevel, 'Ing.', 'Jan', :lastName,"
        " :email, :locked, :platne, :uctenky, DATE '2020-01-01', DATE '2099-12-31')"));
    // The statement is prepared before any parameter is bound.
    q.prepare();
    q.setParam(QStringLiteral("id"), id);
    q.setParam(QStringLiteral("username"), username);
    // Stored in the form Heslo::ulozenyTvar gives, so the password checks compare the column
    // against that same function.
    q.setParam(QStringLiteral("password"), admin::Heslo::ulozenyTvar(heslo));
    q.setParam(QStringLiteral("userLevel"), userLevel);
    // The last name carries the username, so the login test can expect a full name such as "Ing.
    // Novák novak Jan" (title, last name, first name).
    q.setParam(QStringLiteral("lastName"), QStringLiteral("Novák ") + username);
    q.setParam(QStringLiteral("email"), username + QStringLiteral("@stanice.cz"));
    q.setParam(QStringLiteral("locked"), locked);
    q.setParam(QStringLiteral("platne"), platne);
    q.setParam(QStringLiteral("uctenky"), uctenky);
    q.execute();
    return id;
}

void AdminWindowsTest::vlozitDodavatele(int id, const QString& nazev, int platne)
{
    db::Query q(m_kontext->firebird().connection());
    q.setSql(QStringLiteral("INSERT INTO UctenkyDodavatel (id, popis, nazev, platne, barva, platceDPH, hotCisloProtokol)"
                            " VALUES (:id, :popis, :nazev, :platne, 'A0C0E0', 1, 0)"));
    q.prepare();
    q.setParam(QStringLiteral("id"), id);
    // The description gets an "STK " prefix; the editor lists suppliers by this text, for example
    // "  STK Adamov".
    q.setParam(QStringLiteral("popis"), QStringLiteral("STK ") + nazev);
    q.setParam(QStringLiteral("nazev"), nazev);
    q.setParam(QStringLiteral("platne"), platne);
    q.execute();
}

void AdminWindowsTest::prirazeni(int user, int dodavatel, int platne)
{
    // The ID is computed within the statement: on an empty table COALESCE(MAX(id), 0) + 1 gives 1,
    // and the next insert gets 2.
    provest(QStringLiteral("INSERT INTO UctenkyUser2Dodavatel (id, user_, dodavatel, platne) VALUES"
                           " ((SELECT COALESCE(MAX(id), 0) + 1 FROM UctenkyUser2Dodavatel), %1, %2, %3)")
                .arg(user)
                .arg(dodavatel)
                .arg(platne));
}

QStringList AdminWindowsTest::logAplikace() const
{
    QFile f(m_kontext->dataModul().cestaLogu());
    // A log that cannot be opened yields an empty list, which the login test's !log.isEmpty()
    // check then reports.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // The log is decoded from Windows-1250 and split on CRLF with empty pieces dropped, so last()
    // is the newest entry.
    return common::fromWin1250(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

void AdminWindowsTest::login_data()
{
    // Row columns: typed name, typed password, whether login must succeed, and the stored last
    // user expected afterwards.
    QTest::addColumn<QString>("jmeno");
    QTest::addColumn<QString>("heslo");
    QTest::addColumn<bool>("prihlasen");
    QTest::addColumn<QString>("posledni");

    // "admin" with uctenky 0 logs in while "Admin" with uctenky 0 does not, so the exception for
    // that name depends on exact case.
    QTest::newRow("admin without uctenky") << "admin" << "tajne" << true << "admin";
    QTest::newRow("Admin needs uctenky") << "Admin" << "tajne" << false << "Admin";
    // Surrounding spaces are trimmed from both name and password, and the trimmed name is stored
    // as the last user.
    QTest::newRow("spaces around the password") << "  novak " << "  heslo123  " << true << "novak";
    QTest::newRow("wrong password") << "novak" << "heslo12" << false << "novak";
    // A retired account (platne 0) still logs in; only the locked one is refused.
    QTest::newRow("retired account logs in") << "vyrazeny" << "heslo" << true << "vyrazeny";
    QTest::newRow("locked account") << "zamceny" << "heslo" << false << "zamceny";
    // A failed "ADMIN" attempt leaves the earlier last user in place.
    QTest::newRow("ADMIN never the last user") << "ADMIN" << "spatne" << false << "predchozi";
}

void AdminWindowsTest::login()
{
    QFETCH(QString, jmeno);
    QFETCH(QString, heslo);
    QFETCH(bool, prihlasen);
    QFETCH(QString, posledni);

    // Every row sees the same six accounts; only novak gets an explicit rights value.
    vlozitUzivatele(QStringLiteral("admin"), QStringLiteral("tajne"), 0);
    vlozitUzivatele(QStringLiteral("Admin"), QStringLiteral("tajne"), 0);
    vlozitUzivatele(QStringLiteral("ADMIN"), QStringLiteral("tajne"), 1);
    const int novak = vlozitUzivatele(QStringLiteral("novak"), QStringLiteral("heslo123"), 1, 0, 1, pravo::kNovyDoklad);
    vlozitUzivatele(QStringLiteral("vyrazeny"), QStringLiteral("heslo"), 1, 0, 0);
    vlozitUzivatele(QStringLiteral("zamceny"), QStringLiteral("heslo"), 1, 1);
    // The dialog must show this name and move focus to the password field, as the two QTRY checks
    // below require.
    m_kontext->dataModul().nastaveni().PosledniUzivatel = QStringLiteral("predchozi");

    admin::FrmPrihlaseni dialog(*m_kontext);
    dialog.show();
    auto* edtJmeno = control<QLineEdit>(&dialog, "edtJmeno");
    auto* edtHeslo = control<QLineEdit>(&dialog, "edtHeslo");
    QTRY_COMPARE(edtJmeno->text(), QStringLiteral("predchozi"));
    QTRY_VERIFY(edtHeslo->hasFocus());

    edtJmeno->setText(jmeno);
    edtHeslo->setText(heslo);
    // Return in the password field submits the form.
    QTest::keyClick(edtHeslo, Qt::Key_Return);

    QCOMPARE(m_kontext->dataModul().nastaveni().PosledniUzivatel, posledni);
    QCOMPARE(m_kontext->uzivatel().Prihlasen, prihlasen);
    const QStringList log = logAplikace();
    QVERIFY(!log.isEmpty());
    // The log must never contain the trimmed password, whether the attempt succeeded or failed.
    QVERIFY(!log.join(QLatin1Char('\n')).contains(heslo.trimmed()));
    if (prihlasen) {
        QCOMPARE(dialog.result(), admin::FrmPrihlaseni::kPrihlasen);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.cisloEts(), QStringLiteral("3712"));
        const QString cele = QStringLiteral("Ing. Novák ") + jmeno.trimmed() + QStringLiteral(" Jan");
        QCOMPARE(m_kontext->uzivatel().Jmeno, cele);
        // On success the newest log line names the full user.
        QVERIFY(log.last().endsWith(QStringLiteral("Uživatel ") + cele + QStringLiteral(" úspěšně přihlášen do aplikace.")));
        const QDateTime posledniPrihlaseni = hodnota(QStringLiteral("SELECT lastLogon FROM User_ WHERE id=%1")
                                                         .arg(m_kontext->uzivatel().ID)).toDateTime();
        // lastLogon must have been written during this attempt: within 60 seconds of the current
        // time.
        QVERIFY(qAbs(posledniPrihlaseni.secsTo(QDateTime::currentDateTime())) < 60);
        // Only novak's level is known here; for the other accounts the ID is not checked.
        if (m_kontext->uzivatel().ID == novak)
            QCOMPARE(m_kontext->uzivatel().Uroven, pravo::kNovyDoklad);
    } else {
        QVERIFY(dialog.isVisible());
        QCOMPARE(control<QLabel>(&dialog, "lblVysledek")->text(),
                 QStringLiteral("Pokus o přihlášení se nezdařil. Zkuste to prosím znovu."));
        // After a failure the whole name is selected, ready to be typed over.
        QCOMPARE(edtJmeno->selectedText(), edtJmeno->text());
        QVERIFY(log.last().endsWith(QStringLiteral("Pokus o přihlášení uživatele ") + jmeno.trimmed()
                                    + QStringLiteral(" se nezdařil.")));
        // A failed attempt leaves no user: ID stays at -1.
        QCOMPARE(m_kontext->uzivatel().ID, -1);

        // The picture shows the password only while it is held.
        auto* obrazek = control<QLabel>(&dialog, "imgHeslo");
        QTest::mousePress(obrazek, Qt::LeftButton);
        QCOMPARE(edtHeslo->echoMode(), QLineEdit::Normal);
        QTest::mouseRelease(obrazek, Qt::LeftButton);
        QCOMPARE(edtHeslo->echoMode(), QLineEdit::Password);

        // Typing in the name field clears the failure line and the password.
        QTest::keyClick(edtJmeno, Qt::Key_X);
        QVERIFY(control<QLabel>(&dialog, "lblVysledek")->text().isEmpty());
        QVERIFY(edtHeslo->text().isEmpty());

        // Escape closes the dialog with the kZavreno result.
        QTest::keyClick(edtJmeno, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), admin::FrmPrihlaseni::kZavreno);
    }
}

void AdminWindowsTest::emergencyCode()
{
    qputenv("ORVIX_EMERGENCY_SECRET", tajemstvi);
    const QDate dnes = QDate::currentDate();

    // One attempt as ADMIN; answers the identity hint shown for that name.
    auto pokus = [this](const QString& heslo, QStringList* zpravy) -> QString {
        admin::FrmPrihlaseni dialog(*m_kontext);
        testsupport::MessageAnswers answers;
        dialog.show();
        auto* edtJmeno = control<QLineEdit>(&dialog, "edtJmeno");
        if (!QTest::qWaitFor([edtJmeno] { return edtJmeno->hasFocus(); }))
            return QStringLiteral("the dialog did not open");
        QTest::keyClicks(edtJmeno, QStringLiteral("ADMIN"));
        const QString napoveda = control<QLabel>(&dialog, "lblVysledek")->text();
        control<QLineEdit>(&dialog, "edtHeslo")->setText(heslo);
        QTest::mouseClick(control<QPushButton>(&dialog, "btnPrihlasit"), Qt::LeftButton);
        *zpravy = answers.texts();
        return napoveda;
    };

    QStringList zpravy;
    // A made-up code is refused; this attempt only serves to capture the hint.
    const QString napoveda = pokus(QStringLiteral("AAAAA-AAAAA"), &zpravy);
    // The expected hint is built from the identity NouzovyPristup computes for this database, in
    // the displayed form of NouzovyKod.
    const QString identita = admin::NouzovyPristup(m_kontext->firebird()).identita();
    QVERIFY(napoveda.endsWith(admin::NouzovyKod::naZobrazeni(identita)));
    QVERIFY(!m_kontext->uzivatel().Prihlasen);

    // Yesterday's code is refused, so a code is tied to the date it was computed for.
    const QString vcerejsi = admin::NouzovyKod::vypocitat(tajemstvi, identita, dnes.addDays(-1));
    pokus(admin::NouzovyKod::naZobrazeni(vcerejsi), &zpravy);
    QVERIFY(!m_kontext->uzivatel().Prihlasen);

    const QString dnesni = admin::NouzovyKod::vypocitat(tajemstvi, identita, dnes);
    // Today's code, lower-cased and padded with spaces, is accepted; the entered code is trimmed
    // and its case is ignored.
    pokus(QStringLiteral(" ") + admin::NouzovyKod::naZobrazeni(dnesni).toLower() + QStringLiteral(" "), &zpravy);
    QVERIFY(m_kontext->uzivatel().Prihlasen);
    // Acceptance logs in as ID 0 "Administrátor" with every right and shows exactly one
    // confirmation message.
    QCOMPARE(m_kontext->uzivatel().ID, 0);
    QCOMPARE(m_kontext->uzivatel().Jmeno, QStringLiteral("Administrátor"));
    QCOMPARE(m_kontext->uzivatel().Uroven, pravo::kVsechna);
    QCOMPARE(zpravy, QStringList{QStringLiteral("Nouzový přístupový kód byl přijat.\n\nUživatel ADMINISTRATOR je přihlášen.")});

    // The same code a second time.
    pokus(dnesni, &zpravy);
    QVERIFY(!m_kontext->uzivatel().Prihlasen);

    // Without a configured secret nothing is accepted.
    qunsetenv("ORVIX_EMERGENCY_SECRET");
    // Deleting this setting means the refusal that follows cannot come from the reuse check seen
    // just above, so it shows the effect of the unset secret.
    provest(QStringLiteral("DELETE FROM UserSetting WHERE promenna='NouzovyPristupPouzit'"));
    pokus(dnesni, &zpravy);
    QVERIFY(!m_kontext->uzivatel().Prihlasen);
}

// From the third failure on, the next attempt is checked only after a delay
// (1 s, then 2 s, ...); the window does not block meanwhile, and the clock
// of the delays is the test's.
void AdminWindowsTest::loginSlowsDownAfterThreeFailures()
{
    vlozitUzivatele(QStringLiteral("novak"), QStringLiteral("heslo123"), 1);
    // Fake clock in milliseconds, captured by reference, so the test moves time forward by
    // changing ted; the dialog never reads the real clock for its delays.
    qint64 ted = 1000000;
    admin::FrmPrihlaseni dialog(*m_kontext, nullptr, [&ted] { return ted; });
    dialog.show();
    auto* edtJmeno = control<QLineEdit>(&dialog, "edtJmeno");
    auto* edtHeslo = control<QLineEdit>(&dialog, "edtHeslo");
    auto* lblVysledek = control<QLabel>(&dialog, "lblVysledek");
    auto* btnPrihlasit = control<QPushButton>(&dialog, "btnPrihlasit");
    // Which field gets focus depends on the stored last user, so either one is accepted.
    QTRY_VERIFY(edtJmeno->hasFocus() || edtHeslo->hasFocus());
    const auto pokus = [&](const QString& heslo) {
        edtJmeno->setText(QStringLiteral("novak"));
        edtHeslo->setText(heslo);
        QTest::keyClick(edtHeslo, Qt::Key_Return);
    };
    // Counts logged failures for novak; a delayed attempt is only logged as a failure once it is
    // checked.
    const auto neuspechu = [this] {
        return logAplikace().filter(QStringLiteral("Pokus o přihlášení uživatele novak se nezdařil.")).size();
    };
    const QString nezdaril = QStringLiteral("Pokus o přihlášení se nezdařil. Zkuste to prosím znovu.");

    // The first three wrong attempts are checked at once, each adding one failure line.
    for (int i = 1; i <= 3; ++i) {
        pokus(QStringLiteral("spatne"));
        QCOMPARE(neuspechu(), i);
        QCOMPARE(lblVysledek->text(), nezdaril);
    }

    // The fourth attempt waits 1 s; what was typed stays as it is meanwhile.
    pokus(QStringLiteral("spatne"));
    QCOMPARE(neuspechu(), 3);
    QVERIFY(logAplikace().last().endsWith(
        QStringLiteral("Pokus o přihlášení uživatele novak odložen o 1 s po 3 neúspěšných pokusech.")));
    QCOMPARE(lblVysledek->text(),
             QStringLiteral("Příliš mnoho neúspěšných pokusů o přihlášení. Přihlášení bude ověřeno za 1 s."));
    QVERIFY(!btnPrihlasit->isEnabled());
    // While waiting, the button is disabled, and neither typing in the name field nor pressing
    // Return changes the fields (in login, a key in the name field clears the password).
    QTest::keyClick(edtJmeno, Qt::Key_X);
    QTest::keyClick(edtHeslo, Qt::Key_Return);
    QCOMPARE(edtJmeno->text(), QStringLiteral("novak"));
    QCOMPARE(edtHeslo->text(), QStringLiteral("spatne"));
    // 400 ms of real time pass but the fake clock has not moved, so the attempt is still
    // unchecked.
    QTest::qWait(400);
    QCOMPARE(neuspechu(), 3);
    // Moving the fake clock by the full 1000 ms lets the pending attempt be checked; it fails, and
    // the button becomes enabled again.
    ted += 1000;
    QTRY_COMPARE(neuspechu(), 4);
    QCOMPARE(lblVysledek->text(), nezdaril);
    QVERIFY(btnPrihlasit->isEnabled());

    // The fifth waits 2 s, even with the right password.
    pokus(QStringLiteral("heslo123"));
    QVERIFY(logAplikace().last().endsWith(
        QStringLiteral("Pokus o přihlášení uživatele novak odložen o 2 s po 4 neúspěšných pokusech.")));
    // 1999 of the 2000 ms have passed; the remaining 1 ms is still shown as "za 1 s.", so the
    // displayed seconds round up.
    ted += 1999;
    QTest::qWait(400);
    QVERIFY(!m_kontext->uzivatel().Prihlasen);
    QVERIFY(lblVysledek->text().endsWith(QStringLiteral("za 1 s.")));
    // The last millisecond completes the delay; the held correct password is then checked and the
    // dialog closes as logged in.
    ted += 1;
    QTRY_VERIFY(m_kontext->uzivatel().Prihlasen);
    QCOMPARE(dialog.result(), admin::FrmPrihlaseni::kPrihlasen);
    QVERIFY(!dialog.isVisible());
}

void AdminWindowsTest::firstStartToAdministrator()
{
    // ID 0 made invalid and the ETS number removed put the station into its first-start state.
    provest(QStringLiteral("UPDATE User_ SET platne=0 WHERE id=0"));
    provest(QStringLiteral("DELETE FROM UserSetting WHERE promenna='ETSNumber'"));

    admin::FrmPrihlaseni dialog(*m_kontext);
    testsupport::MessageAnswers answers;
    // Each step pairs a test that recognises a modal window with an action on it; dialog.exec()
    // below runs while the steps act.
    testsupport::ModalSteps steps;
    QStringList viditelneZalozky;
    bool istpVypnuto = false;

    steps.step(
        [](QWidget* w) {
            auto* editor = qobject_cast<admin::FrmUzivatel*>(w);
            return editor && control<QLineEdit>(editor, "edtHeslo")->isEnabled();
        },
        [&](QWidget* w) {
            auto* zalozky = control<QTabWidget>(w, "pgcUzivatel");
            for (int i = 0; i < zalozky->count(); ++i) {
                if (zalozky->isTabVisible(i))
                    viditelneZalozky << zalozky->tabText(i);
            }
            // Records whether the ISTP field is disabled; the check after exec expects it to be.
            istpVypnuto = !control<QLineEdit>(w, "edtIstp")->isEnabled();
            control<QLineEdit>(w, "edtLogin")->setText(QStringLiteral("spravce"));
            // The password is typed with spaces around it; the second step logs in without them,
            // and the stored form is checked against the trimmed text.
            control<QLineEdit>(w, "edtHeslo")->setText(QStringLiteral(" Silne-Heslo1 "));
            control<QLineEdit>(w, "edtHeslo2")->setText(QStringLiteral(" Silne-Heslo1 "));
            control<QPushButton>(w, "btnUlozit")->click();
        });
    steps.step(
        [&](QWidget* w) {
            // Matches the login dialog again once it shows the login just saved in the editor.
            return w == &dialog && control<QLineEdit>(w, "edtJmeno")->text() == QStringLiteral("spravce");
        },
        [](QWidget* w) {
            control<QLineEdit>(w, "edtHeslo")->setText(QStringLiteral("Silne-Heslo1"));
            control<QPushButton>(w, "btnPrihlasit")->click();
        });

    const int vysledek = dialog.exec();
    QVERIFY(!steps.timedOut());
    QVERIFY(steps.done());
    // The first message is the welcome; whatever follows it is checked at the end.
    QCOMPARE(answers.captions().value(0), QStringLiteral("První přihlášení"));
    const QString uvitani = answers.captions().value(0) + QLatin1Char('|') + answers.texts().value(0);
    QVERIFY(uvitani.startsWith(QStringLiteral("První přihlášení|Vítejte v aplikaci Orvix-Účtenky")));
    QVERIFY(uvitani.contains(QStringLiteral("na záložce \"Přihlášení\".")));
    // Only the "Přihlášení" tab is visible in the editor during first start.
    QCOMPARE(viditelneZalozky, QStringList{QStringLiteral("Přihlášení")});
    QVERIFY(istpVypnuto);

    QCOMPARE(vysledek, admin::FrmPrihlaseni::kPrihlasen);
    QCOMPARE(m_kontext->uzivatel().ID, 0);
    QCOMPARE(m_kontext->uzivatel().Uroven, pravo::kVsechna);
    // First start turns ID 0 valid and sets its uctenky flag, with the chosen password stored.
    QCOMPARE(hodnota(QStringLiteral("SELECT platne FROM User_ WHERE id=0")).toInt(), 1);
    QCOMPARE(hodnota(QStringLiteral("SELECT uctenky FROM User_ WHERE id=0")).toInt(), 1);
    QCOMPARE(hodnota(QStringLiteral("SELECT password FROM User_ WHERE id=0")).toString(),
             admin::Heslo::ulozenyTvar(QStringLiteral("Silne-Heslo1")));
    // One further message follows the welcome, asking for the STK / SME details.
    QCOMPARE(answers.texts().mid(1),
             QStringList{QStringLiteral("Prvni spusteni aplikace - nutno nastavit udaje o STK / SME")});
}

void AdminWindowsTest::emptyStationFirstStartUser()
{
    // With no users at all, clicking the button with empty fields logs in a first-start user with
    // ID 0 and station-administrator rights.
    provest(QStringLiteral("DELETE FROM User_"));
    admin::FrmPrihlaseni dialog(*m_kontext);
    dialog.show();
    QTRY_VERIFY(control<QLineEdit>(&dialog, "edtJmeno")->hasFocus());
    QTest::mouseClick(control<QPushButton>(&dialog, "btnPrihlasit"), Qt::LeftButton);
    QCOMPARE(dialog.result(), admin::FrmPrihlaseni::kPrihlasen);
    QCOMPARE(m_kontext->uzivatel().ID, 0);
    QCOMPARE(m_kontext->uzivatel().Jmeno, QStringLiteral("První spuštění"));
    QCOMPARE(m_kontext->uzivatel().Uroven, pravo::kSpravceStanice);
}

void AdminWindowsTest::loginTellsWhyTheDatabaseIsNotConnected()
{
    db::Firebird& firebird = m_kontext->firebird();
    // The database is closed and pointed at a file that does not exist, so the dialog's connection
    // attempt fails.
    firebird.closeDatabase();
    firebird.setReconnectWait(1);
    const QString chybi = firebird.settings().databasePath + QStringLiteral(".chybi");
    firebird.settings().databasePath = chybi;

    admin::FrmPrihlaseni dialog(*m_kontext);
    testsupport::MessageAnswers answers;
    dialog.show();
    // Waits for the single message the failed connection produces.
    QTRY_COMPARE(answers.texts().size(), 1);
    const QString zprava = answers.texts().first();
    QVERIFY2(zprava.startsWith(QStringLiteral("Database not connected: Databázový soubor ") + chybi
                               + QStringLiteral(" nebyl nalezen. (I/O error during \"open\" operation")),
             qPrintable(zprava));
    // The dialog is still open after the message and is closed explicitly.
    dialog.reject();
}

void AdminWindowsTest::editorSavesExistingUser()
{
    // 32, 65536 and 1073741824 belong to no application; 134217728 is a right
    // of this program that the editor lists; 2 and 4096 belong to the station.
    const qint64 pred = 2 | 32 | 4096 | 65536 | pravo::kNastaveniUzivatelu | pravo::kJineObdobi | 1073741824;
    const int id = vlozitUzivatele(QStringLiteral("novak"), QStringLiteral("heslo"), 1, 0, 1, pred);
    // The logged-in user is the one being edited, which makes the edit count as a rights change
    // below.
    m_kontext->uzivatel() = settings::Uzivatel{id, QStringLiteral("Novák"), static_cast<std::uint32_t>(pred), true};

    admin::FrmUzivatel editor(*m_kontext, id, false);
    editor.show();
    auto* prava = control<QListWidget>(&editor, "lbxPrava");
    QStringList zaskrtnute;
    for (int i = 0; i < prava->count(); ++i) {
        if (prava->item(i)->checkState() == Qt::Checked)
            zaskrtnute << prava->item(i)->text();
    }
    // Only the two rights this program lists appear ticked; the other bits in pred have no entry
    // in the list.
    QCOMPARE(zaskrtnute, (QStringList{QStringLiteral("  nastavení uživatelů aplikace"),
                                      QStringLiteral("  výběru jiného období než dnešní den")}));
    // For an existing user the password field is disabled and shows a placeholder.
    QCOMPARE(control<QLineEdit>(&editor, "edtHeslo")->placeholderText(), QStringLiteral("nezobrazuje se"));
    QVERIFY(!control<QLineEdit>(&editor, "edtHeslo")->isEnabled());
    // Tick "vydání nového dokladu", untick "výběru jiného období".
    for (int i = 0; i < prava->count(); ++i) {
        QListWidgetItem* item = prava->item(i);
        if (item->text().contains(QStringLiteral("vydání nového dokladu")))
            item->setCheckState(Qt::Checked);
        if (item->text().contains(QStringLiteral("výběru jiného období")))
            item->setCheckState(Qt::Unchecked);
    }
    // A year containing a letter is expected to be stored as 2000.
    control<QLineEdit>(&editor, "edtRokNarozeni")->setText(QStringLiteral("19a5"));
    // The surrounding spaces are trimmed on save.
    control<QLineEdit>(&editor, "edtPrijmeni")->setText(QStringLiteral("  Nováková  "));
    QTest::keyClicks(control<QLineEdit>(&editor, "edtIstp"), QStringLiteral("NovakISTP"));
    // Typed ISTP text ends up in lower case.
    QCOMPARE(control<QLineEdit>(&editor, "edtIstp")->text(), QStringLiteral("novakistp"));
    control<QPushButton>(&editor, "btnUlozit")->click();

    QCOMPARE(editor.result(), admin::FrmUzivatel::kUlozeno);
    // Expected level: 2 and 4096 are kept; 32, 65536, 1073741824 and kJineObdobi are dropped;
    // kNovyDoklad is added.
    const qint64 po = 2 | 4096 | pravo::kNastaveniUzivatelu | pravo::kNovyDoklad;
    QCOMPARE(hodnota(QStringLiteral("SELECT userLevel FROM User_ WHERE id=%1").arg(id)).toLongLong(), po);
    QCOMPARE(hodnota(QStringLiteral("SELECT birthYear FROM User_ WHERE id=%1").arg(id)).toInt(), 2000);
    QCOMPARE(hodnota(QStringLiteral("SELECT lastName FROM User_ WHERE id=%1").arg(id)).toString(), QStringLiteral("Nováková"));
    // The stored password is unchanged, since the field was disabled.
    QCOMPARE(hodnota(QStringLiteral("SELECT password FROM User_ WHERE id=%1").arg(id)).toString(),
             admin::Heslo::ulozenyTvar(QStringLiteral("heslo")));
    QCOMPARE(hodnota(QStringLiteral("SELECT istpUsername FROM User_ WHERE id=%1").arg(id)).toString(),
             QStringLiteral("novakistp"));
    // The logged-in user edited himself: the new rights hold at once.
    QCOMPARE(m_kontext->uzivatel().Uroven, static_cast<std::uint32_t>(po));
    // Exactly one rights change is recorded for the session.
    QCOMPARE(m_kontext->rightsChanges(), 1);
}

void AdminWindowsTest::editorCreatesUserWhoCanLogIn()
{
    vlozitDodavatele(1, QStringLiteral("Brno"));
    vlozitDodavatele(2, QStringLiteral("Adamov"));
    // An invalid supplier (platne 0) is not offered, which leaves two items.
    vlozitDodavatele(3, QStringLiteral("Zrušený"), 0);
    m_kontext->uzivatel() = settings::Uzivatel{0, QStringLiteral("Administrátor"), pravo::kVsechna, true};

    admin::FrmUzivatel editor(*m_kontext, -1, false);
    editor.show();
    QCOMPARE(control<QLabel>(&editor, "lblID")->text(), QStringLiteral("nepřiděleno"));
    auto* dodavatele = control<QListWidget>(&editor, "lbxDodavatele");
    QCOMPARE(dodavatele->count(), 2);
    // Items are ordered by description, so Adamov comes before Brno.
    QCOMPARE(dodavatele->item(0)->text(), QStringLiteral("  STK Adamov"));
    // Supplier items of a new user start ticked; unticking Adamov is saved as 2:0, while Brno
    // stays 1:1.
    dodavatele->item(0)->setCheckState(Qt::Unchecked);
    control<QLineEdit>(&editor, "edtJmeno")->setText(QStringLiteral("Petr"));
    control<QLineEdit>(&editor, "edtPrijmeni")->setText(QStringLiteral("Svoboda"));
    control<QLineEdit>(&editor, "edtRokNarozeni")->setText(QStringLiteral("1980"));
    control<QLineEdit>(&editor, "edtIstp")->setText(QStringLiteral("svoboda"));
    // The login and the password are both trimmed on save.
    control<QLineEdit>(&editor, "edtLogin")->setText(QStringLiteral(" svoboda "));
    control<QLineEdit>(&editor, "edtHeslo")->setText(QStringLiteral("  tajne  "));
    control<QLineEdit>(&editor, "edtHeslo2")->setText(QStringLiteral("  tajne  "));
    control<QPushButton>(&editor, "btnUlozit")->click();
    QCOMPARE(editor.result(), admin::FrmUzivatel::kUlozeno);

    const int id = editor.userId();
    // New users are given IDs from 9000000 up.
    QVERIFY(id >= 9000000);
    QCOMPARE(hodnota(QStringLiteral("SELECT username FROM User_ WHERE id=%1").arg(id)).toString(), QStringLiteral("svoboda"));
    QCOMPARE(hodnota(QStringLiteral("SELECT password FROM User_ WHERE id=%1").arg(id)).toString(),
             admin::Heslo::ulozenyTvar(QStringLiteral("tajne")));
    QCOMPARE(hodnota(QStringLiteral("SELECT uctenky FROM User_ WHERE id=%1").arg(id)).toInt(), 1);
    QCOMPARE(hodnota(QStringLiteral("SELECT birthYear FROM User_ WHERE id=%1").arg(id)).toInt(), 1980);
    // createdByID takes the ID of the logged-in user, 0 here.
    QCOMPARE(hodnota(QStringLiteral("SELECT createdByID FROM User_ WHERE id=%1").arg(id)).toInt(), 0);
    QCOMPARE(hodnota(QStringLiteral("SELECT LIST(dodavatel || ':' || platne) FROM"
                                    " (SELECT dodavatel, platne FROM UctenkyUser2Dodavatel WHERE user_=%1"
                                    " ORDER BY dodavatel)").arg(id)).toString(),
             QStringLiteral("1:1,2:0"));
    // Editing someone else records no rights change.
    QCOMPARE(m_kontext->rightsChanges(), 0);

    admin::FrmPrihlaseni dialog(*m_kontext);
    dialog.show();
    QTRY_VERIFY(control<QLineEdit>(&dialog, "edtJmeno")->hasFocus());
    control<QLineEdit>(&dialog, "edtJmeno")->setText(QStringLiteral("svoboda"));
    // The trailing space is trimmed at login as well, so "tajne " matches.
    control<QLineEdit>(&dialog, "edtHeslo")->setText(QStringLiteral("tajne "));
    QTest::mouseClick(control<QPushButton>(&dialog, "btnPrihlasit"), Qt::LeftButton);
    QCOMPARE(dialog.result(), admin::FrmPrihlaseni::kPrihlasen);
    QCOMPARE(m_kontext->uzivatel().ID, id);
}

void AdminWindowsTest::editorValidation_data()
{
    // Columns: the five texts typed into the editor, then the expected message, the tab it
    // switches to, and the field that must get focus.
    QTest::addColumn<QString>("jmeno");
    QTest::addColumn<QString>("prijmeni");
    QTest::addColumn<QString>("istp");
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("heslo2");
    QTest::addColumn<QString>("zprava");
    QTest::addColumn<QString>("zalozka");
    QTest::addColumn<QString>("pole");

    // Rows fill one more field each; every row keeps a mismatched second password, so the order of
    // the checks decides which message appears. A single space counts as no first name.
    QTest::newRow("first name before all") << " " << "" << "" << "" << "x"
                                          << "Není zadáno jméno uživatele." << "Identifikace" << "edtJmeno";
    QTest::newRow("last name") << "Petr" << "" << "" << "" << "x"
                               << "Není zadáno příjmení uživatele." << "Identifikace" << "edtPrijmeni";
    QTest::newRow("ISTP name") << "Petr" << "Svoboda" << "" << "" << "x"
                               << "Není zadáno přihlašovací jméno do ISTP." << "Přihlášení" << "edtIstp";
    QTest::newRow("login name") << "Petr" << "Svoboda" << "svoboda" << "" << "x"
                                << "Není zadáno přihlašovací jméno." << "Přihlášení" << "edtLogin";
    QTest::newRow("passwords differ") << "Petr" << "Svoboda" << "svoboda" << "svoboda" << "x"
                                      << "Přihlašovací heslo nesouhlasí." << "Přihlášení" << "edtHeslo";
}

void AdminWindowsTest::editorValidation()
{
    QFETCH(QString, jmeno);
    QFETCH(QString, prijmeni);
    QFETCH(QString, istp);
    QFETCH(QString, login);
    QFETCH(QString, heslo2);
    QFETCH(QString, zprava);
    QFETCH(QString, zalozka);
    QFETCH(QString, pole);

    m_kontext->uzivatel() = settings::Uzivatel{0, QStringLiteral("Administrátor"), pravo::kVsechna, true};
    const QVariant pocetPred = hodnota(QStringLiteral("SELECT COUNT(*) FROM User_"));
    admin::FrmUzivatel editor(*m_kontext, -1, false);
    editor.show();
    control<QLineEdit>(&editor, "edtJmeno")->setText(jmeno);
    control<QLineEdit>(&editor, "edtPrijmeni")->setText(prijmeni);
    control<QLineEdit>(&editor, "edtIstp")->setText(istp);
    control<QLineEdit>(&editor, "edtLogin")->setText(login);
    control<QLineEdit>(&editor, "edtHeslo")->setText(QStringLiteral("tajne"));
    control<QLineEdit>(&editor, "edtHeslo2")->setText(heslo2);

    testsupport::MessageAnswers answers;
    control<QPushButton>(&editor, "btnUlozit")->click();
    // Exactly one message, for the first check that fails.
    QCOMPARE(answers.texts(), QStringList{zprava});
    auto* zalozky = control<QTabWidget>(&editor, "pgcUzivatel");
    QCOMPARE(zalozky->tabText(zalozky->currentIndex()), zalozka);
    // Focus moves to the offending field, possibly after the event loop runs, hence QTRY.
    QTRY_COMPARE(editor.focusWidget(), editor.findChild<QWidget*>(pole));
    QVERIFY(editor.isVisible());
    // A failed check inserts nothing.
    QCOMPARE(hodnota(QStringLiteral("SELECT COUNT(*) FROM User_")), pocetPred);
}

void AdminWindowsTest::editorKeepsEditedUsersSuppliers()
{
    vlozitDodavatele(1, QStringLiteral("Brno"));
    vlozitDodavatele(2, QStringLiteral("Adamov"));
    // The logged-in administrator holds both suppliers, while novak holds only Adamov.
    const int spravce = vlozitUzivatele(QStringLiteral("spravce"), QStringLiteral("x"), 1, 0, 1,
                                        pravo::kSpravceStanice | pravo::kNastaveniUzivatelu);
    const int novak = vlozitUzivatele(QStringLiteral("novak"), QStringLiteral("x"), 1);
    prirazeni(spravce, 1, 1);
    prirazeni(spravce, 2, 1);
    prirazeni(novak, 2, 1);
    m_kontext->uzivatel() = settings::Uzivatel{spravce, QStringLiteral("Správce"),
                                               pravo::kSpravceStanice | pravo::kNastaveniUzivatelu, true};

    admin::FrmUzivatel editor(*m_kontext, novak, false);
    editor.show();
    auto* dodavatele = control<QListWidget>(&editor, "lbxDodavatele");
    QCOMPARE(dodavatele->count(), 2);
    QCOMPARE(dodavatele->item(0)->text(), QStringLiteral("  STK Adamov"));
    // The editor shows every supplier, with novak's own assignments ticked.
    QCOMPARE(dodavatele->item(0)->checkState(), Qt::Checked);
    QCOMPARE(dodavatele->item(1)->checkState(), Qt::Unchecked);
    // An ISTP name is required to save, and vlozitUzivatele sets none.
    control<QLineEdit>(&editor, "edtIstp")->setText(QStringLiteral("novak"));
    control<QPushButton>(&editor, "btnUlozit")->click();
    QCOMPARE(editor.result(), admin::FrmUzivatel::kUlozeno);

    auto prirazeniUzivatele = [this](int user) {
        return hodnota(QStringLiteral("SELECT LIST(dodavatel || ':' || platne) FROM (SELECT dodavatel, platne"
                                      " FROM UctenkyUser2Dodavatel WHERE user_=%1 ORDER BY dodavatel)").arg(user))
            .toString();
    };
    // Saving novak writes an invalid row for Brno and keeps Adamov; the administrator's rows stay
    // untouched.
    QCOMPARE(prirazeniUzivatele(novak), QStringLiteral("1:0,2:1"));
    QCOMPARE(prirazeniUzivatele(spravce), QStringLiteral("1:1,2:1"));
}

void AdminWindowsTest::failedSaveLeavesNoTrace()
{
    vlozitDodavatele(1, QStringLiteral("Brno"));
    db::Connection& spojeni = m_kontext->firebird().connection();
    spojeni.executeImmediate(QStringLiteral("CREATE EXCEPTION e_zamitnuto 'Přiřazení zamítnuto'"));
    // The trigger makes any UPDATE of an assignment raise the exception, so the save fails
    // partway.
    spojeni.executeImmediate(QStringLiteral("CREATE TRIGGER t_zamitnuto FOR UctenkyUser2Dodavatel BEFORE UPDATE"
                                            " AS BEGIN EXCEPTION e_zamitnuto; END"));
    m_kontext->uzivatel() = settings::Uzivatel{0, QStringLiteral("Administrátor"), pravo::kVsechna, true};
    const QVariant uzivatelu = hodnota(QStringLiteral("SELECT COUNT(*) FROM User_"));

    admin::FrmUzivatel editor(*m_kontext, -1, false);
    editor.show();
    control<QLineEdit>(&editor, "edtJmeno")->setText(QStringLiteral("Petr"));
    control<QLineEdit>(&editor, "edtPrijmeni")->setText(QStringLiteral("Svoboda"));
    control<QLineEdit>(&editor, "edtIstp")->setText(QStringLiteral("svoboda"));
    control<QLineEdit>(&editor, "edtLogin")->setText(QStringLiteral("svoboda"));
    testsupport::MessageAnswers answers;
    // The password fields stay empty; empty and empty match, so validation passes and the save
    // reaches the trigger.
    control<QPushButton>(&editor, "btnUlozit")->click();

    // The database error reaches the user as one message, and the editor stays open.
    QCOMPARE(answers.texts().size(), 1);
    QVERIFY(answers.texts().first().contains(QStringLiteral("Přiřazení zamítnuto")));
    QVERIFY(editor.isVisible());
    // Neither the user row nor any assignment remains: the whole save is undone.
    QCOMPARE(hodnota(QStringLiteral("SELECT COUNT(*) FROM User_")), uzivatelu);
    QCOMPARE(hodnota(QStringLiteral("SELECT COUNT(*) FROM UctenkyUser2Dodavatel")).toInt(), 0);
}

void AdminWindowsTest::userListFiltersSearchesAndSorts()
{
    vlozitUzivatele(QStringLiteral("aktivni"), QStringLiteral("x"), 1);
    vlozitUzivatele(QStringLiteral("vyrazeny"), QStringLiteral("x"), 1, 0, 0);
    vlozitUzivatele(QStringLiteral("zamceny"), QStringLiteral("x"), 1, 1);
    vlozitUzivatele(QStringLiteral("sleva50%"), QStringLiteral("x"), 1);
    vlozitUzivatele(QStringLiteral("sleva501"), QStringLiteral("x"), 1);
    // Gives aktivni an end date in the past, so the default view leaves it out.
    provest(QStringLiteral("UPDATE User_ SET validTo=DATE '2021-01-01' WHERE username='aktivni'"));
    provest(QStringLiteral("UPDATE User_ SET validTo=DATE '2099-12-31', validFrom=DATE '2020-01-01' WHERE id>0 AND validTo IS NULL"));
    // Counts the other accounts the default view should show, that is valid, unlocked, currently
    // in date and not ID 0, leaving out the two "sleva" accounts, which are added as +2 below.
    const int jinych = hodnota(QStringLiteral("SELECT COUNT(*) FROM User_ WHERE id>0 AND platne=1 AND locked=0"
                                              " AND validFrom<=CURRENT_DATE AND validTo>=CURRENT_DATE"
                                              " AND username NOT STARTING WITH 'sleva'")).toInt();

    m_kontext->uzivatel()
        = settings::Uzivatel{7, QStringLiteral("Správce"), pravo::kSpravceStanice | pravo::kNastaveniUzivatelu, true};
    auto okno = std::make_unique<admin::FrmUzivatele>(*m_kontext);
    okno->show();
    admin::ModelUzivatelu* model = okno->model();
    // The tester checks the model's consistency through every change below and reports through
    // QtTest.
    QAbstractItemModelTester kontrola(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    auto uzivatelskaJmena = [model] {
        QStringList jmena;
        for (int r = 0; r < model->rowCount(); ++r)
            jmena << model->radek(r)->uzivatelskeJmeno;
        return jmena;
    };
    QCOMPARE(model->rowCount(), jinych + 2);
    QCOMPARE(control<QLabel>(okno.get(), "lblPocet")->text(),
             QStringLiteral("Počet zobrazených záznamů: %1").arg(jinych + 2));
    QVERIFY(control<QPushButton>(okno.get(), "btnNovy")->isEnabled());

    auto* hledat = control<QLineEdit>(okno.get(), "edtHledat");
    // "%" is matched as a literal character, so sleva501 is not found.
    QTest::keyClicks(hledat, QStringLiteral("50%"));
    QTest::keyClick(hledat, Qt::Key_Return);
    QCOMPARE(uzivatelskaJmena(), QStringList{QStringLiteral("sleva50%")});

    // Two words, one of them upper-case, still find both "sleva" accounts.
    hledat->setText(QStringLiteral("novák SLEVA"));
    QTest::keyClick(hledat, Qt::Key_Return);
    QCOMPARE(uzivatelskaJmena(), (QStringList{QStringLiteral("sleva50%"), QStringLiteral("sleva501")}));

    // Clicking a title sorts by it; clicking it again turns the order round.
    auto* zahlavi = control<QTableView>(okno.get(), "dbgUzivatele")->horizontalHeader();
    const int sloupec = admin::ModelUzivatelu::UzivatelskeJmeno;
    // Clicks 5 px inside the username column's header section.
    QTest::mouseClick(zahlavi->viewport(), Qt::LeftButton, {},
                      QPoint(zahlavi->sectionViewportPosition(sloupec) + 5, zahlavi->height() / 2));
    // Ascending order puts "sleva50%" first, because '%' sorts before '1'.
    QCOMPARE(uzivatelskaJmena(), (QStringList{QStringLiteral("sleva50%"), QStringLiteral("sleva501")}));
    QTest::mouseClick(zahlavi->viewport(), Qt::LeftButton, {},
                      QPoint(zahlavi->sectionViewportPosition(sloupec) + 5, zahlavi->height() / 2));
    QCOMPARE(uzivatelskaJmena(), (QStringList{QStringLiteral("sleva501"), QStringLiteral("sleva50%")}));

    // With "Zobrazit jen platné" off, expired, retired and locked accounts show too; the search
    // "novák" limits the rows to the accounts inserted here.
    hledat->setText(QStringLiteral("novák"));
    control<QCheckBox>(okno.get(), "ckbJenPlatne")->setChecked(false);
    QStringList vsichni = uzivatelskaJmena();
    vsichni.sort();
    QCOMPARE(vsichni, (QStringList{QStringLiteral("aktivni"), QStringLiteral("sleva50%"), QStringLiteral("sleva501"),
                                   QStringLiteral("vyrazeny"), QStringLiteral("zamceny")}));
    for (int r = 0; r < model->rowCount(); ++r) {
        // Only inactive rows carry a foreground colour: aktivni (expired), vyrazeny and zamceny.
        const bool neaktivni = model->data(model->index(r, 0), Qt::ForegroundRole).isValid();
        QCOMPARE(neaktivni, !model->radek(r)->uzivatelskeJmeno.startsWith(QStringLiteral("sleva")));
    }

    // The logged-in ID 0 sees retired accounts even with "Zobrazit jen platné".
    m_kontext->uzivatel() = settings::Uzivatel{0, QStringLiteral("Administrátor"), pravo::kVsechna, true};
    // Ticking the box again refreshes the list; ID 0 still sees vyrazeny but not zamceny.
    control<QCheckBox>(okno.get(), "ckbJenPlatne")->setChecked(true);
    QVERIFY(uzivatelskaJmena().contains(QStringLiteral("vyrazeny")));
    QVERIFY(!uzivatelskaJmena().contains(QStringLiteral("zamceny")));

    // Without the administrator right the list only shows.
    m_kontext->uzivatel() = settings::Uzivatel{7, QStringLiteral("Pokladní"), pravo::kNovyDoklad, true};
    // This window is never shown; only the enabled state of its buttons is checked.
    admin::FrmUzivatele jenCteni(*m_kontext);
    QVERIFY(!control<QPushButton>(&jenCteni, "btnNovy")->isEnabled());
    QVERIFY(!control<QPushButton>(&jenCteni, "btnUpravit")->isEnabled());
}

// The shortest searched columns hold 20 characters; a longer search text
// (here 19 letters and the two % around them) must search, not fail.
void AdminWindowsTest::userListSearchesAnyTextTheFieldTakes()
{
    // 24 characters, longer than the shortest searched columns.
    const QString pismena(24, u'a');
    vlozitUzivatele(pismena, QStringLiteral("x"), 1);
    m_kontext->uzivatel()
        = settings::Uzivatel{7, QStringLiteral("Správce"), pravo::kSpravceStanice | pravo::kNastaveniUzivatelu, true};
    admin::FrmUzivatele okno(*m_kontext);
    testsupport::MessageAnswers answers;
    okno.show();
    auto* hledat = control<QLineEdit>(&okno, "edtHledat");
    const auto najdi = [&](const QString& text) {
        hledat->clear();
        QTest::keyClicks(hledat, text);
        QTest::keyClick(hledat, Qt::Key_Return);
        QStringList jmena;
        for (int r = 0; r < okno.model()->rowCount(); ++r)
            jmena << okno.model()->radek(r)->uzivatelskeJmeno;
        return jmena;
    };

    QCOMPARE(najdi(QString(19, u'a')), QStringList{pismena});
    // The search ignores case.
    QCOMPARE(najdi(QString(24, u'A')), QStringList{pismena});
    QCOMPARE(najdi(QString(40, u'a')), QStringList{});   // the field keeps 30
    QCOMPARE(hledat->text().size(), 30);
    QCOMPARE(najdi(QStringLiteral("%_\\").repeated(10)), QStringList{});
    // Text shaped like SQL is searched as plain text and finds nothing.
    QCOMPARE(najdi(QStringLiteral("'; DROP TABLE User_ --")), QStringList{});
    // No search produced a message.
    QCOMPARE(answers.texts(), QStringList{});
}

void AdminWindowsTest::supplierChoice()
{
    vlozitDodavatele(1, QStringLiteral("Brno"));
    vlozitDodavatele(2, QStringLiteral("Adamov"));
    // Supplier 3 is invalid; the assignment to supplier 4 below is invalid.
    vlozitDodavatele(3, QStringLiteral("Zrušený"), 0);
    vlozitDodavatele(4, QStringLiteral("Cheb"));
    const int novak = vlozitUzivatele(QStringLiteral("novak"), QStringLiteral("x"), 1);
    prirazeni(novak, 1, 1);
    prirazeni(novak, 2, 1);
    prirazeni(novak, 3, 1);
    prirazeni(novak, 4, 0);

    admin::DodavatelVyber vyber(m_kontext->firebird());
    auto id = [](const std::vector<db::schema::UctenkyDodavatel>& seznam) {
        QList<int> ids;
        for (const db::schema::UctenkyDodavatel& d : seznam)
            ids << d.id;
        return ids;
    };
    const std::vector<db::schema::UctenkyDodavatel> bezny
        = vyber.nacist(settings::Uzivatel{novak, QStringLiteral("Novák"), pravo::kNovyDoklad, true});
    // An ordinary user gets only valid suppliers reached through valid assignments, ordered with
    // Adamov first; 3 and 4 drop out.
    QCOMPARE(id(bezny), (QList<int>{2, 1}));
    QCOMPARE(bezny.front().popis, QStringLiteral("STK Adamov"));
    QCOMPARE(bezny.front().barva, QStringLiteral("A0C0E0"));
    QVERIFY(bezny.front().platceDPH);

    // ID 0 with every right gets every valid supplier whatever the assignments; the order is not
    // checked, so the list is sorted first.
    QList<int> nouzovy
        = id(vyber.nacist(settings::Uzivatel{0, QStringLiteral("Administrátor"), pravo::kVsechna, true}));
    std::sort(nouzovy.begin(), nouzovy.end());
    QCOMPARE(nouzovy, (QList<int>{1, 2, 4}));
    // An ID 0 user named "První spuštění" with station-administrator rights gets no suppliers, so
    // ID 0 alone does not decide the result.
    QVERIFY(id(vyber.nacist(settings::Uzivatel{0, QStringLiteral("První spuštění"), pravo::kSpravceStanice, true}))
                .isEmpty());
}

// Creates the application object and runs every slot; the moc include is needed because Q_OBJECT
// sits in this .cpp file.
QTEST_MAIN(AdminWindowsTest)
#include "AdminWindowsTest.moc"
