/*
 * Builds a sample station database and saves three screenshots of the admin windows into a folder
 * taken from the command line: the login dialog with a filled-in password, the login dialog while
 * a delayed fourth attempt is pending, and the user editor. The station is set up once. It is
 * marked as past its first start and given two suppliers and one user who has a supplier
 * assignment. Each window lives in its own block, so it is destroyed before the next is built. The
 * exit code is the number of waits or screenshots that failed.
 */
#include "admin/FrmPrihlaseni.h"
#include "admin/FrmUzivatel.h"
#include "admin/Heslo.h"
#include "settings/Prava.h"

#include "support/widgets/Screenshots.h"
#include "support/widgets/WindowTestStation.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace pravo = settings::pravo;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString slozka = testsupport::screenshotFolder(argc, argv, "admin_screenshots");
    // With no usable folder the run stops with code 2 before any window is built.
    if (slozka.isEmpty())
        return 2;

    testsupport::WindowTestStation stanice({});
    stanice.setUp();
    testsupport::TestContext& kontext = stanice.context();
    db::Firebird& fb = kontext.firebird();
    // Marks the station as past its first start, so the login dialog opens normally.
    stanice.execute(QStringLiteral("UPDATE User_ SET platne=1 WHERE id=0"));
    fb.setUserSetting(QStringLiteral("ETSNumber"), QStringLiteral("3712"));
    stanice.execute(QStringLiteral("INSERT INTO UctenkyDodavatel (id, popis, nazev, platne) VALUES"
                                   " (1, 'STK Brno-Líšeň', 'STK Líšeň s.r.o.', 1)"));
    stanice.execute(QStringLiteral("INSERT INTO UctenkyDodavatel (id, popis, nazev, platne) VALUES"
                                   " (2, 'Emise Adamov', 'Měření emisí Adamov', 1)"));
    stanice.execute(
        QStringLiteral("INSERT INTO User_ (id, username, password, userLevel, title, firstName, lastName,"
                       " email, birthYear, description, locked, platne, uctenky, validFrom, validTo, lastLogon,"
                       " istpUsername) VALUES (9000000, 'novakova', '%1', %2, 'Ing.', 'Jana', 'Nováková',"
                       " 'novakova@stk-lisen.cz', 1979, 'Vedoucí pokladny', 0, 1, 1, DATE '2024-01-01',"
                       " DATE '2099-12-31', TIMESTAMP '2026-12-12 07:41:05', 'novakova')")
            .arg(admin::Heslo::ulozenyTvar(QStringLiteral("ukazka")))
            .arg(pravo::kNovyDoklad | pravo::kFakturace | pravo::kUzaverka | 4));
    stanice.execute(
        QStringLiteral("INSERT INTO UctenkyUser2Dodavatel (id, user_, dodavatel, platne) VALUES (1, 9000000, 1, 1)"));

    // The dialog fills its name field from this stored last user; the wait below checks that the
    // field is filled before the shot.
    kontext.dataModul().nastaveni().PosledniUzivatel = QStringLiteral("novakova");
    int chyby = 0;
    {
        admin::FrmPrihlaseni dialog(kontext);
        dialog.show();
        if (!QTest::qWaitFor([&] { return !dialog.findChild<QLineEdit*>(QStringLiteral("edtJmeno"))->text().isEmpty(); }))
            ++chyby;
        dialog.findChild<QLineEdit*>(QStringLiteral("edtHeslo"))->setText(QStringLiteral("ukazka"));
        chyby += testsupport::saveScreenshot(dialog, slozka + QStringLiteral("/login.png")) ? 0 : 1;
    }
    {
        // The fourth attempt after three failures, waiting for its delay.
        admin::FrmPrihlaseni dialog(kontext, nullptr, [] { return qint64(0); });
        dialog.show();
        auto* heslo = dialog.findChild<QLineEdit*>(QStringLiteral("edtHeslo"));
        if (!QTest::qWaitFor([heslo] { return heslo->hasFocus(); }))
            ++chyby;
        // Three wrong passwords count as failures, and the fourth Return starts the delayed check.
        for (int pokus = 0; pokus < 4; ++pokus) {
            heslo->setText(QStringLiteral("spatne"));
            QTest::keyClick(heslo, Qt::Key_Return);
        }
        chyby += testsupport::saveScreenshot(dialog, slozka + QStringLiteral("/login-waiting.png")) ? 0 : 1;
    }
    {
        // The editor is opened on behalf of a logged-in ID 0 holding every right.
        kontext.uzivatel() = settings::Uzivatel{0, QStringLiteral("Administrátor"), pravo::kVsechna, true};
        admin::FrmUzivatel editor(kontext, 9000000, false);
        editor.resize(640, 520);
        editor.show();
        auto* zalozky = editor.findChild<QTabWidget*>(QStringLiteral("pgcUzivatel"));
        // The third tab is shown before the editor is captured.
        zalozky->setCurrentIndex(2);
        chyby += testsupport::saveScreenshot(editor, slozka + QStringLiteral("/user-editor.png")) ? 0 : 1;
    }
    stanice.tearDown();
    // Zero means every wait succeeded and every screenshot was saved.
    return chyby;
}
