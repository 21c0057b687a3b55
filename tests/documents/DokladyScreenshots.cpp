// Renders the vehicle search and entry, the customer list, the customer
// chooser, the customer editor, the payment-kind dialog in its two modes,
// the invoicing's customer choice and the invoice window on the demo station
// for the documentation:
//   documents_screenshots <folder>

#include "support/widgets/Screenshots.h"
#include "support/widgets/WindowTestStation.h"

#include "documents/FrmFaktura.h"
#include "documents/FrmVyberVozidla.h"
#include "documents/FrmVyberZakaznika.h"
#include "documents/FrmZadaniVozidla.h"
#include "documents/FrmZakaznici.h"
#include "documents/FrmZakaznik.h"
#include "documents/FrmZmenaPlatby.h"

#include "payments/TerminalRunner.h"
#include "settings/Uzivatel.h"
#include "support/TestDocuments.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

int main(int argc, char* argv[])
{
    // QApplication has to exist before any widget is built. screenshotFolder reads the target
    // folder from the arguments, and an empty result ends the run with code 2, which is kept apart
    // from the 1 returned for failed shots.
    QApplication app(argc, argv);
    const QString slozka = testsupport::screenshotFolder(argc, argv, "documents_screenshots");
    if (slozka.isEmpty())
        return 2;

    // The demo station database supplies the vehicles, customers and documents the windows list.
    // setUp has to run before context() is used, and tearDown at the end closes the station again.
    testsupport::WindowTestStation stanice(stationdb::CreateOptions{.demo = true});
    stanice.setUp();
    testsupport::TestContext& kontext = stanice.context();
    kontext.uzivatel().ID = 9000001;
    // The user is given the two customer rights, combined with |, and the font size is fixed, so
    // every shot is drawn with the same rights and the same text size.
    kontext.uzivatel().Uroven = settings::pravo::kZobrazeniZakazniku | settings::pravo::kUpravaZakazniku;
    kontext.dataModul().nastaveni().Font.Size = 10;

    // Counts the screenshots that could not be saved: each failed save adds 1, and any nonzero
    // count makes main return 1.
    int chyby = 0;
    {
        // Each window lives in its own block, so it is destroyed before the next one is built.
        documents::FrmVyberVozidla okno(kontext);
        okno.resize(760, 420);
        chyby += testsupport::saveScreenshot(okno, slozka + QStringLiteral("/vehicle-search.png")) ? 0 : 1;
    }
    {
        documents::FrmZadaniVozidla okno(kontext);
        // The entry form is filled through controls found by their object names, so the shot shows
        // a complete vehicle.
        okno.findChild<QLineEdit*>(QStringLiteral("edtRZ"))->setText(QStringLiteral("2BD4455"));
        auto* druh = okno.findChild<QComboBox*>(QStringLiteral("cbxDruh"));
        // findText returns -1 for a text the list lacks, and setCurrentIndex(-1) clears the combo
        // box instead of failing.
        druh->setCurrentIndex(druh->findText(QStringLiteral("Osobní automobil")));
        auto* znacka = okno.findChild<QComboBox*>(QStringLiteral("cbxZnacka"));
        znacka->setCurrentIndex(znacka->findText(QString::fromUtf8("ŠKODA")));
        okno.findChild<QComboBox*>(QStringLiteral("cbxModel"))->setCurrentIndex(1);
        okno.findChild<QComboBox*>(QStringLiteral("cbxKategorie"))->setCurrentIndex(0);
        okno.findChild<QLineEdit*>(QStringLiteral("edtVIN"))->setText(QStringLiteral("TMBJG7NE5L0123"));
        chyby += testsupport::saveScreenshot(okno, slozka + QStringLiteral("/vehicle-entry.png")) ? 0 : 1;
    }
    {
        documents::FrmZakaznici okno(kontext);
        okno.resize(900, 360);
        chyby += testsupport::saveScreenshot(okno, slozka + QStringLiteral("/customer-list.png")) ? 0 : 1;
        okno.closeByButton();
    }
    {
        documents::FrmVyberZakaznika okno(kontext);
        okno.resize(760, 360);
        chyby += testsupport::saveScreenshot(okno, slozka + QStringLiteral("/customer-chooser.png")) ? 0 : 1;
    }
    {
        // The editor opens on customer 1 of the demo data.
        documents::FrmZakaznik okno(kontext, 1);
        chyby += testsupport::saveScreenshot(okno, slozka + QStringLiteral("/customer-editor.png")) ? 0 : 1;
    }
    {
        testsupport::DocumentSpec podklad;
        // Two bases for customer 1 are inserted from one spec. The second keeps the customer and
        // the payment kind, and replaces the number, the date and the items with a single line.
        podklad.payment = 1;
        podklad.customer = 1;
        podklad.number = QStringLiteral("PF0042/26");
        podklad.items = {{.vehicle = 1, .description = 1, .price = QStringLiteral("1400,00")},
                         {.vehicle = 9, .description = 2, .price = QStringLiteral("1800,00")}};
        testsupport::insertDocument(kontext.firebird().connection(), podklad);
        podklad.number = QStringLiteral("PF0043/26");
        podklad.date = QDate(2026, 3, 18);
        podklad.items = {{.vehicle = 1, .description = 6, .vatRate = 3, .price = QStringLiteral("650,00")}};
        testsupport::insertDocument(kontext.firebird().connection(), podklad);
        // The supplier in the settings is set to 1 before the invoicing chooser and the invoice
        // window are built.
        kontext.dataModul().nastaveni().Dodavatel = 1;

        documents::FrmVyberZakaznika vyber(kontext);
        vyber.setNadpis(QStringLiteral("Výběr zákazníka pro fakturaci"));
        vyber.setProFakturaciDodavatele(1);
        vyber.resize(760, 300);
        chyby += testsupport::saveScreenshot(vyber, slozka + QStringLiteral("/invoice-customer-choice.png")) ? 0 : 1;

        documents::FrmFaktura okno(kontext, 1);
        // Row 1 is selected so the shot shows a highlighted line in the grid.
        okno.mrizka()->selectRow(1);
        chyby += testsupport::saveScreenshot(okno, slozka + QStringLiteral("/invoice-window.png")) ? 0 : 1;
    }
    {
        documents::FrmZmenaPlatby okno(kontext);
        // Built without a document, the dialog is shown in its completion mode with payment by
        // card chosen.
        okno.vybratDruh(documents::FrmZmenaPlatby::Platba::Kartou);
        chyby += testsupport::saveScreenshot(okno, slozka + QStringLiteral("/payment-completion.png")) ? 0 : 1;
    }
    {
        // The first account document of the demo.
        const int doklad = stanice.value(QStringLiteral("SELECT MIN(id) FROM UctenkyDoklad WHERE platba=1")).toInt();
        // The change mode takes an existing account document and a terminal runner built over the
        // same database and data module.
        payments::TerminalRunner runner(kontext.firebird(), kontext.dataModul());
        documents::FrmZmenaPlatby okno(kontext, doklad, runner);
        chyby += testsupport::saveScreenshot(okno, slozka + QStringLiteral("/payment-change.png")) ? 0 : 1;
    }
    stanice.tearDown();
    // Any failed save turns into exit code 1.
    return chyby == 0 ? 0 : 1;
}
