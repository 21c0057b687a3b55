/*
 * Drives the vehicle and customer windows on a demo station database, checking listings, sorting,
 * validation messages, versioned customer edits and the register lookup. initTestCase builds one
 * WindowTestStation that the whole run shares, and each slot runs between its setUp in init and
 * its tearDown in cleanup. Rows are added through vozidlo and zakaznik, which take ids from one
 * counter, and read back through hodnota as columns joined by "|". Message texts are read back
 * from a MessageAnswers object, and modal windows are worked by ModalSteps steps whose predicates
 * match a window by object name through jeOkno.
 */
#include "support/widgets/Controls.h"
#include "support/widgets/MessageAnswers.h"
#include "support/widgets/ModalSteps.h"
#include "support/widgets/WindowTestStation.h"

#include "documents/FrmVyberVozidla.h"
#include "documents/FrmVyberZakaznika.h"
#include "documents/FrmZadaniVozidla.h"
#include "documents/FrmZakaznici.h"
#include "documents/FrmZakaznik.h"
#include "documents/PanelZakazniku.h"
#include "documents/VozidlaModel.h"
#include "documents/ZakazniciModel.h"

#include "db/Query.h"
#include "settings/Uzivatel.h"
#include "support/LocalHttpServer.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

using testsupport::control;

// The texts of one column of a grid, in the order shown.
QStringList sloupec(QAbstractItemModel* model, int column)
{
    // Reads the display text of every current row at the given column, so the list follows the
    // model's current sort order; a model with no rows gives an empty list.
    QStringList texty;
    for (int row = 0; row < model->rowCount(); ++row)
        texty << model->index(row, column).data().toString();
    return texty;
}

// Types a text key by key, Czech letters included (QTest::keyClicks takes ASCII only).
void napsat(QWidget* w, const QString& text)
{
    // Each character goes out as its own press and release pair that carries the text but no key
    // code, so the widget receives the same text a keyboard would give, characters such as č
    // included.
    for (const QChar znak : text) {
        QKeyEvent stisk(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(znak));
        // sendEvent delivers the event at once, so the widget has taken each character before the
        // next one is sent.
        QApplication::sendEvent(w, &stisk);
        QKeyEvent uvolneni(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(znak));
        QApplication::sendEvent(w, &uvolneni);
    }
}

// True only when the widget's object name equals the given name exactly; the ModalSteps predicates
// use it to pick out the window they act on.
bool jeOkno(QWidget* w, const char* jmeno)
{
    return w->objectName() == QLatin1String(jmeno);
}

} // namespace

// Qt Test runs the private slots in the order they are declared, each between init and cleanup.
// One station and one id counter live for the whole run.
class DokladyOknaTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void vehicleSearchListsSortsAndChooses();
    void vinKeysAndTheVinThatTwoVehiclesShare();
    void entryValidatesAndCreatesTheVehicle();
    void entryFindsTheRegisteredVehicle();
    void customerListRightsAndSorting();
    void customerListEditsAndRetires();
    void editorVersionsAndChecksTheIco();
    void chooserForInvoicing();
    void aresFillsTheEditor();

private:
    // Inserts a vehicle with the given plate and VIN and fixed codes for mark, model, category,
    // type and design, and returns the id it used.
    int vozidlo(const QString& rz, const QString& vin);
    // Inserts an active customer with the given name, city and postcode, a fixed street and an
    // empty IČO and e-mail, and returns the id it used.
    int zakaznik(const QString& nazev, const QString& obec, const QString& psc);
    QString hodnota(const QString& sql);
    void provest(const QString& sql);

    testsupport::TestContext& context() { return m_stanice->context(); }

    std::unique_ptr<testsupport::WindowTestStation> m_stanice;
    // Next id for inserted rows. It is only ever incremented and is never reset between slots, so
    // rows inserted by different tests always get distinct ids.
    int m_dalsiId = 500;
};

void DokladyOknaTest::initTestCase()
{
    // Demo data is requested because the checks count on its rows, such as the vehicles 1BA2345
    // and 3BC1122 and account documents of suppliers 1 and 2.
    stationdb::CreateOptions options;
    options.demo = true;
    m_stanice = std::make_unique<testsupport::WindowTestStation>(options);
}

void DokladyOknaTest::init()
{
    // Each slot starts from a fresh setUp. The user then gets id 7 and both customer rights,
    // viewing and editing; customerListRightsAndSorting narrows these rights before opening each
    // window.
    m_stanice->setUp();
    context().uzivatel().ID = 7;
    context().uzivatel().Uroven = settings::pravo::kZobrazeniZakazniku | settings::pravo::kUpravaZakazniku;
}

void DokladyOknaTest::cleanup()
{
    // Matches the setUp in init for every slot, including slots whose checks failed.
    m_stanice->tearDown();
}

