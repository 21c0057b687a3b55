/*
 * Drives the price-list windows of a demo station database through their widgets as an operator
 * would, then checks the widgets, the models behind them and the database rows that result. Each
 * test builds a browser, editor or price dialog on the shared test context, answers modal dialogs
 * through ModalSteps and message boxes through MessageAnswers, and reads the database back with
 * single-row queries. Rights are set through login() before a window is built. The slots rely on
 * QTest's order: initTestCase once, then init, the test and cleanup for each test, so every test
 * starts from a freshly set-up station.
 */
#include "PriceListDemo.h"

#include "pricelist/CurrentRowDelegate.h"
#include "pricelist/FrmAddKategorieCeniku.h"
#include "pricelist/FrmAddKategorieVozidla.h"
#include "pricelist/FrmCenaUkonu.h"
#include "pricelist/FrmCenik.h"
#include "pricelist/FrmCenikPolozka.h"
#include "pricelist/FrmFiltrZobrazeni.h"
#include "pricelist/PolozkaCeniku.h"
#include "pricelist/TabulkaCen.h"
#include "pricelist/TabulkaCeniku.h"

#include "settings/Prava.h"
#include "support/widgets/Controls.h"
#include "support/widgets/MessageAnswers.h"
#include "support/widgets/ModalSteps.h"
#include "support/widgets/WindowTestStation.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

using pricelist::CenaPolozky;
using pricelist::FrmCenaUkonu;
using pricelist::FrmCenik;
using pricelist::FrmCenikPolozka;
using pricelist::TabulkaCeniku;
using testsupport::control;
using testsupport::MessageAnswers;
using testsupport::ModalSteps;
namespace demo = priceListDemo;

namespace {

// Chooses an entry as the operator does (the choice handlers follow "activated").
void vybrat(QComboBox* cbx, const QString& text)
{
    // Matches the whole text, case-sensitively, so a label that differs in any letter is not
    // found.
    const int i = cbx->findText(text, Qt::MatchExactly);
    // qFatal aborts the whole test run rather than failing one test, because a missing entry means
    // the fixture data is not what every later step assumes.
    if (i < 0)
        qFatal("no entry %s", qPrintable(text));
    cbx->setCurrentIndex(i);
    // setCurrentIndex alone emits only currentIndexChanged; Qt emits activated only for user
    // interaction, so it is sent by hand to reach handlers connected to activated.
    emit cbx->activated(i);
}

// Types as the operator does, Czech letters included (QTest::keyClicks takes ASCII only).
void napsat(QWidget* pole, const QString& text)
{
    // Each character becomes its own press and release event that carries the character as event
    // text with Key_unknown, so the widget inserts the text itself, whatever the key code.
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, pole, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, pole, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Clicks the first push button found anywhere below the window whose label equals the text
// exactly, and aborts the run when there is none.
void stisknout(QWidget* okno, const QString& text)
{
    for (QPushButton* b : okno->findChildren<QPushButton*>()) {
        if (b->text() == text) {
            b->click();
            return;
        }
    }
    qFatal("no button %s", qPrintable(text));
}

// Builds the ModalSteps condition that recognises a modal window by its class; qobject_cast only
// succeeds for T declared with Q_OBJECT.
template <typename T>
ModalSteps::Condition okno()
{
    return [](QWidget* w) { return qobject_cast<T*>(w) != nullptr; };
}

// Returns the display texts of one column in the model's current row order, so after a header sort
// the list comes out sorted; an empty model gives an empty list.
QStringList sloupec(const QAbstractItemModel* model, int column)
{
    QStringList texty;
    for (int r = 0; r < model->rowCount(); ++r)
        texty << model->index(r, column).data().toString();
    return texty;
}

} // namespace

// Test object run by QTEST_MAIN; the private slots are the test cases, and the helpers below reach
// the station's database and the logged-in user.
class PricelistWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void browserListsFiltersAndSorts();
    void browserRetiresAndRestores();
    void browserAddsADescriptionThroughTheEditor();
    void editorFuelsInspectionAndRows();
    void editorCategoryRenameAndNewCategory();
    void editorReadOnlyWithoutTheRight();
    void editorAsksBeforeClosingAndKeepsAFailedSave();
    void priceDialogComputesAndAddsVehicleCategories();

private:
    db::Firebird& fb() { return m_kontext->firebird(); }
    // Runs a query on the station and returns its single row as text; the expected values below
    // show columns joined by "|".
    QString row(const QString& sql) { return m_station->row(sql); }
    void execute(const QString& sql) { m_station->execute(sql); }
    // Replaces the whole user record in the context, so windows built after the call see only the
    // rights in the mask; windows already open keep what they read when built.
    void login(std::uint32_t prava)
    {
        m_kontext->uzivatel() = settings::Uzivatel{12, QStringLiteral("Novák"), prava, true};
    }

    // Owns the station for the whole run; built once in initTestCase, then set up and torn down
    // around each test.
    std::unique_ptr<testsupport::WindowTestStation> m_station;
    // Non-owning pointer into the station's context, valid only between init and cleanup and reset
    // to null afterwards so nothing uses a torn-down context.
    testsupport::TestContext* m_kontext = nullptr;
};

void PricelistWindowsTest::initTestCase()
{
    // The station is created with the demo option, so tests can use the demo:: constants and the
    // category and price names of the demo data.
    m_station = std::make_unique<testsupport::WindowTestStation>(stationdb::CreateOptions{.demo = true});
}

