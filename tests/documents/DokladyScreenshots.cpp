// Renders the vehicle search and entry, the customer list, the customer
// chooser, the customer editor and the payment-kind dialog in its two modes
// on the demo station for the documentation:
//   documents_screenshots <folder>

#include "support/widgets/WindowTestStation.h"

#include "documents/FrmVyberVozidla.h"
#include "documents/FrmVyberZakaznika.h"
#include "documents/FrmZadaniVozidla.h"
#include "documents/FrmZakaznici.h"
#include "documents/FrmZakaznik.h"
#include "documents/FrmZmenaPlatby.h"

#include "payments/TerminalRunner.h"
#include "settings/Uzivatel.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QTextStream>

namespace {

bool ulozit(QWidget& okno, const QString& cesta)
{
    okno.show();
    QTest::qWait(200);
    return okno.grab().save(cesta);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: documents_screenshots <folder>\n";
        return 2;
    }
    const QString slozka = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(slozka);

    stationdb::CreateOptions volby;
    volby.demo = true;
    testsupport::WindowTestStation stanice(volby);
    stanice.setUp();
    testsupport::TestContext& kontext = stanice.context();
    kontext.uzivatel().ID = 9000001;
    kontext.uzivatel().Uroven = settings::pravo::kZobrazeniZakazniku | settings::pravo::kUpravaZakazniku;
    kontext.dataModul().nastaveni().Font.Size = 10;

    int chyby = 0;
    {
        documents::FrmVyberVozidla okno(kontext);
        okno.resize(760, 420);
        chyby += ulozit(okno, slozka + QStringLiteral("/vehicle-search.png")) ? 0 : 1;
    }
    {
        documents::FrmZadaniVozidla okno(kontext);
        okno.findChild<QLineEdit*>(QStringLiteral("edtRZ"))->setText(QStringLiteral("2BD4455"));
        auto* druh = okno.findChild<QComboBox*>(QStringLiteral("cbxDruh"));
        druh->setCurrentIndex(druh->findText(QStringLiteral("Osobní automobil")));
        auto* znacka = okno.findChild<QComboBox*>(QStringLiteral("cbxZnacka"));
        znacka->setCurrentIndex(znacka->findText(QString::fromUtf8("ŠKODA")));
        okno.findChild<QComboBox*>(QStringLiteral("cbxModel"))->setCurrentIndex(1);
        okno.findChild<QComboBox*>(QStringLiteral("cbxKategorie"))->setCurrentIndex(0);
        okno.findChild<QLineEdit*>(QStringLiteral("edtVIN"))->setText(QStringLiteral("TMBJG7NE5L0123"));
        chyby += ulozit(okno, slozka + QStringLiteral("/vehicle-entry.png")) ? 0 : 1;
    }
    {
        documents::FrmZakaznici okno(kontext);
        okno.resize(900, 360);
        chyby += ulozit(okno, slozka + QStringLiteral("/customer-list.png")) ? 0 : 1;
        okno.closeByButton();
    }
    {
        documents::FrmVyberZakaznika okno(kontext);
        okno.resize(760, 360);
        chyby += ulozit(okno, slozka + QStringLiteral("/customer-chooser.png")) ? 0 : 1;
    }
    {
        documents::FrmZakaznik okno(kontext, 1);
        chyby += ulozit(okno, slozka + QStringLiteral("/customer-editor.png")) ? 0 : 1;
    }
    {
        documents::FrmZmenaPlatby okno(kontext);
        okno.vybratDruh(documents::FrmZmenaPlatby::Platba::Kartou);
        chyby += ulozit(okno, slozka + QStringLiteral("/payment-completion.png")) ? 0 : 1;
    }
    {
        // The first account document of the demo.
        const int doklad = stanice.value(QStringLiteral("SELECT MIN(id) FROM UctenkyDoklad WHERE platba=1")).toInt();
        payments::TerminalRunner runner(kontext.firebird(), kontext.dataModul());
        documents::FrmZmenaPlatby okno(kontext, doklad, runner);
        chyby += ulozit(okno, slozka + QStringLiteral("/payment-change.png")) ? 0 : 1;
    }
    stanice.tearDown();
    return chyby == 0 ? 0 : 1;
}
