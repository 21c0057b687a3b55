#include "setup/FrmNastaveni.h"
#include "setup/StrankaProvozovatel.h"

#include "db/Firebird.h"
#include "printing/CupsPrinterSystem.h"
#include "settings/DataModul.h"
#include "settings/Prava.h"
#include "StationDatabase.h"
#include "support/TempProgramDir.h"
#include "support/TestDatabase.h"
#include "support/widgets/TestContext.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTest>
#include <QTextStream>

namespace {

bool ulozit(QWidget& okno, const QString& cesta)
{
    QTest::qWait(200);
    return okno.grab().save(cesta);
}

QTabWidget* zalozky(QWidget& okno, const char* jmeno)
{
    return okno.findChild<QTabWidget*>(QString::fromLatin1(jmeno));
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: setup_screenshots <folder>\n";
        return 2;
    }
    const QString slozka = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(slozka);

    testsupport::TempProgramDir dir;
    testsupport::TestDatabase databaze;
    testsupport::TestContext kontext(dir.path());
    databaze.open(kontext.firebird());
    stationdb::create(kontext.firebird(), {30, 19, true});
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

    int chyby = 0;
    {
        setup::FrmNastaveni okno(kontext, false, printing::CupsPrinterSystem().printers());
        okno.resize(960, 640);
        okno.show();
        QTabWidget* stranky = zalozky(okno, "pcNastaveni");
        QTabWidget* provozovatel = zalozky(okno, "pcProvozovatel");
        QTabWidget* doklady = zalozky(okno, "pcUcetniDoklady");
        QTabWidget* hotovost = zalozky(okno, "pcHotovost");
        QTabWidget* faktura = zalozky(okno, "pcFaktura");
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
        for (const auto& s : snimky) {
            stranky->setCurrentIndex(s.stranka);
            if (s.podstranka >= 0)
                provozovatel->setCurrentIndex(s.podstranka);
            if (s.vnorena)
                s.vnorena->setCurrentIndex(s.vnorenaStranka);
            if (s.treti)
                s.treti->setCurrentIndex(s.tretiStranka);
            chyby += ulozit(okno, slozka + QLatin1Char('/') + QString::fromLatin1(s.soubor)) ? 0 : 1;
        }
    }
    {
        setup::FrmNastaveni vynucene(kontext, true, {});
        vynucene.resize(960, 640);
        vynucene.show();
        chyby += ulozit(vynucene, slozka + QStringLiteral("/settings-forced.png")) ? 0 : 1;
    }
    return chyby == 0 ? 0 : 1;
}