void PricelistWindowsTest::init()
{
    m_station->setUp();
    m_kontext = &m_station->context();
    // Sets the supplier in the settings record before any window is built, since the windows read
    // it from there.
    m_kontext->dataModul().nastaveni().Dodavatel = demo::kStk;
    // Starts each test with both the view and the edit right; tests that need fewer call login
    // again before building their window.
    login(settings::pravo::kZobrazeniCeniku | settings::pravo::kUpravaCeniku);
}

void PricelistWindowsTest::cleanup()
{
    m_station->tearDown();
    m_kontext = nullptr;
}

void PricelistWindowsTest::browserListsFiltersAndSorts()
{
    // Marks category 2 as not valid before the browser loads, so the combo lists only the valid
    // categories behind the "all categories" entry.
    execute(QStringLiteral("UPDATE UctenkyKategorie SET platne=0 WHERE id=2"));
    pricelist::FrmCenik cenik(*m_kontext);
    // The model tester stays attached for the rest of the test, so every reload, sort and filter
    // below is checked against the item-model rules.
    QAbstractItemModelTester tester(cenik.model());
    auto* cbxKategorie = control<QComboBox>(&cenik, "cbxKategorie");
    QStringList kategorie;
    for (int i = 0; i < cbxKategorie->count(); ++i)
        kategorie << cbxKategorie->itemText(i);
    QCOMPARE(kategorie, (QStringList{"Všechny kategorie", "Ostatní služby", "Technické prohlídky"}));
    QCOMPARE(cbxKategorie->currentIndex(), 0);
    // With "Všechny kategorie" chosen and the default filter, the demo data gives seven price
    // rows.
    QCOMPARE(cenik.model()->rowCount(), 7);
    QVERIFY(control<QPushButton>(&cenik, "btnPridat")->isEnabled());
    QVERIFY(control<QPushButton>(&cenik, "btnUpravit")->isEnabled());
    QVERIFY(control<QPushButton>(&cenik, "btnOdstranit")->isEnabled());
    QVERIFY(control<QPushButton>(&cenik, "btnTisk")->isEnabled());

    vybrat(cbxKategorie, QStringLiteral("Ostatní služby"));
    QCOMPARE(sloupec(cenik.model(), TabulkaCeniku::Popis),
             (QStringList{"Kontrola seřízení světlometů", "Vystavení duplikátu protokolu"}));
    // "Tisk ceníku" hands the prices of the list shown to the print dispatcher.
    control<QPushButton>(&cenik, "btnTisk")->click();
    // Printing records its request in the context rather than printing; exactly one request is
    // expected, for the list shown.
    QCOMPARE(m_kontext->priceListPrints(), std::vector<int>{2});

    // The list follows the sort chosen on the headings.
    vybrat(cbxKategorie, QStringLiteral("Všechny kategorie"));
    auto* dbgCenik = control<QTableView>(&cenik, "dbgCenik");
    QHeaderView* zahlavi = dbgCenik->horizontalHeader();
    // Clicks five pixels inside the left edge of a heading section, vertically centred, which
    // reaches the section without touching the divider between sections.
    const auto kliknout = [&](int sloupec) {
        QTest::mouseClick(zahlavi->viewport(), Qt::LeftButton, {},
                          QPoint(zahlavi->sectionViewportPosition(sloupec) + 5, zahlavi->height() / 2));
    };
    // The window is resized first so that the clicked sections lie inside the header's viewport.
    cenik.resize(900, 400);
    kliknout(TabulkaCeniku::Popis);
    QStringList popisy = sloupec(cenik.model(), TabulkaCeniku::Popis);
    QCOMPARE(popisy.first(), QStringLiteral("Kontrola seřízení světlometů"));
    QCOMPARE(popisy.last(), QStringLiteral("Vystavení duplikátu protokolu"));
    QVERIFY(zahlavi->isSortIndicatorShown());
    QCOMPARE(zahlavi->sortIndicatorOrder(), Qt::AscendingOrder);
    // A second click on the same heading turns the order over, so the last description of the
    // ascending order comes first.
    kliknout(TabulkaCeniku::Popis);
    QCOMPARE(sloupec(cenik.model(), TabulkaCeniku::Popis).first(), QStringLiteral("Vystavení duplikátu protokolu"));
    QCOMPARE(zahlavi->sortIndicatorOrder(), Qt::DescendingOrder);
    kliknout(TabulkaCeniku::Kategorie); // a new column starts ascending
    QCOMPARE(sloupec(cenik.model(), TabulkaCeniku::Kategorie).first(), QStringLiteral("Ostatní služby"));
    // On the category column the second click gives descending order, so "Technické prohlídky"
    // comes before "Ostatní služby".
    kliknout(TabulkaCeniku::Kategorie);
    QCOMPARE(sloupec(cenik.model(), TabulkaCeniku::Kategorie).first(), QStringLiteral("Technické prohlídky"));

    // The display filter: switched on in its dialog, kept in the settings
    // record for every browser of the process.
    execute(QStringLiteral("UPDATE UctenkyPopisUkonu SET platne=0 WHERE id=4"));
    {
        // ModalSteps serves the filter dialog while it is modal; done() is true only after that
        // step has run.
        ModalSteps kroky;
        kroky.step(okno<pricelist::FrmFiltrZobrazeni>(), [](QWidget* w) {
            auto* ckb = control<QCheckBox>(w, "ckbNeaktivniUkony");
            // The checkbox label follows its state: kSkryt before the click, kZobrazit after it.
            QCOMPARE(ckb->text(), pricelist::FrmFiltrZobrazeni::kSkryt);
            ckb->click();
            QCOMPARE(ckb->text(), pricelist::FrmFiltrZobrazeni::kZobrazit);
            control<QCheckBox>(w, "ckbNeaktivniKategorie")->click();
            // "Uložit" writes both switched-on flags into the settings record.
            stisknout(w, QStringLiteral("Uložit"));
        });
        control<QPushButton>(&cenik, "btnFiltr")->click();
        QVERIFY(kroky.done());
    }
    // Held by reference, so the checks below read the live settings record, not a copy.
    const settings::ZobrazeniCenik& filtr = m_kontext->dataModul().nastaveni().Zobrazeni.Cenik;
    QVERIFY(filtr.NeaktivniUkony && filtr.NeaktivniKategorie && !filtr.JiniDodavatele);
    // With inactive categories shown, the retired category 2 joins the combo, giving four entries.
    QCOMPARE(cbxKategorie->count(), 4);
    QCOMPARE(cenik.model()->rowCount(), 7); // 4 is listed, as retired
    pricelist::FrmCenik druhy(*m_kontext);
    // A second browser reads the same settings record and so starts with the same four categories.
    QCOMPARE(control<QComboBox>(&druhy, "cbxKategorie")->count(), 4);
    {
        ModalSteps kroky;
        kroky.step(okno<pricelist::FrmFiltrZobrazeni>(), [](QWidget* w) {
            control<QCheckBox>(w, "ckbJiniDodavatele")->click();
            // "Zpět" leaves the dialog without storing, so the supplier flag clicked just before
            // stays off.
            stisknout(w, QStringLiteral("Zpět"));
        });
        control<QPushButton>(&cenik, "btnFiltr")->click();
        QVERIFY(kroky.done());
    }
    QVERIFY(!filtr.JiniDodavatele);

    // Without the right to edit, only opening the editor is left.
    login(settings::pravo::kZobrazeniCeniku);
    // Only the view right remains, so adding and retiring are disabled while opening the editor
    // stays possible.
    pricelist::FrmCenik jenCteni(*m_kontext);
    QVERIFY(!control<QPushButton>(&jenCteni, "btnPridat")->isEnabled());
    QVERIFY(!control<QPushButton>(&jenCteni, "btnOdstranit")->isEnabled());
    QVERIFY(control<QPushButton>(&jenCteni, "btnUpravit")->isEnabled());
}