QString DokladyOknaTest::hodnota(const QString& sql)
{
    return m_stanice->row(sql);
}

void DokladyOknaTest::provest(const QString& sql)
{
    m_stanice->execute(sql);
}

int DokladyOknaTest::vozidlo(const QString& rz, const QString& vin)
{
    // The id is taken before the insert, so the returned value is the one stored; in a run, the
    // first call gives 500 and leaves 501 for the next.
    const int id = m_dalsiId++;
    // arg(id) fills %1 first, so the two-string arg then fills the lowest remaining markers, %2
    // and %3, with the plate and the VIN.
    provest(QStringLiteral("INSERT INTO Vehicle (id, registrationNumber, vin, mark, markType, category, type_, design)"
                           " VALUES (%1, '%2', '%3', 3, 6, 5, 2, 0)")
                .arg(id)
                .arg(rz, vin));
    return id;
}

int DokladyOknaTest::zakaznik(const QString& nazev, const QString& obec, const QString& psc)
{
    const int id = m_dalsiId++;
    // As in vozidlo, %1 takes the id and the three strings fill %2 to %4 with name, city and
    // postcode.
    provest(QStringLiteral("INSERT INTO Customer (id, lastName, street, city, postCode, ico, email, active_)"
                           " VALUES (%1, '%2', 'Ulice 1', '%3', '%4', '', '', 1)")
                .arg(id)
                .arg(nazev, obec, psc));
    return id;
}

