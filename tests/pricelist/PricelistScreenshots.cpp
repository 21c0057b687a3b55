// Renders the price-list windows and the price-list print for the documentation:
//   pricelist_screenshots <folder>
#include "PriceListDemo.h"

#include "pricelist/FrmAddKategorieCeniku.h"
#include "pricelist/FrmAddKategorieVozidla.h"
#include "pricelist/FrmCenaUkonu.h"
#include "pricelist/FrmCenik.h"
#include "pricelist/FrmCenikPolozka.h"
#include "pricelist/TabulkaCen.h"
#include "pricelist/VypocetCeny.h"

#include "printing/RptCenik.h"
#include "settings/Prava.h"
#include "support/ReportPdf.h"
#include "support/widgets/Screenshots.h"
#include "support/widgets/WindowTestStation.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

// Returns 2 when screenshotFolder gives no folder; otherwise returns the number of pictures that
// failed, so 0 means every file was written.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString slozka = testsupport::screenshotFolder(argc, argv, "pricelist_screenshots");
    if (slozka.isEmpty())
        return 2;

    testsupport::WindowTestStation stanice(stationdb::CreateOptions{.demo = true});
    stanice.setUp();
    testsupport::TestContext& kontext = stanice.context();
    // The user holds settings::pravo::kVsechna, so the windows open with every right granted.
    kontext.uzivatel() = settings::Uzivatel{0, QStringLiteral("Administrátor"), settings::pravo::kVsechna, true};
    // Prices are shown for supplier kStk.
    kontext.dataModul().nastaveni().Dodavatel = priceListDemo::kStk;
    // A retired description, shown by the display filter, for its colour.
    kontext.dataModul().nastaveni().Zobrazeni.Cenik.NeaktivniUkony = true;
    // Retiring description 4 together with its prices, with NeaktivniUkony switched on, makes the
    // browser show a retired row.
    stanice.execute(QStringLiteral("UPDATE UctenkyPopisUkonu SET platne=0 WHERE id=4"));
    stanice.execute(QStringLiteral("UPDATE UctenkyCenik SET platne=0 WHERE popisUkonu=4"));

    int chyby = 0;
    {
        pricelist::FrmCenik cenik(kontext);
        cenik.resize(1000, 420);
        // Row 2 is selected so that the picture shows a selection.
        cenik.findChild<QTableView*>(QStringLiteral("dbgCenik"))->selectRow(2);
        chyby += testsupport::saveScreenshot(cenik, slozka + QStringLiteral("/pricelist-browser.png")) ? 0 : 1;

        // The print of the listed prices is laid out into a PDF. A PDF that fails to build, or a
        // first page that yields no PNG, counts as one failure.
        const auto tisk = cenik.sestavaCeniku();
        testsupport::ReportPdf pdf(tisk->report().layout());
        if (!pdf.ok() || pdf.pagePng(1, 100, slozka + QStringLiteral("/pricelist-print.png")).isEmpty())
            ++chyby;
    }
    {
        pricelist::FrmCenikPolozka editor(kontext, priceListDemo::kPravidelna, priceListDemo::kTechnickeProhlidky);
        editor.resize(760, 560);
        editor.show();
        auto* tabulka = editor.tabulkaCen();
        // The table's rows are changed through zmenit: row 4 is marked for removal and an M1G row
        // is added at 1450 with VAT, so the picture shows the row states.
        tabulka->zmenit([](pricelist::CenyPolozky& ceny) {
            ceny.prepnoutSmazani(ceny.radky()[4].id);
            ceny.pridat(QStringLiteral("M1G"), pricelist::vypocetCeny::zCenySDPH(common::Money::fromCrowns(1450), 21));
        });
        editor.findChild<QTableView*>(QStringLiteral("dbgCeny"))->selectRow(2);
        chyby += testsupport::saveScreenshot(editor, slozka + QStringLiteral("/pricelist-editor.png")) ? 0 : 1;
    }
    {
        // The dialog opens for editing the M1 price of 1000 with VAT at 21 %, with "---" and "N1"
        // passed as the categories already in use.
        pricelist::FrmCenaUkonu dialog(kontext, pricelist::FrmCenaUkonu::Uprava, 21,
                                       QStringLiteral("Technická prohlídka pravidelná"), QStringLiteral("M1"),
                                       pricelist::vypocetCeny::zCenySDPH(common::Money::fromCrowns(1000), 21),
                                       {QStringLiteral("---"), QStringLiteral("N1")});
        chyby += testsupport::saveScreenshot(dialog, slozka + QStringLiteral("/pricelist-price-dialog.png")) ? 0 : 1;
    }
    {
        pricelist::FrmAddKategorieCeniku dialog;
        dialog.findChild<QLineEdit*>(QStringLiteral("edtPopis"))->setText(QStringLiteral("Přestavby vozidel"));
        chyby += testsupport::saveScreenshot(dialog, slozka + QStringLiteral("/pricelist-new-category.png")) ? 0 : 1;
    }
    {
        pricelist::FrmAddKategorieVozidla dialog(kontext.firebird());
        dialog.findChild<QLineEdit*>(QStringLiteral("edtNazev"))->setText(QStringLiteral("VM1G-SP"));
        dialog.findChild<QLineEdit*>(QStringLiteral("edtPopis"))->setText(QStringLiteral("Vozidlo zvláštního určení"));
        chyby += testsupport::saveScreenshot(dialog, slozka + QStringLiteral("/pricelist-new-vehicle-category.png"))
            ? 0
            : 1;
    }
    // The station is torn down before the failure count is returned.
    stanice.tearDown();
    return chyby;
}