void PricelistWindowsTest::browserRetiresAndRestores()
{
    pricelist::FrmCenik cenik(*m_kontext);
    auto* dbgCenik = control<QTableView>(&cenik, "dbgCenik");
    auto* btnOdstranit = control<QPushButton>(&cenik, "btnOdstranit");
    // Selects a row by its description, found in the model's current order, and fails the test if
    // the description is not listed.
    const auto vybratPopis = [&](const QString& popis) {
        const int r = sloupec(cenik.model(), TabulkaCeniku::Popis).indexOf(popis);
        QVERIFY(r >= 0);
        dbgCenik->selectRow(r);
    };
    const QString popis = QStringLiteral("Technická prohlídka nařízená - osvětlení");
    vybratPopis(popis);
    // With a valid price selected, the one button offers removal; on a retired one the same button
    // offers restoration.
    QCOMPARE(btnOdstranit->text(), QStringLiteral("Odstranit cenu"));
    const QString otazka = QStringLiteral("Opravdu odstranit položkovou cenu\n\"") + popis
        + QStringLiteral("\"\nv kategorii \"Technické prohlídky\" ?");
    {
        // MessageAnswers answers each message box with the given button and keeps the texts shown;
        // 2 refuses, so the database must stay untouched.
        MessageAnswers odpovedi{2}; // "Storno"
        btnOdstranit->click();
        QCOMPARE(odpovedi.texts(), QStringList{otazka});
    }
    // The description row is checked directly: platne 1 means still valid, 0 means retired.
    QCOMPARE(row(QStringLiteral("SELECT platne FROM UctenkyPopisUkonu WHERE id=10")), QStringLiteral("1"));
    {
        MessageAnswers odpovedi{1}; // "Odstranit"
        btnOdstranit->click();
        QCOMPARE(odpovedi.texts(), QStringList{otazka});
    }
    QCOMPARE(row(QStringLiteral("SELECT platne FROM UctenkyPopisUkonu WHERE id=10")), QStringLiteral("0"));
    // With the default filter, retired descriptions disappear from the list.
    QVERIFY(!sloupec(cenik.model(), TabulkaCeniku::Popis).contains(popis));

    // Switching the flag in the settings does not refresh an open browser; nacist reloads it so
    // the retired row reappears.
    m_kontext->dataModul().nastaveni().Zobrazeni.Cenik.NeaktivniUkony = true;
    cenik.nacist();
    vybratPopis(popis);
    QCOMPARE(btnOdstranit->text(), QStringLiteral("Obnovit cenu"));
    const QModelIndex index = dbgCenik->currentIndex();
    // A retired row is painted with kNeplatny, and when current its text turns white through the
    // delegate's own foreground role.
    QCOMPARE(index.data(Qt::BackgroundRole).value<QColor>(), TabulkaCeniku::kNeplatny);
    QCOMPARE(index.data(pricelist::CurrentRowDelegate::CurrentForegroundRole).value<QColor>(), QColor(Qt::white));
    {
        // With no button given, the message is only recorded; a retired price cannot be edited, so
        // the browser refuses with kNelzeUpravit.
        MessageAnswers odpovedi;
        control<QPushButton>(&cenik, "btnUpravit")->click();
        QCOMPARE(odpovedi.texts(), QStringList{FrmCenik::kNelzeUpravit});
    }
    {
        MessageAnswers odpovedi{1}; // "Obnovit"
        btnOdstranit->click();
        QCOMPARE(odpovedi.texts(),
                 QStringList{QStringLiteral("Chcete obnovit položkovou cenu\n\"") + popis
                             + QStringLiteral("\"\nv kategorii \"Technické prohlídky\" ?")});
    }
    QCOMPARE(row(QStringLiteral("SELECT platne FROM UctenkyPopisUkonu WHERE id=10")), QStringLiteral("1"));
    // LIST(DISTINCT platne) gives "1" only when every price row of the description is valid again,
    // so restoring reaches all of its prices as well as the description.
    QCOMPARE(row(QStringLiteral("SELECT LIST(DISTINCT platne) FROM UctenkyCenik WHERE popisUkonu=10")),
             QStringLiteral("1"));
    vybratPopis(popis);
    QCOMPARE(btnOdstranit->text(), QStringLiteral("Odstranit cenu"));
    // A valid current row uses the kVybrany background of the delegate, where the retired one
    // showed kNeplatny.
    QCOMPARE(dbgCenik->currentIndex().data(pricelist::CurrentRowDelegate::CurrentBackgroundRole).value<QColor>(),
             TabulkaCeniku::kVybrany);
}

