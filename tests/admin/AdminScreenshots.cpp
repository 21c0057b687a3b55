#include "admin/FrmPrihlaseni.h"
#include "admin/FrmUzivatel.h"
#include "admin/Heslo.h"
#include "settings/Prava.h"

#include "db/Query.h"
#include "StationDatabase.h"
#include "support/TempProgramDir.h"
#include "support/TestDatabase.h"
#include "support/widgets/TestContext.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QTabWidget>
#include <QTest>
#include <QTextStream>

namespace pravo = settings::pravo;

namespace {

void provest(db::Firebird& firebird, const QString& sql)
{
    db::Query q(firebird.connection());
    q.setSql(sql);
    q.prepare();
    q.execute();
}

bool ulozit(QWidget& okno, const QString& cesta)
{
    QTest::qWait(200);
    return okno.grab().save(cesta);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: admin_screenshots <folder>\n";
        return 2;
    }
    const QString slozka = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(slozka);

    testsupport::TempProgramDir dir;
    testsupport::TestDatabase databaze;
    testsupport::TestContext kontext(dir.path());
    databaze.open(kontext.firebird());
    stationdb::create(kontext.firebird(), {});
    db::Firebird& fb = kontext.firebird();
    provest(fb, QStringLiteral("UPDATE User_ SET platne=1 WHERE id=0"));
    fb.setUserSetting(QStringLiteral("ETSNumber"), QStringLiteral("3712"));
    provest(fb, QStringLiteral("INSERT INTO UctenkyDodavatel (id, popis, nazev, platne) VALUES"
                               " (1, 'STK Brno-Líšeň', 'STK Líšeň s.r.o.', 1)"));
    provest(fb, QStringLiteral("INSERT INTO UctenkyDodavatel (id, popis, nazev, platne) VALUES"
                               " (2, 'Emise Adamov', 'Měření emisí Adamov', 1)"));
    provest(fb,
            QStringLiteral("INSERT INTO User_ (id, username, password, userLevel, title, firstName, lastName,"
                           " email, birthYear, description, locked, platne, uctenky, validFrom, validTo, lastLogon,"
                           " istpUsername) VALUES (9000000, 'novakova', '%1', %2, 'Ing.', 'Jana', 'Nováková',"
                           " 'novakova@stk-lisen.cz', 1979, 'Vedoucí pokladny', 0, 1, 1, DATE '2024-01-01',"
                           " DATE '2099-12-31', TIMESTAMP '2026-12-12 07:41:05', 'novakova')")
                .arg(admin::Heslo::ulozenyTvar(QStringLiteral("ukazka")))
                .arg(pravo::kNovyDoklad | pravo::kFakturace | pravo::kUzaverka | 4));
    provest(fb, QStringLiteral("INSERT INTO UctenkyUser2Dodavatel (id, user_, dodavatel, platne) VALUES (1, 9000000, 1, 1)"));

    kontext.dataModul().nastaveni().PosledniUzivatel = QStringLiteral("novakova");
    int chyby = 0;
    {
        admin::FrmPrihlaseni dialog(kontext);
        dialog.show();
        if (!QTest::qWaitFor([&] { return !dialog.findChild<QLineEdit*>(QStringLiteral("edtJmeno"))->text().isEmpty(); }))
            ++chyby;
        dialog.findChild<QLineEdit*>(QStringLiteral("edtHeslo"))->setText(QStringLiteral("ukazka"));
        chyby += ulozit(dialog, slozka + QStringLiteral("/login.png")) ? 0 : 1;
    }
    {
        // The fourth attempt after three failures, waiting for its delay.
        admin::FrmPrihlaseni dialog(kontext, nullptr, [] { return qint64(0); });
        dialog.show();
        auto* heslo = dialog.findChild<QLineEdit*>(QStringLiteral("edtHeslo"));
        if (!QTest::qWaitFor([heslo] { return heslo->hasFocus(); }))
            ++chyby;
        for (int pokus = 0; pokus < 4; ++pokus) {
            heslo->setText(QStringLiteral("spatne"));
            QTest::keyClick(heslo, Qt::Key_Return);
        }
        chyby += ulozit(dialog, slozka + QStringLiteral("/login-waiting.png")) ? 0 : 1;
    }
    {
        kontext.uzivatel() = settings::Uzivatel{0, QStringLiteral("Administrátor"), pravo::kVsechna, true};
        admin::FrmUzivatel editor(kontext, 9000000, false);
        editor.resize(640, 520);
        editor.show();
        auto* zalozky = editor.findChild<QTabWidget*>(QStringLiteral("pgcUzivatel"));
        zalozky->setCurrentIndex(2);
        chyby += ulozit(editor, slozka + QStringLiteral("/user-editor.png")) ? 0 : 1;
    }
    fb.closeDatabase();
    return chyby;
}
