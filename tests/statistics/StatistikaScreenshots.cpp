// Renders the revenue-closing window in both views, the technician
// performance window and both closing reports on a demo station with a
// month of documents, for the documentation:
//   statistics_screenshots <folder>

#include "support/ReceiptsRecords.h"
#include "support/ReportPdf.h"
#include "support/widgets/Screenshots.h"
#include "support/widgets/WindowTestStation.h"

#include "printing/RptUzaverka.h"
#include "printing/RptUzaverkaPrehled.h"
#include "statistics/FrmUzaverkaFiltr.h"
#include "statistics/FrmVykonTechniku.h"
#include "statistics/UzaverkaFiltr.h"

#include "db/Firebird.h"
#include "settings/Prava.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

namespace {

using Platba = db::schema::UctenkyDoklad::Platba;
using testsupport::records::Doc;
using testsupport::records::Item;

// Ten working days of a small station: inspections in cash and by card, a
// fleet customer's account documents, emission measurements, a light check.
void naplnitMesic(db::Connection& connection, const QDate& zacatek)
{
    // Writes through the typed records; the loop gives ten consecutive days from zacatek, each
    // with five inspection documents, one account document and one emission document.
    testsupport::records::DocumentWriter zapis(connection);
    const QString rz[] = {"1BA2345", "2BB6789", "3BC1122", "4BD3344", "5BE5566"};
    // Six jobs a day are numbered from 1, so the ten days use 1 to 60, and the +1000 and +2000 ids
    // of the extra jobs never meet them.
    int job = 1;
    for (int den = 0; den < 10; ++den) {
        const QDate datum = zacatek.addDays(den);
        for (int i = 0; i < 5; ++i) {
            Doc d;
            d.datum = datum;
            // i 0 and 3 pay by card, while i 1, 2 and 4 pay in cash.
            d.platba = i % 3 == 0 ? Platba::Kartou : Platba::Hotove;
            d.rz = rz[i];
            // i 3 has another popis at 1500,00, and the others cost 1210,00.
            d.items = {Item{.popis = i == 3 ? 2 : 1, .vehicle = i + 1, .cena = i == 3 ? "1500,00" : "1210,00"}};
            if (i == 1)
                d.items.push_back(Item{.popis = 9, .vehicle = 2, .cena = "242,00", .kategorie = 3});
            zapis.write(d);
            // Protocol numbers pad the job number to five digits, so job 7 gives "3712-2600007".
            testsupport::records::insert(
                connection,
                testsupport::records::Job{job, QStringLiteral("3712-26%1").arg(job, 5, 10, QLatin1Char('0')), d.rz, 12,
                                          4, false, QDateTime(datum, QTime(8 + i, 0))});
            if (i == 1) // the light check is a job of its own
                testsupport::records::insert(
                    connection,
                    testsupport::records::Job{job + 1000, QStringLiteral("3712-27%1").arg(job, 5, 10, QLatin1Char('0')),
                                              d.rz, 0, 4, false, QDateTime(datum, QTime(8 + i, 30))});
            ++job;
        }
        Doc ucet;
        ucet.datum = datum;
        ucet.platba = Platba::Faktura;
        // The account documents of the first six days are invoiced, and those of the last four are
        // not.
        ucet.fakturovano = den < 6;
        ucet.items = {Item{.popis = 3, .vehicle = 6, .cena = "2420,00"}};
        ucet.rz = QStringLiteral("6BF7788");
        zapis.write(ucet);
        testsupport::records::insert(
            connection,
            testsupport::records::Job{job, QStringLiteral("3712-28%1").arg(job, 5, 10, QLatin1Char('0')), ucet.rz, 12,
                                      4, false, QDateTime(datum, QTime(14, 0))});
        ++job;
        Doc emise;
        emise.datum = datum;
        emise.items = {Item{.popis = 5, .vehicle = 3, .sazba = 1, .cena = "650,00", .kategorie = 2}};
        // Supplier 2 keeps the emission documents out of supplier 1's closing.
        emise.dodavatel = 2;
        emise.rz = QStringLiteral("3BC1122");
        zapis.write(emise);
        // Jobs count for every supplier; the inspection that came with it.
        testsupport::records::insert(
            connection,
            testsupport::records::Job{job + 2000, QStringLiteral("3712-29%1").arg(job, 5, 10, QLatin1Char('0')),
                                      emise.rz, 0, 4, false, QDateTime(datum, QTime(15, 0))});
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // An empty folder ends the program with 2, which keeps it apart from the 1 returned for a
    // failed image.
    const QString slozka = testsupport::screenshotFolder(argc, argv, "statistics_screenshots");
    if (slozka.isEmpty())
        return 2;

    testsupport::WindowTestStation stanice(stationdb::CreateOptions{.demo = true});
    stanice.setUp();
    testsupport::TestContext& kontext = stanice.context();
    // The demo documents are removed, so only the month written below appears.
    testsupport::records::clear(kontext.firebird().connection(0));
    namespace P = settings::pravo;
    kontext.uzivatel()
        = {11, QStringLiteral("Dvořák Petr"), P::kUzaverka | P::kJineObdobi | P::kJinyUzivatelUzaverky, true};
    kontext.dataModul().nastaveni().Font.Size = 10;
    kontext.dataModul().nastaveni().Dodavatel = 1;
    const QDate od(2026, 3, 2);
    const QDate do_(2026, 3, 13);
    naplnitMesic(kontext.firebird().connection(0), od);

    int chyby = 0;
    statistics::UzaverkaFiltr filtr;
    {
        statistics::FrmUzaverkaFiltr okno(kontext, filtr);
        okno.resize(1000, 640);
        // The end date is set before the start date, as in the window tests, so the start is the
        // last change the window reacts to.
        okno.findChild<QDateEdit*>(QStringLiteral("dtpDo"))->setDate(do_);
        okno.findChild<QDateEdit*>(QStringLiteral("dtpOd"))->setDate(od);
        // The same header is clicked twice, and the screenshot shows the sort left by the second
        // click.
        okno.findChild<QTableView*>(QStringLiteral("grdUzaverka"))->horizontalHeader()->sectionClicked(4);
        okno.findChild<QTableView*>(QStringLiteral("grdUzaverka"))->horizontalHeader()->sectionClicked(4);
        // Each failed image adds one to chyby, which decides the exit code.
        chyby += testsupport::saveScreenshot(okno, slozka + QStringLiteral("/closing-detailed.png")) ? 0 : 1;
        okno.findChild<QPushButton*>(QStringLiteral("btnDenniPrehled"))->click();
        chyby += testsupport::saveScreenshot(okno, slozka + QStringLiteral("/closing-daily.png")) ? 0 : 1;
    }

    // The reports read filtr as the closed window left it, dates and sort included.
    printing::KontextTisku tisk{kontext.firebird(), kontext.dataModul(), {}, &filtr};
    {
        printing::RptUzaverka sestava(tisk);
        // -1 loads the detailed closing and -2 below loads the daily one, the same ids the
        // window's two views give tiskoveZadani.
        sestava.nactiData(-1);
        testsupport::ReportPdf pdf(sestava.report().layout());
        // An empty result from pagePng counts as a failure.
        chyby += pdf.pagePng(1, 110, slozka + QStringLiteral("/report-closing.png")).isEmpty() ? 1 : 0;
    }
    {
        printing::RptUzaverkaPrehled sestava(tisk);
        sestava.nactiData(-2);
        testsupport::ReportPdf pdf(sestava.report().layout());
        chyby += pdf.pagePng(1, 110, slozka + QStringLiteral("/report-closing-daily.png")).isEmpty() ? 1 : 0;
    }
    {
        // The technician window gets the same period, and its jobs come from the rows naplnitMesic
        // inserted.
        statistics::FrmVykonTechniku okno(kontext);
        okno.resize(900, 480);
        okno.findChild<QDateEdit*>(QStringLiteral("dtpDo"))->setDate(do_);
        okno.findChild<QDateEdit*>(QStringLiteral("dtpOd"))->setDate(od);
        chyby += testsupport::saveScreenshot(okno, slozka + QStringLiteral("/technician-performance.png")) ? 0 : 1;
    }
    stanice.tearDown();
    return chyby == 0 ? 0 : 1;
}