void PricelistWindowsTest::browserAddsADescriptionThroughTheEditor()
{
    pricelist::FrmCenik cenik(*m_kontext);
    vybrat(control<QComboBox>(&cenik, "cbxKategorie"), QStringLiteral("Ostatní služby"));

    // Two steps in order: the editor opened by "btnPridat", then the price dialog the editor opens
    // from inside its own step.
    ModalSteps kroky;
    MessageAnswers odpovedi;
    QString cenaBezDPH, dph;
    kroky.step(okno<FrmCenikPolozka>(), [&](QWidget* w) {
        QCOMPARE(control<QComboBox>(w, "cbxKategorie")->currentText(), QStringLiteral("Ostatní služby"));
        QCOMPARE(control<QComboBox>(w, "cbxUkon")->currentText(), QStringLiteral("Není vybráno..."));
        // A new item starts with no rate chosen, and the button for editing a price stays hidden
        // while there are no price rows.
        QCOMPARE(control<QComboBox>(w, "cbxSazba")->currentIndex(), -1);
        QVERIFY(!control<QPushButton>(w, "btnUpravitCenu")->isVisible());
        // A price needs a rate first; then the save wants a text.
        control<QPushButton>(w, "btnPridatCenu")->click();
        vybrat(control<QComboBox>(w, "cbxSazba"), QStringLiteral("21 %"));
        control<QPushButton>(w, "btnPridatCenu")->click();
        // The saved dialog added a row, so the edit button shows.
        QVERIFY(control<QPushButton>(w, "btnUpravitCenu")->isVisible());
        // Saving with an empty description shows kZadejtePopis; the editor stays open, so a text
        // is typed and Return saves.
        control<QPushButton>(w, "btnUlozit")->click();
        napsat(control<QLineEdit>(w, "edtPopis"), QStringLiteral(" Mytí podvozku "));
        QTest::keyClick(control<QLineEdit>(w, "edtPopis"), Qt::Key_Return);
    });
    kroky.step(okno<FrmCenaUkonu>(), [&](QWidget* w) {
        // A new price starts without a vehicle category chosen.
        QCOMPARE(control<QComboBox>(w, "cbxKategorie")->currentIndex(), -1);
        vybrat(control<QComboBox>(w, "cbxKategorie"), QStringLiteral("M1"));
        // At 21 %, 1000 gross gives 1000 / 1.21 = 826.446 net, shown as 826,45, and 173.554 VAT,
        // shown as 173,55.
        QTest::keyClicks(control<QLineEdit>(w, "edtCenaSDPH"), QStringLiteral("1000"));
        cenaBezDPH = control<QLineEdit>(w, "edtCenaBezDPH")->text();
        dph = control<QLineEdit>(w, "edtDPH")->text();
        stisknout(w, QStringLiteral("Uložit"));
    });
    control<QPushButton>(&cenik, "btnPridat")->click();
    QVERIFY(kroky.done());
    // The two refusals from the editor are expected in the order they happened.
    QCOMPARE(odpovedi.texts(),
             (QStringList{pricelist::PolozkaCeniku::kVyberteSazbu, pricelist::PolozkaCeniku::kZadejtePopis}));
    QCOMPARE(cenaBezDPH, QStringLiteral("826,45"));
    QCOMPARE(dph, QStringLiteral("173,55"));

    QCOMPARE(row(QStringLiteral("SELECT up.popis, uc.kategorieCeniku, vc.name, uc.cenaBezDPH, uc.dph, uc.cenaSDPH,"
                                " uc.dodavatel, uc.sazbaDPH FROM UctenkyCenik uc"
                                " JOIN UctenkyPopisUkonu up ON up.id=uc.popisUkonu"
                                " JOIN VehicleCategory vc ON vc.id=uc.vehicleCategory WHERE up.popis LIKE 'Myt%'")),
             QStringLiteral("Mytí podvozku|3|M1|826,45|173,55|1000,00|1|4"));
    // After the editor closes, the browser keeps the chosen category and lists the new description
    // in it.
    QCOMPARE(control<QComboBox>(&cenik, "cbxKategorie")->currentText(), QStringLiteral("Ostatní služby"));
    QVERIFY(sloupec(cenik.model(), TabulkaCeniku::Popis).contains(QStringLiteral("Mytí podvozku")));
}

