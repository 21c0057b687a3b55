/*
 * Renders the settings dialog over a demo database and saves a PNG of each page into the folder
 * that screenshotFolder returns. The test station is set up first; then the user, the mail
 * payment-check settings and the database settings are filled in so those pages show values. A
 * table names the outer, supplier, document and third-level tab to select for each picture, and
 * the loop selects them and saves in table order. A second dialog, built with true and no
 * printers, is captured as the forced variant. The exit code is 2 for an empty folder, 1 if any
 * save failed, else 0.
 */
#include "setup/FrmNastaveni.h"
#include "setup/StrankaProvozovatel.h"

#include "db/Firebird.h"
#include "printing/CupsPrinterSystem.h"
#include "settings/DataModul.h"
#include "settings/Prava.h"
#include "support/widgets/Controls.h"
#include "support/widgets/Screenshots.h"
#include "support/widgets/WindowTestStation.h"

#include <QApplication>
#include <QTabWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString slozka = testsupport::screenshotFolder(argc, argv, "setup_screenshots");
    if (slozka.isEmpty())
        return 2;

    testsupport::WindowTestStation stanice(stationdb::CreateOptions{.demo = true});
    stanice.setUp();
    testsupport::TestContext& kontext = stanice.context();
    kontext.uzivatel().ID = 0;
    kontext.uzivatel().Uroven = settings::pravo::kVsechna;
    db::Firebird& fb = kontext.firebird();
    fb.setUserSetting(QStringLiteral("CheckPay1_Enabled"), QStringLiteral("true"));
    fb.setUserSetting(QStringLiteral("CheckPay1_Host"), QStringLiteral("imap.vaduvod.cz"));
    fb.setUserSetting(QStringLiteral("CheckPay1_UserName"), QStringLiteral("platby@vaduvod.cz"));
    fb.setUserSetting(QStringLiteral("CheckPay1_Success_Action"), QStringLiteral("DELETE"));
    settings::Nastaveni& n = kontext.dataModul().nastaveni();
    n.Dodavatel = 1;
    n.Databaze.FBClient = testsupport::TestDatabase::clientLibrary();
    n.Databaze.Adresar = QStringLiteral("/var/lib/firebird/3.0/data/");

    // Counts failed saves. Each failure adds one, and the picture loop keeps going after a
    // failure.
    int chyby = 0;
    {
        // The dialog lives in its own block, so it is destroyed before the forced dialog is built
        // and before tearDown runs.
        setup::FrmNastaveni okno(kontext, false, printing::CupsPrinterSystem().printers());
        okno.resize(960, 640);
        okno.show();
        QTabWidget* stranky = testsupport::control<QTabWidget>(&okno, "pcNastaveni");
        QTabWidget* provozovatel = testsupport::control<QTabWidget>(&okno, "pcProvozovatel");
        QTabWidget* doklady = testsupport::control<QTabWidget>(&okno, "pcUcetniDoklady");
        QTabWidget* hotovost = testsupport::control<QTabWidget>(&okno, "pcHotovost");
        QTabWidget* faktura = testsupport::control<QTabWidget>(&okno, "pcFaktura");
        // A podstranka of -1 leaves the supplier tabs alone, and a null vnorena or treti skips
        // that level. Example: {1, 1, doklady, 0, hotovost, 3} selects outer page 1, supplier page
        // 1, document page 0 and cash page 3.
        const struct
        {
            int stranka;
            int podstranka;
            QTabWidget* vnorena;
            int vnorenaStranka;
            QTabWidget* treti;
            int tretiStranka;
            const char* soubor;
        } snimky[] = {
            {0, -1, nullptr, 0, nullptr, 0, "settings-database.png"},
            {1, 0, nullptr, 0, nullptr, 0, "settings-supplier-identity.png"},
            {1, 1, doklady, 0, hotovost, 0, "settings-supplier-receipt-series.png"},
            {1, 1, doklady, 0, hotovost, 3, "settings-supplier-terminal.png"},
            {1, 1, doklady, 1, faktura, 0, "settings-supplier-invoice-series.png"},
            {1, 1, doklady, 1, faktura, 3, "settings-supplier-payment-check.png"},
            {1, 2, nullptr, 0, nullptr, 0, "settings-supplier-bank.png"},
            {1, 3, nullptr, 0, nullptr, 0, "settings-supplier-other.png"},
            {2, -1, nullptr, 0, nullptr, 0, "settings-other.png"},
            {3, -1, nullptr, 0, nullptr, 0, "settings-printers.png"},
        };
        // Tabs that a row does not touch keep the index an earlier row gave them, so the table
        // order decides what those tabs show.
        for (const auto& s : snimky) {
            stranky->setCurrentIndex(s.stranka);
            if (s.podstranka >= 0)
                provozovatel->setCurrentIndex(s.podstranka);
            if (s.vnorena)
                s.vnorena->setCurrentIndex(s.vnorenaStranka);
            if (s.treti)
                s.treti->setCurrentIndex(s.tretiStranka);
            chyby
                += testsupport::saveScreenshot(okno, slozka + QLatin1Char('/') + QString::fromLatin1(s.soubor)) ? 0 : 1;
        }
    }
    {
        // The forced variant gets true and an empty printer list. Its picture name is fixed rather
        // than taken from the table.
        setup::FrmNastaveni vynucene(kontext, true, {});
        vynucene.resize(960, 640);
        vynucene.show();
        chyby += testsupport::saveScreenshot(vynucene, slozka + QStringLiteral("/settings-forced.png")) ? 0 : 1;
    }
    // Runs only after both dialogs have gone out of scope.
    stanice.tearDown();
    return chyby == 0 ? 0 : 1;
}