void DokladyOknaTest::vehicleSearchListsSortsAndChooses()
{
    // A third vehicle with a 1B plate joins the demo ones, so the 1B search below lists exactly
    // three rows.
    const int ford = vozidlo(QStringLiteral("1BX0001"), QStringLiteral("WF0TEST0000000001"));
    documents::FrmVyberVozidla okno(context());
    // The tester checks the model's consistency on every change for the rest of the test and
    // reports any breach as a QtTest failure.
    QAbstractItemModelTester tester(okno.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    auto* lblPocet = control<QLabel>(&okno, "lblPocet");
    // Opened with an empty search: every vehicle whose make, model and category are kept.
    QCOMPARE(lblPocet->text(), QStringLiteral("Počet zobrazených záznamů: ")
                                   + hodnota(QStringLiteral("SELECT COUNT(*) FROM Vehicle v JOIN VehicleMark vm ON"
                                                            " vm.id=v.mark AND vm.stk=1 JOIN VehicleMarkType vmt ON"
                                                            " vmt.id=v.markType AND vmt.stk=1 JOIN VehicleCategory vc"
                                                            " ON vc.id=v.category AND vc.stk=1")));
    // The count is checked before show, so the first listing is already filled when the window is
    // built.
    okno.show();
    auto* edtHledat = control<QLineEdit>(&okno, "edtHledat");
    edtHledat->setFocus();
    QTest::keyClicks(edtHledat, QStringLiteral("1b"));
    // Lowercase input comes back uppercase in the field.
    QCOMPARE(edtHledat->text(), QStringLiteral("1B"));
    QTest::keyClick(edtHledat, Qt::Key_Return);
    // Return runs the search on the typed prefix and lists the three 1B plates in this order.
    QCOMPARE(sloupec(okno.model(), documents::VozidlaModel::Rz),
             QStringLiteral("1BA2345|1BV0011|1BX0001").split(u'|'));

    // A title click sorts by its column ascending, the same title again the other way.
    auto* dbgVozidla = control<QTableView>(&okno, "dbgVozidla");
    QHeaderView* titulky = dbgVozidla->horizontalHeader();
    // Clicks 5 pixels into the given column's title, measured in the header viewport's
    // coordinates, so the click works whatever the column widths are.
    const auto klik = [titulky](int column) {
        QTest::mouseClick(titulky->viewport(), Qt::LeftButton, {},
                          QPoint(titulky->sectionViewportPosition(column) + 5, 5));
    };
    const int rz = documents::VozidlaModel::Rz;
    klik(rz);
    // The first click on the plate title sorts ascending, which gives the same order the search
    // gave.
    QCOMPARE(sloupec(okno.model(), rz).first(), QStringLiteral("1BA2345"));
    klik(rz);
    QCOMPARE(sloupec(okno.model(), rz), QStringLiteral("1BX0001|1BV0011|1BA2345").split(u'|'));
    // A click on another title sorts by that column ascending, even though the previous column was
    // descending; Š comes after the Latin letters.
    klik(documents::VozidlaModel::Znacka);
    QCOMPARE(sloupec(okno.model(), documents::VozidlaModel::Znacka),
             QString::fromUtf8("AGADOS|FORD|ŠKODA").split(u'|'));

    // Once the list is sorted by make, row 1 is the FORD row, which is the vehicle inserted above;
    // Return in the grid chooses it.
    dbgVozidla->setCurrentIndex(okno.model()->index(1, 0));
    QTest::keyClick(dbgVozidla, Qt::Key_Return);
    QCOMPARE(okno.MResult(), int(documents::FrmVyberVozidla::Vybrano));
    QCOMPARE(okno.VozidloID(), ford);
    // Protokol stays empty when a vehicle is chosen this way.
    QCOMPARE(okno.Protokol(), QString());

    // Nothing found: nothing to choose; Esc closes with result 2.
    documents::FrmVyberVozidla druhe(context());
    druhe.show();
    control<QLineEdit>(&druhe, "edtHledat")->setText(QStringLiteral("NIC TAKOVEHO"));
    QTest::mouseClick(control<QPushButton>(&druhe, "btnVyhledat"), Qt::LeftButton);
    // Vybrat is disabled while nothing is listed.
    QVERIFY(!control<QPushButton>(&druhe, "btnVybrat")->isEnabled());
    QCOMPARE(control<QLabel>(&druhe, "lblPocet")->text(), QStringLiteral("Počet zobrazených záznamů: 0"));
    QTest::keyClick(&druhe, Qt::Key_Escape);
    QCOMPARE(druhe.MResult(), int(documents::FrmVyberVozidla::Zavreno));
}

// Typing "č" and "o" in the VIN field enters 4 and 0. A VIN that two
// vehicles share closes the entry and lists both in the search.
void DokladyOknaTest::vinKeysAndTheVinThatTwoVehiclesShare()
{
    const int prvni = vozidlo(QStringLiteral("2BX0001"), QStringLiteral("TMBDVA40000000001"));
    // Both vehicles get the same VIN, so the lookup after the VIN is entered finds more than one
    // vehicle.
    const int druhe = vozidlo(QStringLiteral("2BX0002"), QStringLiteral("TMBDVA40000000001"));

    documents::FrmVyberVozidla hledani(context());
    testsupport::MessageAnswers answers;
    // The step acts when a window named frmZadaniVozidla appears, and the test later waits for
    // robot.done() before it checks anything.
    testsupport::ModalSteps robot;
    QString vinLabel;
    robot.step([](QWidget* w) { return jeOkno(w, "frmZadaniVozidla"); },
               [&vinLabel](QWidget* w) {
                   auto* edtVIN = control<QLineEdit>(w, "edtVIN");
                   edtVIN->setFocus();
                   // napsat is used because č is not ASCII. The text and label are read before the
                   // field is cleared, which gives "40 VIN (2/17):" as checked below.
                   napsat(edtVIN, QString::fromUtf8("čo"));
                   vinLabel = edtVIN->text() + u' ' + control<QLabel>(w, "lblVIN")->text();
                   edtVIN->clear();
                   // The lowercase letters and nine o's must come out as TMBDVA40000000001, the
                   // VIN both vehicles share, as the search field shows afterwards.
                   QTest::keyClicks(edtVIN, QStringLiteral("tmbdva4ooooooooo1"));
                   // Leaving the field looks the VIN up.
                   control<QLineEdit>(w, "edtRZ")->setFocus(Qt::TabFocusReason);
               });
    hledani.show();
    // Insert in the search field brings up the entry window that the step above waits for.
    QTest::keyClick(control<QLineEdit>(&hledani, "edtHledat"), Qt::Key_Insert);
    QTRY_VERIFY(robot.done());
    // The value is awaited because the entry closes first and then fills the shared VIN into the
    // search field.
    QTRY_COMPARE(control<QLineEdit>(&hledani, "edtHledat")->text(), QStringLiteral("TMBDVA40000000001"));
    QCOMPARE(vinLabel, QStringLiteral("40 VIN (2/17):"));
    QCOMPARE(answers.texts(),
             QStringList{QStringLiteral("Je evidováno více vozidel se zadaným VIN.\nVyberte ze seznamu.")});
    QCOMPARE(hledani.model()->rowCount(), 2);
    // Both vehicles are listed, in the order their ids were inserted.
    QCOMPARE(QList<int>({hledani.model()->radek(0)->id, hledani.model()->radek(1)->id}), QList<int>({prvni, druhe}));
    // The search window stays open so that one of the two can be chosen.
    QVERIFY(hledani.isVisible());
}

void DokladyOknaTest::entryValidatesAndCreatesTheVehicle()
{
    documents::FrmZadaniVozidla okno(context());
    testsupport::MessageAnswers answers;
    testsupport::ModalSteps robot;
    okno.show();
    auto* btnOK = control<QPushButton>(&okno, "btnOK");
    auto* cbxDruh = control<QComboBox>(&okno, "cbxDruh");
    auto* cbxKategorie = control<QComboBox>(&okno, "cbxKategorie");
    auto* cbxZnacka = control<QComboBox>(&okno, "cbxZnacka");
    auto* cbxModel = control<QComboBox>(&okno, "cbxModel");
    // Kategorie stays disabled until a druh is chosen.
    QVERIFY(!cbxKategorie->isEnabled());

    // Each OK click with a choice still missing brings one message. The list checked at the end
    // gives them in order: druh, značka, obchodní označení, kategorie, and then the confirmation
    // question.
    QTest::mouseClick(btnOK, Qt::LeftButton);
    cbxDruh->setCurrentIndex(cbxDruh->findText(QStringLiteral("Motocykl")));
    // Choosing Motocykl loads exactly the categories L and L3E and enables the list.
    QCOMPARE(sloupec(cbxKategorie->model(), 0), QStringLiteral("L|L3E").split(u'|'));
    QVERIFY(cbxKategorie->isEnabled());
    QTest::mouseClick(btnOK, Qt::LeftButton);
    cbxZnacka->setFocus();
    // A make typed into the editable combo, Czech letters included, enables the model list.
    napsat(cbxZnacka->lineEdit(), QString::fromUtf8("jawa čz"));
    QVERIFY(cbxModel->isEnabled());
    QTest::mouseClick(btnOK, Qt::LeftButton);
    cbxModel->setEditText(QStringLiteral("350 OHC"));
    QTest::mouseClick(btnOK, Qt::LeftButton);
    cbxKategorie->setCurrentIndex(cbxKategorie->findText(QStringLiteral("L3E")));
    // With druh, make, model and category all set and a plate given, the next click only asks for
    // confirmation.
    control<QLineEdit>(&okno, "edtRZ")->setText(QStringLiteral("1M23"));
    // The last click is answered "Ano" by the robot.
    QTest::mouseClick(btnOK, Qt::LeftButton);
    QTRY_VERIFY(!okno.isVisible());

    QCOMPARE(
        answers.texts(),
        QStringList({QStringLiteral("Vyberte druh vozidla"), QStringLiteral("Vyberte značku vozidla"),
                     QStringLiteral("Vyberte obchodní označení vozidla"), QStringLiteral("Vyberte kategorii vozidla"),
                     QStringLiteral("Zadat vozidlo s uvedenými údaji?")}));
    QCOMPARE(okno.MResult(), int(documents::FrmZadaniVozidla::Zadano));
    // The new row is read back through VozidloID, with the typed make and model names, the stored
    // category and type codes, and the plate.
    QCOMPARE(hodnota(QStringLiteral("SELECT vm.name, vmt.name, v.category, v.type_, v.registrationNumber FROM Vehicle v"
                                    " JOIN VehicleMark vm ON vm.id=v.mark JOIN VehicleMarkType vmt ON vmt.id=v.markType"
                                    " WHERE v.id=%1")
                         .arg(okno.VozidloID())),
             QString::fromUtf8("JAWA ČZ|350 OHC|9|4|1M23"));
}

// A registration number of five characters looks nothing up; one of a
// single registered vehicle fills the form and says so.
void DokladyOknaTest::entryFindsTheRegisteredVehicle()
{
    documents::FrmZadaniVozidla okno(context());
    testsupport::MessageAnswers answers;
    testsupport::ModalSteps robot;
    okno.show();
    // The lookups below are set off by focus moves, so the window must be active before focus is
    // moved.
    QVERIFY(QTest::qWaitForWindowActive(&okno));
    auto* edtRZ = control<QLineEdit>(&okno, "edtRZ");
    auto* edtVIN = control<QLineEdit>(&okno, "edtVIN");
    edtRZ->setFocus();
    edtRZ->setText(QStringLiteral("DOVOZ"));
    edtVIN->setFocus(Qt::TabFocusReason);
    // A fixed short wait, because what is checked here is that nothing happens.
    QTest::qWait(50);
    QVERIFY(answers.texts().isEmpty());
    QCOMPARE(edtVIN->text(), QString());

    edtRZ->setFocus(Qt::TabFocusReason);
    edtRZ->setText(QStringLiteral("3BC1122"));
    edtVIN->setFocus(Qt::TabFocusReason);
    // 3BC1122 belongs to demo vehicle 3. Its VIN, make, model and category are filled in, and the
    // VIN label then counts 17 of 17.
    QTRY_COMPARE(answers.texts().size(), 1);
    QCOMPARE(answers.texts().first(),
             QStringLiteral("Vozidlo se zadaným VIN je již evidováno. RZ nebyla změněna. "
                            "Zkontrolujte zadaná data."));
    QCOMPARE(edtVIN->text(), QStringLiteral("WVWZZZ3CZEE012345"));
    QCOMPARE(control<QLabel>(&okno, "lblVIN")->text(), QStringLiteral("VIN (17/17):"));
    QCOMPARE(control<QComboBox>(&okno, "cbxZnacka")->currentText(), QStringLiteral("VOLKSWAGEN"));
    QCOMPARE(control<QComboBox>(&okno, "cbxModel")->currentText(), QStringLiteral("PASSAT"));
    QCOMPARE(control<QComboBox>(&okno, "cbxKategorie")->currentText(), QStringLiteral("M1"));
    QCOMPARE(okno.VozidloID(), 3);
    // The form stays open after it is filled, so the data can be checked.
    QVERIFY(okno.isVisible());

    // Storno asks first; "Ano" closes with result 2.
    QTest::mouseClick(control<QPushButton>(&okno, "btnStorno"), Qt::LeftButton);
    QTRY_VERIFY(!okno.isVisible());
    QCOMPARE(answers.texts().last(), QStringLiteral("Zrušit zadání vozidla?"));
    QCOMPARE(okno.MResult(), int(documents::FrmZadaniVozidla::Zruseno));
}

// Clicking "Obec" twice sorts by city ascending, then descending; "PSČ"
// next sorts by postcode ascending. The edit images need the right.
void DokladyOknaTest::customerListRightsAndSorting()
{
    // The cities and the postcodes sort in different orders (Aš, Brno, Zlín against 10000 Brno,
    // 35201 Aš, 76001 Zlín), so a sort by one column can be told apart from a sort by the other.
    zakaznik(QStringLiteral("RAZENI A"), QStringLiteral("Zlín"), QStringLiteral("76001"));
    zakaznik(QStringLiteral("RAZENI B"), QStringLiteral("Aš"), QStringLiteral("35201"));
    zakaznik(QStringLiteral("RAZENI C"), QStringLiteral("Brno"), QStringLiteral("10000"));

    // With the viewing right alone, the add, edit and delete buttons are hidden.
    context().uzivatel().Uroven = settings::pravo::kZobrazeniZakazniku;
    auto* bezPrav = new documents::FrmZakaznici(context());
    for (const char* jmeno : {"imgPridat", "imgUpravit", "imgSmazat"})
        QVERIFY2(control<QToolButton>(bezPrav, jmeno)->isHidden(), jmeno);
    bezPrav->show();
    QVERIFY(QTest::qWaitForWindowActive(bezPrav));
    auto* mrizka = control<QTableView>(bezPrav, "dbgZakaznici");
    testsupport::MessageAnswers answers;
    testsupport::ModalSteps robot;
    const QPoint bod = mrizka->visualRect(mrizka->model()->index(0, 0)).center();
    QTest::mouseClick(mrizka->viewport(), Qt::LeftButton, {}, bod);
    // Without the editing right, a click and a double click on the first row must not open any
    // modal editor.
    QTest::mouseDClick(mrizka->viewport(), Qt::LeftButton, {}, bod);
    QTest::qWait(50);
    QVERIFY(!QApplication::activeModalWidget());
    bezPrav->closeByButton();

    // With the editing right alone, the three buttons are shown.
    context().uzivatel().Uroven = settings::pravo::kUpravaZakazniku;
    auto* okno = new documents::FrmZakaznici(context());
    for (const char* jmeno : {"imgPridat", "imgUpravit", "imgSmazat"})
        QVERIFY2(!control<QToolButton>(okno, jmeno)->isHidden(), jmeno);
    okno->show();
    QVERIFY(QTest::qWaitForWindowActive(okno));
    documents::ZakazniciModel* model = okno->panel()->model();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QStringList nadpisy;
    for (int i = 0; i < model->columnCount(); ++i)
        nadpisy << model->headerData(i, Qt::Horizontal).toString();
    // The titles read from the model give the column order that the sort clicks below rely on.
    QCOMPARE(nadpisy, QStringLiteral("Název / Jméno|Adresa|Obec|PSČ|E-mail|IČO").split(u'|'));
    okno->panel()->hledani()->setText(QStringLiteral("razeni"));
    QTest::keyClick(okno->panel()->hledani(), Qt::Key_Return);
    QCOMPARE(control<QLabel>(okno, "lblPocet")->text(), QStringLiteral("Počet zobrazených záznamů: 3"));
    // A search that finds rows moves the focus to the grid.
    QCOMPARE(okno->focusWidget(), okno->panel()->mrizka());

    QHeaderView* titulky = okno->panel()->mrizka()->horizontalHeader();
    const auto klik = [titulky](int column) {
        QTest::mouseClick(titulky->viewport(), Qt::LeftButton, {},
                          QPoint(titulky->sectionViewportPosition(column) + 5, 5));
    };
    // Columns are found by their field names rather than by fixed positions.
    const int obec = model->sloupecPole(QStringLiteral("city"));
    klik(obec);
    QCOMPARE(sloupec(model, obec), QStringLiteral("Aš|Brno|Zlín").split(u'|'));
    klik(obec);
    QCOMPARE(sloupec(model, obec), QStringLiteral("Zlín|Brno|Aš").split(u'|'));
    const int psc = model->sloupecPole(QStringLiteral("postCode"));
    klik(psc);
    // A click on PSČ after Obec starts ascending again on the new column.
    QCOMPARE(sloupec(model, psc), QStringLiteral("10000|35201|76001").split(u'|'));

    // Enter in the grid closes the work window.
    QPointer<documents::FrmZakaznici> zavrene(okno);
    QTest::keyClick(okno->panel()->mrizka(), Qt::Key_Return);
    QTRY_VERIFY(!zavrene);
}

void DokladyOknaTest::customerListEditsAndRetires()
{
    const int id = zakaznik(QStringLiteral("UPRAVA S.R.O."), QStringLiteral("Brno"), QStringLiteral("60200"));
    auto* okno = new documents::FrmZakaznici(context());
    okno->show();
    QVERIFY(QTest::qWaitForWindowActive(okno));
    okno->panel()->hledani()->setText(QStringLiteral("UPRAVA"));
    QTest::keyClick(okno->panel()->hledani(), Qt::Key_Return);

    // Double click edits: a new postcode is a new version under a new id.
    testsupport::MessageAnswers answers;
    testsupport::ModalSteps robot;
    // The step retypes the postcode with a letter in it. The field drops the letter, which gives
    // 61200, and Return saves.
    robot.step([](QWidget* w) { return jeOkno(w, "frmZakaznik"); },
               [](QWidget* w) {
                   auto* psc = control<QLineEdit>(w, "edtPSC");
                   psc->clear();
                   QTest::keyClicks(psc, QStringLiteral("612a00"));
                   QTest::keyClick(psc, Qt::Key_Return);
               });
    QTableView* mrizka = okno->panel()->mrizka();
    const QPoint bod = mrizka->visualRect(mrizka->model()->index(0, 0)).center();
    QTest::mouseClick(mrizka->viewport(), Qt::LeftButton, {}, bod);
    QTest::mouseDClick(mrizka->viewport(), Qt::LeftButton, {}, bod);
    QTRY_VERIFY(robot.done());
    // Saving a changed postcode leaves the old row inactive instead of updating it in place.
    QTRY_COMPARE(hodnota(QStringLiteral("SELECT active_ FROM Customer WHERE id=%1").arg(id)), QStringLiteral("0"));
    // The new version carries the same name under another id; the text reads id|postCode|active_.
    const QString novy = hodnota(QStringLiteral("SELECT id, postCode, active_ FROM Customer WHERE lastName='UPRAVA S.R.O.'"
                                                " AND id<>%1")
                                     .arg(id));
    QVERIFY2(novy.endsWith(QStringLiteral("|61200|1")), qPrintable(novy));
    // The panel's current row follows the new id.
    QCOMPARE(okno->panel()->aktualni()->id, novy.section(u'|', 0, 0).toInt());

    // Delete asks "Odstranit" / "Ponechat" and retires the row.
    QTest::mouseClick(control<QToolButton>(okno, "imgSmazat"), Qt::LeftButton);
    QTRY_COMPARE(answers.texts().size(), 1);
    QCOMPARE(answers.texts().first(), QStringLiteral("Odstranit údaje zákazníka\nUPRAVA S.R.O., Brno ?"));
    // After the answer no active row with that name is left, and the panel lists nothing.
    QCOMPARE(hodnota(QStringLiteral("SELECT COUNT(*) FROM Customer WHERE lastName='UPRAVA S.R.O.' AND active_=1")),
             QStringLiteral("0"));
    QCOMPARE(okno->panel()->pocet(), 0);
    okno->closeByButton();
}

void DokladyOknaTest::editorVersionsAndChecksTheIco()
{
    const int id = zakaznik(QStringLiteral("EDITOR"), QStringLiteral("Brno"), QStringLiteral("60200"));
    {
        // With an existing id the editor loads that customer; the block destroys it before the
        // second editor opens.
        documents::FrmZakaznik editor(context(), id);
        QCOMPARE(editor.windowTitle(), QStringLiteral("Editace zákazníka"));
        editor.show();
        control<QLineEdit>(&editor, "edtEmail")->setText(QStringLiteral("nova@posta.cz"));
        // A changed e-mail is saved in place: the id stays the same and the row stays active,
        // unlike the postcode change in customerListEditsAndRetires.
        QTest::mouseClick(control<QPushButton>(&editor, "btnUlozit"), Qt::LeftButton);
        QCOMPARE(editor.MResult(), int(documents::FrmZakaznik::Ulozeno));
        QCOMPARE(editor.CustomerID(), id);
        QCOMPARE(hodnota(QStringLiteral("SELECT email, active_ FROM Customer WHERE id=%1").arg(id)),
                 QStringLiteral("nova@posta.cz|1"));
    }
    documents::FrmZakaznik editor(context(), id);
    testsupport::MessageAnswers answers;
    testsupport::ModalSteps robot;
    editor.show();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    auto* edtICO = control<QLineEdit>(&editor, "edtICO");
    edtICO->setFocus();
    // The x is dropped and the eight digits 26168686 are kept, which then fail the IČO check.
    QTest::keyClicks(edtICO, QStringLiteral("2616x8686"));
    QCOMPARE(edtICO->text(), QStringLiteral("26168686"));
    control<QLineEdit>(&editor, "edtNazev")->setFocus();
    // Return in Název tries to save. The bad IČO brings its message, the focus goes back to the
    // IČO field, and nothing is written.
    QTest::keyClick(control<QLineEdit>(&editor, "edtNazev"), Qt::Key_Return);
    QTRY_COMPARE(answers.texts(), QStringList{QStringLiteral("Chybné IČO, opravte.")});
    QTRY_COMPARE(editor.focusWidget(), edtICO);
    QVERIFY(editor.isVisible());
    // The row still has an empty IČO and stays active.
    QCOMPARE(hodnota(QStringLiteral("SELECT active_, ico FROM Customer WHERE id=%1").arg(id)), QStringLiteral("1|"));
    QTest::keyClick(&editor, Qt::Key_Escape);
    QCOMPARE(editor.MResult(), int(documents::FrmZakaznik::Zruseno));

    // With id 0 the editor is for a new customer, as its title shows.
    documents::FrmZakaznik novy(context(), 0);
    QCOMPARE(novy.windowTitle(), QStringLiteral("Nový zákazník"));
}

// The invoicing's chooser: its heading, the customers with waiting account
// documents of the supplier, Vybrat only with rows, Enter in the grid chooses.
void DokladyOknaTest::chooserForInvoicing()
{
    const int ceka = zakaznik(QStringLiteral("CEKA NA FAKTURU"), QStringLiteral("Brno"), QStringLiteral("60200"));
    // A document of supplier 1 for the new customer, with platba 1, not invoiced and not
    // cancelled, so this customer waits for invoicing.
    provest(QStringLiteral("INSERT INTO UctenkyDoklad (id, dodavatel, customer, platba, fakturovano, storno)"
                           " VALUES (9001, 1, %1, 1, 0, 0)")
                .arg(ceka));

    documents::FrmVyberZakaznika okno(context());
    QCOMPARE(okno.windowTitle(), QStringLiteral("Výběr zákazníka"));
    okno.setNadpis(QStringLiteral("Výběr zákazníka pro fakturaci"));
    // The heading and supplier are set before show, so the first listing already holds only the
    // customers who wait for supplier 1.
    okno.setProFakturaciDodavatele(1);
    okno.show();
    QCOMPARE(control<QLabel>(&okno, "lblNadpis")->text(), QStringLiteral("Výběr zákazníka pro fakturaci"));
    QTRY_COMPARE(okno.focusWidget(), okno.panel()->hledani());
    // At least one row, because the inserted customer waits; other demo customers may wait as
    // well.
    QVERIFY(okno.panel()->pocet() >= 1);
    QTest::keyClicks(okno.panel()->hledani(), QStringLiteral("ceka na"));
    QTest::keyClick(okno.panel()->hledani(), Qt::Key_Return);
    // The search narrows the list to the inserted customer alone.
    QCOMPARE(okno.panel()->pocet(), 1);
    QVERIFY(control<QPushButton>(&okno, "btnVybrat")->isEnabled());
    QTest::keyClick(okno.panel()->mrizka(), Qt::Key_Return);
    QCOMPARE(okno.MResult(), int(documents::FrmVyberZakaznika::Vybrano));
    QCOMPARE(okno.ZakaznikID(), ceka);

    // The emission station once its demo account documents are invoiced: nobody waits.
    provest(QStringLiteral("UPDATE UctenkyDoklad SET fakturovano=1 WHERE dodavatel=2 AND platba=1"));
    documents::FrmVyberZakaznika druhy(context());
    druhy.setProFakturaciDodavatele(2);
    druhy.show();
    // The count is awaited because the listing may fill after show.
    QTRY_COMPARE(druhy.panel()->pocet(), 0);
    QVERIFY(!control<QPushButton>(&druhy, "btnVybrat")->isEnabled());
    // Escape in the search field closes the window with Zavreno.
    QTest::keyClick(druhy.panel()->hledani(), Qt::Key_Escape);
    QCOMPARE(druhy.MResult(), int(documents::FrmVyberZakaznika::Zavreno));
}

void DokladyOknaTest::aresFillsTheEditor()
{
    testsupport::LocalHttpServer server;
    // The served JSON answers the lookup of 26168685. The path for 00000060 is used below for the
    // lookup that gets cancelled.
    QFile json(QStringLiteral(ORVIX_DOCUMENTS_FIXTURES "/ares-26168685.json"));
    QVERIFY(json.open(QIODevice::ReadOnly));
    server.serve(QStringLiteral("/ares/26168685"), {200, "application/json", json.readAll()});
    server.serve(QStringLiteral("/ares/00000060"), {200, "application/json", {}, 0, true});
    // The register URL ends in /ares/, and the two served paths are that prefix followed by an
    // IČO.
    context().dataModul().nastaveni().AresUrl = server.url(QStringLiteral("/ares/"));

    documents::FrmZakaznik editor(context(), 0);
    testsupport::MessageAnswers answers;
    testsupport::ModalSteps robot;
    editor.show();
    // The e-mail is set before the lookup so the check below can show that the fill keeps it.
    control<QLineEdit>(&editor, "edtEmail")->setText(QStringLiteral("fakturace@pre.cz"));
    control<QLineEdit>(&editor, "edtICO")->setText(QStringLiteral("26168685"));
    QTest::mouseClick(control<QPushButton>(&editor, "btnAres"), Qt::LeftButton);
    // aresBezi is true while a lookup runs. The test waits for it to clear and then for the city,
    // since the reply arrives later.
    QTRY_VERIFY(!editor.aresBezi());
    QTRY_COMPARE(control<QLineEdit>(&editor, "edtObec")->text(), QStringLiteral("Praha-Chodov"));
    QCOMPARE(control<QLineEdit>(&editor, "edtNazev")->text(), QString::fromUtf8("Pražská energetická & servisní a.s."));
    QCOMPARE(control<QLineEdit>(&editor, "edtAdresa")->text(), QString::fromUtf8("Türkova 2319/5b"));
    QCOMPARE(control<QLineEdit>(&editor, "edtPSC")->text(), QStringLiteral("14900"));
    QCOMPARE(control<QLineEdit>(&editor, "edtDIC")->text(), QStringLiteral("CZ26168685"));
    QCOMPARE(control<QLineEdit>(&editor, "edtEmail")->text(), QStringLiteral("fakturace@pre.cz"));
    QVERIFY(answers.texts().isEmpty());
    QVERIFY(control<QPushButton>(&editor, "btnUlozit")->isEnabled());

    // An IČO the register does not know: the notice, and the fields stay.
    control<QLineEdit>(&editor, "edtICO")->setText(QStringLiteral("00000019"));
    QTest::mouseClick(control<QPushButton>(&editor, "btnAres"), Qt::LeftButton);
    QTRY_COMPARE(answers.texts().size(), 1);
    QCOMPARE(answers.texts().first(),
             QStringLiteral("Provoz původního informační systému ARES byl ukončen.\n"
                            "O spuštění nové verze budete informováni."));
    QCOMPARE(control<QLineEdit>(&editor, "edtObec")->text(), QStringLiteral("Praha-Chodov"));

    // A register that does not answer: the wait is cancelled, the window works on.
    control<QLineEdit>(&editor, "edtICO")->setText(QStringLiteral("60"));
    QTest::mouseClick(control<QPushButton>(&editor, "btnAres"), Qt::LeftButton);
    // Right after the click the lookup is still running: Uložit is disabled and a Zrušit button is
    // visible.
    QVERIFY(editor.aresBezi());
    QVERIFY(!control<QPushButton>(&editor, "btnUlozit")->isEnabled());
    auto* zrusit = editor.findChild<QPushButton*>(QStringLiteral("btnZrusit"));
    QVERIFY(zrusit && zrusit->isVisible());
    QTest::mouseClick(zrusit, Qt::LeftButton);
    // Cancelling ends the lookup at once, Uložit comes back, and no new message appears, so the
    // count stays at one.
    QVERIFY(!editor.aresBezi());
    QTRY_VERIFY(control<QPushButton>(&editor, "btnUlozit")->isEnabled());
    QCOMPARE(answers.texts().size(), 1);
}

// QTEST_MAIN creates the QApplication and runs the slots; the moc include supplies the Q_OBJECT
// code for a class defined in a .cpp file.
QTEST_MAIN(DokladyOknaTest)
#include "DokladyOknaTest.moc"