void PricelistWindowsTest::editorFuelsInspectionAndRows()
{
    // Opens the editor on description 6 under the emissions-measurement category, which comes with
    // diesel as its fuel.
    FrmCenikPolozka editor(*m_kontext, 6, demo::kMereniEmisi);
    editor.show();
    QAbstractItemModelTester tester(editor.tabulkaCen());
    auto* cbxPalivo = control<QComboBox>(&editor, "cbxPalivo");
    auto* cbxPalivoAlt = control<QComboBox>(&editor, "cbxPalivoAlt");
    QCOMPARE(control<QComboBox>(&editor, "cbxUkon")->currentText(), QStringLiteral("ME: Pravidelné měření emisí"));
    QCOMPARE(cbxPalivo->currentText(), QStringLiteral("Nafta (vznětový motor)"));
    QVERIFY(cbxPalivo->isEnabled() && cbxPalivoAlt->isEnabled());
    {
        MessageAnswers odpovedi;
        vybrat(cbxPalivoAlt, QStringLiteral("LPG"));
        // An alternative fuel is refused while the main fuel is diesel, and the choice falls back
        // to "---".
        QCOMPARE(odpovedi.texts(), QStringList{FrmCenikPolozka::kBezAlternativy});
    }
    QCOMPARE(cbxPalivoAlt->currentText(), QStringLiteral("---"));
    vybrat(cbxPalivo, QStringLiteral("Benzín (zážehový motor)"));
    vybrat(cbxPalivoAlt, QStringLiteral("LPG"));
    // Petrol with LPG is kept in the form data as the pair {1, 3}; choosing diesel afterwards
    // brings it back to {2, 0}.
    QCOMPARE(editor.formData().Palivo.Novy, (pricelist::FormData::PalivoHodnota{1, 3}));
    vybrat(cbxPalivo, QStringLiteral("Nafta (vznětový motor)")); // a diesel clears the alternative fuel
    QCOMPARE(cbxPalivoAlt->currentText(), QStringLiteral("---"));
    QCOMPARE(editor.formData().Palivo.Novy, (pricelist::FormData::PalivoHodnota{2, 0}));
    vybrat(control<QComboBox>(&editor, "cbxUkon"), QStringLiteral("Není vybráno..."));
    // Without an act chosen, both fuel combos are disabled and the act value resets to {0, 0,
    // false}.
    QVERIFY(!cbxPalivo->isEnabled() && !cbxPalivoAlt->isEnabled());
    QCOMPARE(editor.formData().UkonOrvix.Novy, (pricelist::FormData::UkonHodnota{0, 0, false}));

    // A row marked for removal is red and cannot be edited until restored.
    auto* dbgCeny = control<QTableView>(&editor, "dbgCeny");
    dbgCeny->selectRow(1);
    // The removal button only marks the row; it stays in the table, and the selection stays on row
    // 1.
    control<QPushButton>(&editor, "btnSmazatCenu")->click();
    QCOMPARE(dbgCeny->currentIndex().row(), 1);
    const QModelIndex radek = editor.tabulkaCen()->index(1, 0);
    QCOMPARE(radek.data(Qt::BackgroundRole).value<QColor>(), pricelist::TabulkaCen::kKeSmazani);
    QCOMPARE(radek.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
    {
        MessageAnswers odpovedi;
        control<QPushButton>(&editor, "btnUpravitCenu")->click();
        QCOMPARE(odpovedi.texts(), QStringList{FrmCenikPolozka::kNelzeEditovat});
    }
    QCOMPARE(FrmCenikPolozka::kNelzeEditovat,
             QStringLiteral("Položku ke smazání nelze editovat.\nPro editaci \"smažte\" položku znovu."));
    // A second click unmarks the row, which leaves it Zmenena rather than as it was, so it still
    // counts as a change.
    control<QPushButton>(&editor, "btnSmazatCenu")->click();
    QCOMPARE(editor.tabulkaCen()->ceny().radky()[1].status, CenaPolozky::Status::Zmenena);
    {
        ModalSteps kroky;
        kroky.step(okno<FrmCenaUkonu>(), [](QWidget* w) {
            QCOMPARE(control<QLineEdit>(w, "edtCenaSDPH")->text(), QStringLiteral("1200,00"));
            // The dialog hides the vehicle category used by the other row, so two rows cannot
            // share one category; the row's own N3 stays selected.
            QVERIFY(control<QComboBox>(w, "cbxKategorie")->findText(QStringLiteral("---")) < 0); // the other row's
            QCOMPARE(control<QComboBox>(w, "cbxKategorie")->currentText(), QStringLiteral("N3"));
            control<QLineEdit>(w, "edtCenaSDPH")->clear();
            QTest::keyClicks(control<QLineEdit>(w, "edtCenaSDPH"), QStringLiteral("1300"));
            stisknout(w, QStringLiteral("Uložit"));
        });
        // The double-click signal is sent directly, which opens the same dialog as the edit
        // button.
        emit dbgCeny->doubleClicked(dbgCeny->currentIndex());
        QVERIFY(kroky.done());
    }
    QCOMPARE(editor.tabulkaCen()->ceny().radky()[1].castky.cenaSDPH, common::Money::fromCrowns(1300));

    MessageAnswers odpovedi;
    control<QPushButton>(&editor, "btnUlozit")->click();
    // A successful save shows no message and ends the editor with Ulozeno.
    QCOMPARE(odpovedi.texts(), QStringList());
    QCOMPARE(editor.result(), FrmCenikPolozka::Ulozeno);
    // Every price row of description 6 is expected to carry inspection type 0 and fuels 2 and 0,
    // the values left in the form.
    QCOMPARE(row(QStringLiteral("SELECT LIST(DISTINCT inspectionType || '/' || fuelMain || '/' || fuelAlternative)"
                                " FROM UctenkyCenik WHERE popisUkonu=6")),
             QStringLiteral("0/2/0"));
    // MIN(id) picks one row in case the name N3 appears more than once; its gross price is the
    // edited 1300,00.
    QCOMPARE(row(QStringLiteral("SELECT cenaSDPH FROM UctenkyCenik WHERE popisUkonu=6 AND vehicleCategory="
                                "(SELECT MIN(id) FROM VehicleCategory WHERE name='N3')")),
             QStringLiteral("1300,00"));
}

void PricelistWindowsTest::editorCategoryRenameAndNewCategory()
{
    {
        // Scoped so that this editor is destroyed before the second one is built on the same data.
        FrmCenikPolozka editor(*m_kontext, demo::kDuplikat, demo::kOstatniSluzby);
        editor.show();
        auto* cbxKategorie = control<QComboBox>(&editor, "cbxKategorie");
        QCOMPARE(cbxKategorie->currentText(), QStringLiteral("Ostatní služby"));
        // Typing over the shown category without choosing it first renames nothing.
        MessageAnswers odpovedi;
        cbxKategorie->lineEdit()->selectAll();
        // Only typing into the combo's line edit, without choosing an entry first, counts as an
        // unknown category, and saving refuses with kVyberteKategorii.
        napsat(cbxKategorie->lineEdit(), QStringLiteral("Služby"));
        control<QPushButton>(&editor, "btnUlozit")->click();
        QCOMPARE(odpovedi.texts(), QStringList{pricelist::PolozkaCeniku::kVyberteKategorii});
        // Chosen, then typed over: the category is renamed on save.
        vybrat(cbxKategorie, QStringLiteral("Ostatní služby"));
        cbxKategorie->lineEdit()->selectAll();
        napsat(cbxKategorie->lineEdit(), QStringLiteral("Další služby"));
        // Once the entry has been chosen, typing renames that entry in place, so its data still
        // finds it under the new text.
        QCOMPARE(cbxKategorie->itemText(cbxKategorie->findData(demo::kOstatniSluzby)), QStringLiteral("Další služby"));
        control<QPushButton>(&editor, "btnUlozit")->click();
        QCOMPARE(editor.result(), FrmCenikPolozka::Ulozeno);
    }
    // The rename reaches the category row itself, id 3 in the demo data.
    QCOMPARE(row(QStringLiteral("SELECT popis FROM UctenkyKategorie WHERE id=3")), QStringLiteral("Další služby"));

    // A new price-list category, made from the editor, takes the description.
    FrmCenikPolozka editor(*m_kontext, demo::kDuplikat, demo::kOstatniSluzby);
    editor.show();
    ModalSteps kroky;
    MessageAnswers odpovedi;
    // The first "Přidat" with an empty text shows kZadejtePopis and keeps the dialog open for the
    // second attempt.
    kroky.step(okno<pricelist::FrmAddKategorieCeniku>(), [](QWidget* w) {
        stisknout(w, QStringLiteral("Přidat")); // a blank text is refused
        napsat(control<QLineEdit>(w, "edtPopis"), QStringLiteral("Přestavby"));
        stisknout(w, QStringLiteral("Přidat"));
    });
    control<QPushButton>(&editor, "btnNovaKategorie")->click();
    QVERIFY(kroky.done());
    QCOMPARE(odpovedi.texts(), QStringList{pricelist::FrmAddKategorieCeniku::kZadejtePopis});
    QCOMPARE(control<QComboBox>(&editor, "cbxKategorie")->currentText(), QStringLiteral("Přestavby"));
    // The category row exists before the editor saves, so it is written when the dialog confirms.
    const int nova = row(QStringLiteral("SELECT id FROM UctenkyKategorie WHERE popis='Přestavby'")).toInt();
    QVERIFY(nova > 0);
    // The editor selects the new category and keeps its id as the new value of its form data.
    QCOMPARE(editor.formData().Kategorie.Novy.ID, nova);
    control<QPushButton>(&editor, "btnUlozit")->click();
    QCOMPARE(editor.kategorieID(), nova);
    // After saving, all prices of description 8 move to the new category.
    QCOMPARE(row(QStringLiteral("SELECT LIST(DISTINCT kategorieCeniku) FROM UctenkyCenik WHERE popisUkonu=8")),
             QString::number(nova));
}

void PricelistWindowsTest::editorReadOnlyWithoutTheRight()
{
    // Only the view right: the editor opens with every editing control disabled but still lists
    // all seven prices.
    login(settings::pravo::kZobrazeniCeniku);
    FrmCenikPolozka editor(*m_kontext, demo::kPravidelna, demo::kTechnickeProhlidky);
    editor.show();
    for (const char* jmeno : {"cbxKategorie", "edtPopis", "cbxUkon", "cbxSazba", "btnUlozit", "btnNovaKategorie",
                              "btnPridatCenu", "btnUpravitCenu", "btnSmazatCenu"})
        QVERIFY2(!control<QWidget>(&editor, jmeno)->isEnabled(), jmeno);
    QCOMPARE(editor.tabulkaCen()->rowCount(), 7);
    MessageAnswers odpovedi;
    // Escape closes at once, since nothing can have changed, and the result stays Neulozeno.
    QTest::keyClick(&editor, Qt::Key_Escape); // no question without the right
    QVERIFY(odpovedi.texts().isEmpty());
    QCOMPARE(editor.result(), FrmCenikPolozka::Neulozeno);
    QVERIFY(!editor.isVisible());
}

void PricelistWindowsTest::editorAsksBeforeClosingAndKeepsAFailedSave()
{
    FrmCenikPolozka editor(*m_kontext, demo::kPravidelna, demo::kTechnickeProhlidky);
    editor.show();
    {
        // Answering "Pokračovat" to the close question keeps the editor open with its caption
        // "Dotaz".
        MessageAnswers odpovedi{2}; // "Pokračovat"
        control<QPushButton>(&editor, "btnStorno")->click();
        QCOMPARE(odpovedi.texts(), QStringList{FrmCenikPolozka::kOtazkaZavrit});
        QCOMPARE(odpovedi.captions(), QStringList{QStringLiteral("Dotaz")});
        QVERIFY(editor.isVisible());
    }
    // The save fails on the server: the editor stays with its changes, and
    // the price list is as it was.
    execute(QStringLiteral("CREATE EXCEPTION e_test 'zapis selhal'"));
    execute(QStringLiteral("CREATE TRIGGER t_test FOR UctenkyCenik BEFORE UPDATE AS BEGIN"
                           " EXCEPTION e_test; END"));
    vybrat(control<QComboBox>(&editor, "cbxSazba"), QStringLiteral("15 %"));
    control<QLineEdit>(&editor, "edtPopis")->setText(QStringLiteral("Prohlídka pravidelná"));
    // Counted before saving, to show that no description row is left behind by the failed save.
    const int popisy = row(QStringLiteral("SELECT COUNT(*) FROM UctenkyPopisUkonu")).toInt();
    {
        MessageAnswers odpovedi;
        control<QPushButton>(&editor, "btnUlozit")->click();
        QCOMPARE(odpovedi.texts().size(), 1);
        // The message shown must carry the server's exception text; on failure the text itself is
        // printed.
        QVERIFY2(odpovedi.texts().first().contains(QStringLiteral("zapis selhal")),
                 qPrintable(odpovedi.texts().first()));
    }
    QVERIFY(editor.isVisible());
    QCOMPARE(row(QStringLiteral("SELECT COUNT(*) FROM UctenkyPopisUkonu")).toInt(), popisy);
    // The rate stays 4 on every price of description 1, so none of the update is kept.
    QCOMPARE(row(QStringLiteral("SELECT LIST(DISTINCT sazbaDPH) FROM UctenkyCenik WHERE popisUkonu=1")),
             QStringLiteral("4"));
    // The editor keeps its form values after the failure, so the operator can save again.
    QCOMPARE(editor.formData().Popis.Novy.ID, demo::kPravidelna);
    QCOMPARE(editor.formData().SazbaDPH.Novy.ID, demo::kSazba15);

    // Changes are still pending, so Escape asks kOtazkaZavrit; answering "Zavřít" closes without
    // saving.
    MessageAnswers odpovedi{1}; // "Zavřít"
    QTest::keyClick(&editor, Qt::Key_Escape);
    QCOMPARE(odpovedi.texts(), QStringList{FrmCenikPolozka::kOtazkaZavrit});
    QCOMPARE(editor.result(), FrmCenikPolozka::Neulozeno);
}

void PricelistWindowsTest::priceDialogComputesAndAddsVehicleCategories()
{
    {
        // A new price at 21 %; the last list names categories to leave out, so "---" and "M1" are
        // missing from the combo along with the blank entry.
        FrmCenaUkonu dialog(*m_kontext, FrmCenaUkonu::Nova, 21, QStringLiteral("Mytí"), QString(), {},
                            {QStringLiteral("---"), QStringLiteral("M1")});
        dialog.show();
        auto* cbx = control<QComboBox>(&dialog, "cbxKategorie");
        QVERIFY(cbx->findText(QStringLiteral("M1")) < 0);
        QVERIFY(cbx->findText(QStringLiteral("---")) < 0);
        QVERIFY(cbx->findText(QStringLiteral("M1G")) >= 0);
        QVERIFY(cbx->findText(QString()) < 0);
        QCOMPARE(cbx->currentIndex(), -1);
        {
            MessageAnswers odpovedi;
            // Saving without a vehicle category shows kVyberteKategorii and leaves the dialog
            // open.
            stisknout(&dialog, QStringLiteral("Uložit"));
            QCOMPARE(odpovedi.texts(), QStringList{FrmCenaUkonu::kVyberteKategorii});
            QVERIFY(dialog.isVisible());
        }
        auto* bez = control<QLineEdit>(&dialog, "edtCenaBezDPH");
        auto* dph = control<QLineEdit>(&dialog, "edtDPH");
        auto* s = control<QLineEdit>(&dialog, "edtCenaSDPH");
        QVERIFY(dph->isReadOnly());
        bez->clear();
        // Net 826.45 × 1.21 = 1000.0045 exactly; the field shows 1000,00, but the kept amount
        // retains four decimals.
        QTest::keyClicks(bez, QStringLiteral("826.45"));
        QCOMPARE(dph->text(), QStringLiteral("173,55"));
        QCOMPARE(s->text(), QStringLiteral("1000,00"));
        QCOMPARE(dialog.castky().cenaSDPH, *common::Money::parse(QStringLiteral("1000.0045")));
        s->clear();
        // Going the other way, 1000 / 1.21 gives 826.4463 net and 173.5537 VAT, which add back to
        // exactly 1000.
        QTest::keyClicks(s, QStringLiteral("1000"));
        QCOMPARE(bez->text(), QStringLiteral("826,45"));
        QCOMPARE(dialog.castky().cenaBezDPH, *common::Money::parse(QStringLiteral("826.4463")));
        QCOMPARE(dialog.castky().dph, *common::Money::parse(QStringLiteral("173.5537")));
        vybrat(cbx, QStringLiteral("M1G"));
        stisknout(&dialog, QStringLiteral("Uložit"));
        QCOMPARE(dialog.result(), FrmCenaUkonu::Ulozeno);
        QCOMPARE(dialog.kategorie(), QStringLiteral("M1G"));
    }
    {
        // 0 %; a price being edited shows as it came, without a recomputation.
        const pricelist::CastkyCeny dane{common::Money::fromCrowns(100), common::Money::fromCrowns(5),
                                         common::Money::fromCrowns(200)};
        // An edit at 0 % receives 100 net, 5 VAT and 200 gross, which do not agree; they are shown
        // and kept as given.
        FrmCenaUkonu dialog(*m_kontext, FrmCenaUkonu::Uprava, 0, QStringLiteral("Mytí"), QStringLiteral("N1"), dane,
                            {});
        QCOMPARE(control<QComboBox>(&dialog, "cbxKategorie")->currentText(), QStringLiteral("N1"));
        QCOMPARE(control<QLineEdit>(&dialog, "edtDPH")->text(), QStringLiteral("5,00"));
        QCOMPARE(control<QLineEdit>(&dialog, "edtCenaSDPH")->text(), QStringLiteral("200,00"));
        QCOMPARE(dialog.castky(), dane);
        auto* s = control<QLineEdit>(&dialog, "edtCenaSDPH");
        s->clear();
        // Typing a gross amount recomputes the rest: at 0 %, 500 gross gives 500,00 net and 0,00
        // VAT.
        QTest::keyClicks(s, QStringLiteral("500"));
        QCOMPARE(control<QLineEdit>(&dialog, "edtCenaBezDPH")->text(), QStringLiteral("500,00"));
        QCOMPARE(control<QLineEdit>(&dialog, "edtDPH")->text(), QStringLiteral("0,00"));
    }
    // A new vehicle category: refused when it exists in any letter case.
    FrmCenaUkonu dialog(*m_kontext, FrmCenaUkonu::Nova, 21, QStringLiteral("Mytí"), QString(), {}, {});
    dialog.show();
    ModalSteps kroky;
    MessageAnswers odpovedi;
    // Typed letters are turned to capitals, so "m1g" becomes the existing M1G and is refused with
    // kExistuje while the dialog stays open.
    kroky.step(okno<pricelist::FrmAddKategorieVozidla>(), [](QWidget* w) {
        auto* nazev = control<QLineEdit>(w, "edtNazev");
        QCOMPARE(nazev->placeholderText(), QStringLiteral("např. VM1G-SP"));
        QTest::keyClicks(nazev, QStringLiteral("m1g"));
        QCOMPARE(nazev->text(), QStringLiteral("M1G"));
        stisknout(w, QStringLiteral("Přidat"));
        QVERIFY(w->isVisible());
        nazev->clear();
        // The name field takes at most seven characters, so "vm1g-sp-x" ends up as VM1G-SP.
        QTest::keyClicks(nazev, QStringLiteral("vm1g-sp-x")); // at most seven characters
        napsat(control<QLineEdit>(w, "edtPopis"), QStringLiteral(" Zvláštní určení "));
        stisknout(w, QStringLiteral("Přidat"));
    });
    stisknout(&dialog, QStringLiteral("Nová kategorie vozidla"));
    QVERIFY(kroky.done());
    QCOMPARE(odpovedi.texts(), QStringList{pricelist::FrmAddKategorieVozidla::kExistuje});
    QVERIFY(control<QComboBox>(&dialog, "cbxKategorie")->findText(QStringLiteral("VM1G-SP")) >= 0);
    // The stored row has "VM1G-" as its code and the description without its surrounding spaces.
    QCOMPARE(row(QStringLiteral("SELECT code, name, popis FROM VehicleCategory WHERE name='VM1G-SP'")),
             QStringLiteral("VM1G-|VM1G-SP|Zvláštní určení"));
}

// Creates the application object QTest needs for widgets and runs every private slot of the test
// object.
QTEST_MAIN(PricelistWindowsTest)
#include "PricelistWindowsTest.moc"
