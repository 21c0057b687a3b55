// Renders the new-document window on the demo station for the
// documentation: its three views and the quick-choice editing mode.
//   new_document_screenshots <folder>

#include "support/widgets/MessageAnswers.h"
#include "support/widgets/Screenshots.h"
#include "support/widgets/WindowTestStation.h"

#include "documents/FrmNovyDoklad.h"
#include "documents/PanelRychleVolby.h"
#include "documents/VycteniIstp.h"

#include "payments/TerminalRunner.h"
#include "settings/Uzivatel.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// A panel of two rows: technical inspections above, services below.
const char kTlacitka[]
    = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
      "<rychlaVolba>\r\n"
      "  <uzivatel id=\"10\">\r\n"
      "    <rozmerPanelu sloupcu=\"3\" radku=\"2\" />\r\n"
      "    <tlacitko>\r\n"
      "      <detail name=\"sbtn260101080000001\" popis=\"Technická prohlídka pravidelná\" ukon=\"1\" kategorie=\"1\" "
      "/>\r\n"
      "      <rozmer sloupec=\"1\" radek=\"1\" sirka=\"2\" vyska=\"1\" />\r\n"
      "    </tlacitko>\r\n"
      "    <tlacitko>\r\n"
      "      <detail name=\"sbtn260101080000002\" popis=\"Evidenční prohlídka\" ukon=\"2\" kategorie=\"1\" />\r\n"
      "      <rozmer sloupec=\"3\" radek=\"1\" sirka=\"1\" vyska=\"1\" />\r\n"
      "    </tlacitko>\r\n"
      "    <tlacitko>\r\n"
      "      <detail name=\"sbtn260101080000003\" popis=\"Duplikát protokolu\" ukon=\"8\" kategorie=\"3\" />\r\n"
      "      <rozmer sloupec=\"1\" radek=\"2\" sirka=\"1\" vyska=\"1\" />\r\n"
      "    </tlacitko>\r\n"
      "    <tlacitko>\r\n"
      "      <detail name=\"sbtn260101080000004\" popis=\"Seřízení světlometů\" ukon=\"9\" kategorie=\"3\" />\r\n"
      "      <rozmer sloupec=\"2\" radek=\"2\" sirka=\"1\" vyska=\"1\" />\r\n"
      "    </tlacitko>\r\n"
      "  </uzivatel>\r\n"
      "</rychlaVolba>\r\n";

} // namespace

// Builds a demo station, opens the new-document window and saves five screenshots into the folder
// named on the command line; the exit code is 2 when there is no folder, otherwise the number of
// shots that failed to save.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // An empty result ends the program before any station or window is built.
    const QString slozka = testsupport::screenshotFolder(argc, argv, "new_document_screenshots");
    if (slozka.isEmpty())
        return 2;

    testsupport::WindowTestStation stanice(stationdb::CreateOptions{.demo = true});
    stanice.setUp();
    // The buttons file is written before the window is created, so the quick-choice panel can find
    // it when the window opens.
    stanice.programDir().write(QStringLiteral("Tlacitka.xml"), QByteArray(kTlacitka));
    testsupport::TestContext& kontext = stanice.context();
    // ID 10 matches the uzivatel id="10" block of kTlacitka, so that two-row arrangement is the
    // one the panel shows.
    kontext.uzivatel().ID = 10;
    kontext.dataModul().nastaveni().Dodavatel = 1;
    kontext.dataModul().nastaveni().Font.Size = 10;
    // The runner and the reader are declared before the window, so they are destroyed after it;
    // the window holds them by reference.
    payments::TerminalRunner runner(kontext.firebird(), kontext.dataModul());
    documents::VycteniIstp vycteni(kontext.firebird(), kontext.dataModul());

    int chyby = 0;
    documents::FrmNovyDoklad okno(kontext, runner, vycteni);
    // A fixed size keeps the images the same from run to run.
    okno.resize(1180, 760);
    okno.show();

    // The candidates, two of them ticked; one inspection already on the document.
    okno.zobrazitPohled(documents::FrmNovyDoklad::VyberIsTp);
    // Row 0 is ticked and added, so one inspection is already on the document when the shot is
    // taken.
    okno.prepnoutVyber(0);
    okno.btnPridatProhlidkyClick();
    okno.prepnoutVyber(1);
    okno.prepnoutVyber(3);
    chyby += testsupport::saveScreenshot(okno, slozka + QStringLiteral("/new-document-inspections.png")) ? 0 : 1;
    // The second call on rows 1 and 3 unticks them again, so the later views start without ticks.
    okno.prepnoutVyber(1);
    okno.prepnoutVyber(3);

    // Quick choice with a vehicle and a pressed button.
    okno.zobrazitPohled(documents::FrmNovyDoklad::RychlyVyber);
    okno.nastavitVozidlo(2, QString());
    // Panel indices follow the order of the buttons file, so index 2 is the third button,
    // "Duplikát protokolu"; btnPridatClick then adds the item it priced.
    QTest::mouseClick(okno.panelRychleVolby()->tlacitko(2), Qt::LeftButton);
    okno.btnPridatClick();
    chyby += testsupport::saveScreenshot(okno, slozka + QStringLiteral("/new-document-quick-choice.png")) ? 0 : 1;

    // All operations with the current row.
    okno.zobrazitPohled(documents::FrmNovyDoklad::VsechnyUkony);
    okno.vybratUkon(2);
    chyby += testsupport::saveScreenshot(okno, slozka + QStringLiteral("/new-document-all-operations.png")) ? 0 : 1;

    // The editing mode with a button selected.
    okno.zobrazitPohled(documents::FrmNovyDoklad::RychlyVyber);
    {
        // The answers object lives only for the start of editing and goes out of scope before the
        // clicks below.
        testsupport::MessageAnswers ano({1});
        okno.btnEditButtonsClick();
    }
    // Selecting button 1 enables btnVlastnosti, which opens its properties for the editing shot.
    QTest::mouseClick(okno.panelRychleVolby()->tlacitko(1), Qt::LeftButton);
    QTest::mouseClick(okno.findChild<QPushButton*>(QStringLiteral("btnVlastnosti")), Qt::LeftButton);
    chyby += testsupport::saveScreenshot(okno, slozka + QStringLiteral("/new-document-editing.png")) ? 0 : 1;
    // A second press on the selected button releases it, which brings the grid controls back for
    // the last shot.
    QTest::mouseClick(okno.panelRychleVolby()->tlacitko(1), Qt::LeftButton);
    chyby += testsupport::saveScreenshot(okno, slozka + QStringLiteral("/new-document-editing-grid.png")) ? 0 : 1;
    {
        // Two answers: one for ending the edit, one for closing a window that still holds items.
        testsupport::MessageAnswers ano({1, 1});
        okno.btnEndEditButtonsClick();
        okno.reject();
    }
    stanice.tearDown();
    // 0 when every screenshot was saved.
    return chyby;
}
