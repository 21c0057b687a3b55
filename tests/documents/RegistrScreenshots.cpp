// Renders the issued-documents register, its dialogs and the operations
// window on the demo station for the documentation:
//   register_screenshots <folder>

#include "support/ReportPdf.h"
#include "support/TestDocuments.h"
#include "support/widgets/Screenshots.h"
#include "support/widgets/WindowTestStation.h"

#include "documents/FrmFiltrZobrazeni.h"
#include "documents/FrmProvedeneUkony.h"
#include "documents/FrmUhradaFaktury.h"
#include "documents/FrmVydaneDoklady.h"

#include "db/Firebird.h"
#include "printing/RptSeznamDokladu.h"
#include "printing/RptSeznamPFa.h"
#include "settings/DataModul.h"
#include "settings/Prava.h"
#include "settings/Uzivatel.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QTableView>

// The process exit code is 2 when no folder is given, 0 when every picture and report page is
// saved, and 1 when any of them fails.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // An empty result means no usable folder was given, so the program stops before any station is
    // set up.
    const QString slozka = testsupport::screenshotFolder(argc, argv, "register_screenshots");
    if (slozka.isEmpty())
        return 2;

    // The demo station must be set up before its context is used, because every window and report
    // below reads its user, settings and database from that context.
    testsupport::WindowTestStation stanice(stationdb::CreateOptions{.demo = true});
    stanice.setUp();
    testsupport::TestContext& kontext = stanice.context();
    kontext.uzivatel().ID = 10;
    // The user's level is the OR of two right flags from settings::pravo, and the windows below
    // are drawn with that level.
    kontext.uzivatel().Uroven = settings::pravo::kJineObdobi | settings::pravo::kFakturace;
    // A fixed font size keeps the pictures the same size from one run to the next.
    kontext.dataModul().nastaveni().Font.Size = 10;
    kontext.dataModul().nastaveni().Dodavatel = 1;
    db::Connection& spojeni = kontext.firebird().connection();

    // Every document gets this one date, so the one-day period set on the windows and the report
    // shows all of them.
    const QDate den(2026, 3, 14);
    using testsupport::ItemSpec;
    // Customer 900 is inserted by plain SQL with an empty first name, and the last two receipts
    // and the invoice refer to it.
    stanice.execute(
        QStringLiteral("INSERT INTO Customer (id, firstName, lastName, street, city, postCode, ico, active_)"
                       " VALUES (900, '', 'DOPRAVA NOVÁK S.R.O.', 'Polní 12', 'BRNO', '60200', '25512345', 1)"));
    testsupport::insertDocument(
        spojeni, {.number = "P00101/26", .date = den, .items = {ItemSpec{.vehicle = 1, .price = "1500,00"}}});
    testsupport::insertDocument(
        spojeni,
        {.payment = 2, .number = "P00102/26", .date = den, .items = {ItemSpec{.vehicle = 1, .price = "950,00"}}});
    // The cancelled document has no items, so it stands in the register next to the paid ones.
    testsupport::insertDocument(spojeni, {.cancelled = true, .number = "P00103/26", .date = den});
    // The id of this two-item document is kept, because the invoice is built from its first item
    // and the operations window opens it.
    const int podklad = testsupport::insertDocument(
        spojeni,
        {.customer = 900,
         .payment = 1,
         .number = "P00104/26",
         .date = den,
         .items = {ItemSpec{.vehicle = 1, .price = "1210,00"}, ItemSpec{.vehicle = 9, .price = "800,00"}}});
    testsupport::insertDocument(spojeni,
                                {.customer = 900,
                                 .payment = 1,
                                 .number = "P00105/26",
                                 .date = den,
                                 .items = {ItemSpec{.vehicle = 9, .price = "650,00"}}});
    // The invoice id is used later by the payment dialog and by the invoice-bases report.
    const int faktura = testsupport::invoiceItems(spojeni, {.customer = 900, .number = "F0012/26", .date = den},
                                                  {testsupport::itemIds(spojeni, podklad).front()});

    // This counts the pictures that failed to save; each failure adds one and the exit code
    // depends only on whether it stays zero.
    int chyby = 0;
    {
        documents::FrmVydaneDoklady okno(kontext);
        okno.nastavitObdobi(den, den);
        okno.resize(1100, 420);
        chyby += testsupport::saveScreenshot(okno, slozka + QStringLiteral("/register.png")) ? 0 : 1;
        // Closing through the window's own button runs the same path a user's click would.
        okno.closeByButton();
    }
    {
        // A popup is a window of its own: its picture is laid over the register's.
        documents::FrmVydaneDoklady okno(kontext);
        okno.nastavitObdobi(den, den);
        okno.resize(1100, 420);
        okno.show();
        // The short wait lets the window lay out its grid, so the visualRect below describes a row
        // that is really drawn.
        QTest::qWait(200);
        QTableView* mrizka = okno.mrizka();
        // Index (1, 1) is the second row's second column, and the menu opens at the centre of that
        // cell.
        const QPoint bod = mrizka->visualRect(mrizka->model()->index(1, 1)).center();
        // Emitting the signal directly opens the context menu without a simulated mouse click.
        emit mrizka->customContextMenuRequested(bod);
        QTest::qWait(200);
        QMenu* menu = okno.mnuDoklad();
        QPixmap obraz = okno.grab();
        QPainter painter(&obraz);
        // The menu's position is global, so it is mapped into the window's coordinates before the
        // menu's picture is drawn over the window's.
        painter.drawPixmap(okno.mapFromGlobal(menu->pos()), menu->grab());
        painter.end();
        // The menu is closed before the window, so no popup is left open when the window goes.
        menu->close();
        chyby += obraz.save(slozka + QStringLiteral("/register-context-menu.png")) ? 0 : 1;
        okno.closeByButton();
    }
    {
        documents::FrmFiltrZobrazeni okno(kontext);
        chyby += testsupport::saveScreenshot(okno, slozka + QStringLiteral("/register-filter.png")) ? 0 : 1;
    }
    {
        documents::FrmUhradaFaktury okno(kontext, faktura);
        // An amount is typed into the paid field, so the dialog is shown part-way filled in.
        okno.zaplaceno()->setText(QStringLiteral("500,00"));
        chyby += testsupport::saveScreenshot(okno, slozka + QStringLiteral("/invoice-payment.png")) ? 0 : 1;
    }
    {
        documents::FrmProvedeneUkony okno(kontext, podklad, den, den, true);
        okno.resize(900, 300);
        chyby += testsupport::saveScreenshot(okno, slozka + QStringLiteral("/document-operations.png")) ? 0 : 1;
        okno.closeByButton();
    }
    // All reports share this print context, and its callback does nothing.
    const printing::KontextTisku tisk{kontext.firebird(), kontext.dataModul(), [] {}};
    {
        printing::RptSeznamDokladu report(tisk);
        report.setZadani({den, den, {}, QStringLiteral("ud.doklad"), false});
        // The list report loads its data with argument 0, while the invoice-bases report below
        // passes the invoice id.
        report.nactiData(0);
        const testsupport::ReportPdf pdf(report.report().layout());
        // A page counts as failed when the PDF could not be made or page 1 at 100 gives an empty
        // result.
        chyby
            += pdf.ok() && !pdf.pagePng(1, 100, slozka + QStringLiteral("/report-document-list.png")).isEmpty() ? 0 : 1;
    }
    {
        printing::RptSeznamPFa report(tisk);
        report.nactiData(faktura);
        const testsupport::ReportPdf pdf(report.report().layout());
        chyby
            += pdf.ok() && !pdf.pagePng(1, 100, slozka + QStringLiteral("/report-invoice-bases.png")).isEmpty() ? 0 : 1;
    }
    // The station is torn down before returning, whatever the error count.
    stanice.tearDown();
    return chyby == 0 ? 0 : 1;
}
