/*
 * Qt Test suite that drives the closing filter window and the technician performance window on one
 * demo window station. initTestCase builds the station once. init resets the station for each
 * test, clears its records, makes a fresh document writer, empties the shared filter and signs in
 * user 11 with all three closing rights for supplier 1. Each test writes documents through doc,
 * opens a window bound to m_filtr, drives its controls by object name and compares grid columns,
 * filter fields and collected message texts.
 */
#include "support/ReceiptsRecords.h"
#include "support/widgets/Controls.h"
#include "support/widgets/MessageAnswers.h"
#include "support/widgets/WindowTestStation.h"

#include "statistics/FrmUzaverkaFiltr.h"
#include "statistics/FrmVykonTechniku.h"
#include "statistics/KontrolaObdobi.h"
#include "statistics/RadkyMrizky.h"
#include "statistics/UzaverkaFiltr.h"
#include "statistics/VykonyTechniku.h"

#include "common/Formats.h"
#include "settings/Prava.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

namespace P = settings::pravo;
using Platba = db::schema::UctenkyDoklad::Platba;
using testsupport::records::Doc;
using testsupport::records::Item;

using testsupport::control;

// One column of a grid, in the order shown.
QStringList sloupec(QTableView* grid, int column)
{
    // Reads the display text of every row in one column straight from the model, in model order.
    QStringList texty;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        texty << grid->model()->index(row, column).data().toString();
    return texty;
}

QStringList serazene(QStringList texty)
{
    texty.sort();
    return texty;
}

void dvojklik(QTableView* grid, int row)
{
    // Emits the signal itself with an index in column 0 instead of simulating a mouse
    // double-click.
    emit grid->doubleClicked(grid->model()->index(row, 0));
}

} // namespace

class StatistikaOknaTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void closingMergesCashAndCardAndDropsAStaleSort();
    void dailyViewSwitchesToTheDayClicked();
    void withoutThePeriodRightOnlyTodayCounts();
    void operatorListWithoutTheRight();
    void technicianWindowPairsAndWarns();

private:
    testsupport::TestContext& context() { return m_stanice->context(); }
    int doc(const Doc& d) { return m_zapis->write(d); }
    void obdobi(QWidget* okno, const QDate& od, const QDate& do_);

    std::unique_ptr<testsupport::WindowTestStation> m_stanice;
    std::unique_ptr<testsupport::records::DocumentWriter> m_zapis;
    statistics::UzaverkaFiltr m_filtr;
};

void StatistikaOknaTest::initTestCase()
{
    stationdb::CreateOptions options;
    options.demo = true;
    m_stanice = std::make_unique<testsupport::WindowTestStation>(options);
}

void StatistikaOknaTest::init()
{
    m_stanice->setUp();
    testsupport::records::clear(context().firebird().connection(0));
    m_zapis = std::make_unique<testsupport::records::DocumentWriter>(context().firebird().connection(0));
    // Resetting the filter keeps the previous test's dates, sort and boxes out of the next window,
    // which writes back into m_filtr.
    m_filtr = {};
    context().uzivatel()
        = {11, QStringLiteral("Dvořák Petr"), P::kUzaverka | P::kJineObdobi | P::kJinyUzivatelUzaverky, true};
    context().dataModul().nastaveni().Dodavatel = 1;
}

void StatistikaOknaTest::cleanup()
{
    // The writer was built on the station's connection 0, so it is released before the station
    // tears down.
    m_zapis.reset();
    m_stanice->tearDown();
}

void StatistikaOknaTest::obdobi(QWidget* okno, const QDate& od, const QDate& do_)
{
    // The end date is set before the start date, so the start is the last change the window reacts
    // to.
    control<QDateEdit>(okno, "dtpDo")->setDate(do_);
    control<QDateEdit>(okno, "dtpOd")->setDate(od);
}

void StatistikaOknaTest::closingMergesCashAndCardAndDropsAStaleSort()
{
    doc({});
    doc({.platba = Platba::Kartou});
    doc({.platba = Platba::Faktura});
    statistics::FrmUzaverkaFiltr okno(context(), m_filtr);
    // -1 marks the detailed view, and the daily view turns it into -2; these are the same values
    // the two reports are loaded with.
    QCOMPARE(okno.tiskoveZadani()->dokladId, -1);
    obdobi(&okno, QDate(2026, 3, 1), QDate(2026, 3, 31));
    QCOMPARE(m_filtr.DatumOd, QDate(2026, 3, 1));
    auto* grid = control<QTableView>(&okno, "grdUzaverka");
    QCOMPARE(grid->model()->rowCount(), 3);
    // The not-invoiced row is light blue.
    const int faktura = sloupec(grid, 6).indexOf(QStringLiteral("Faktura"));
    QCOMPARE(grid->model()->index(faktura, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0xC1, 0xED, 0xFF));

    // A sort by the payment column, chosen before cash and card are merged.
    grid->horizontalHeader()->sectionClicked(6);
    QCOMPARE(okno.triditDle(), QStringLiteral("ud.platba"));
    QCOMPARE(m_filtr.TriditDle, QStringLiteral("ud.platba"));
    // MessageAnswers collects the texts of the message boxes shown while it lives; ticking the
    // merge box must show none.
    testsupport::MessageAnswers odpovedi;
    control<QCheckBox>(&okno, "cbxHotKarta")->click();
    QVERIFY2(odpovedi.texts().isEmpty(), qPrintable(odpovedi.texts().join(u'\n')));
    QVERIFY(!control<QCheckBox>(&okno, "cbxHotove")->isChecked());
    QVERIFY(!control<QCheckBox>(&okno, "cbxKartou")->isChecked());
    QCOMPARE(okno.triditDle(), QString());
    QCOMPARE(serazene(sloupec(grid, 6)), QStringList({"Faktura", "Hotovost"}));
    // Column 2 holds the counts: the merged cash and card row counts 2, the invoiced row 1.
    QCOMPARE(serazene(sloupec(grid, 2)), QStringList({"1", "2"}));
    QCOMPARE(sloupec(control<QTableView>(&okno, "grdSoucet"), 0).filter(QStringLiteral("včetně")),
             QStringList({"Hotově včetně platby kartou", "Fakturace včetně nevystavených faktur"}));

    // Ticking a kind of its own takes the merge back.
    control<QCheckBox>(&okno, "cbxKartou")->click();
    // Ticking card on its own unticks the merge, and the card row comes back under its own text.
    QVERIFY(!control<QCheckBox>(&okno, "cbxHotKarta")->isChecked());
    QCOMPARE(serazene(sloupec(grid, 6)), QStringList({"Faktura", "Kartou"}));
}

void StatistikaOknaTest::dailyViewSwitchesToTheDayClicked()
{
    doc({.datum = QDate(2026, 3, 2)});
    // Three items of 1210,00 in all, so the daily total row reads 3630,00 Kč.
    doc({.datum = QDate(2026, 3, 5), .items = {Item{}, Item{.popis = 9}}});
    statistics::FrmUzaverkaFiltr okno(context(), m_filtr);
    obdobi(&okno, QDate(2026, 3, 1), QDate(2026, 3, 31));
    auto* tlacitko = control<QPushButton>(&okno, "btnDenniPrehled");
    tlacitko->click();
    QVERIFY(okno.denniPrehled());
    QCOMPARE(okno.tiskoveZadani()->dokladId, -2);
    QCOMPARE(tlacitko->text(), QStringLiteral("Podrobný přehled"));
    auto* prehled = control<QTableView>(&okno, "grdPrehled");
    QCOMPARE(sloupec(prehled, 0), QStringList({"2.3.2026", "5.3.2026", "CELKEM"}));
    QCOMPARE(sloupec(prehled, 6).last(), QStringLiteral("3630,00 Kč"));

    dvojklik(prehled, 2); // CELKEM: nothing happens
    QVERIFY(okno.denniPrehled());
    // Double-clicking a day row narrows the filter to that day and switches back to the detailed
    // view, where that day's two different items make two rows.
    dvojklik(prehled, 1);
    QVERIFY(!okno.denniPrehled());
    QCOMPARE(tlacitko->text(), QStringLiteral("Denní přehled"));
    QCOMPARE(m_filtr.DatumOd, QDate(2026, 3, 5));
    QCOMPARE(m_filtr.DatumDo, QDate(2026, 3, 5));
    QCOMPARE(control<QTableView>(&okno, "grdUzaverka")->model()->rowCount(), 2);
}

void StatistikaOknaTest::withoutThePeriodRightOnlyTodayCounts()
{
    const QDate dnes = QDate::currentDate();
    // An item of today on a document of yesterday: the daily view shows yesterday.
    doc({.datum = dnes.addDays(-1), .items = {Item{.datum = dnes}}, .operatorId = 11});
    context().uzivatel().Uroven = P::kUzaverka; // and only the own documents
    statistics::FrmUzaverkaFiltr okno(context(), m_filtr);
    {
        testsupport::MessageAnswers odpovedi;
        control<QDateEdit>(&okno, "dtpOd")->setDate(dnes.addDays(-3));
        // Without kJineObdobi, moving the start date away from today shows kJenDnes, and the date
        // goes back to today.
        QCOMPARE(odpovedi.texts(), QStringList({statistics::KontrolaObdobi::kJenDnes}));
    }
    QCOMPARE(control<QDateEdit>(&okno, "dtpOd")->date(), dnes);
    control<QPushButton>(&okno, "btnDenniPrehled")->click();
    auto* prehled = control<QTableView>(&okno, "grdPrehled");
    // The daily view groups by the document's date, so yesterday is listed even though the filter
    // starts today.
    QCOMPARE(sloupec(prehled, 0).first(), common::formatDate(dnes.addDays(-1)));

    testsupport::MessageAnswers odpovedi;
    dvojklik(prehled, 0);
    // Double-clicking yesterday repeats the warning and keeps the start on today, but still leaves
    // the daily view.
    QCOMPARE(odpovedi.texts(), QStringList({statistics::KontrolaObdobi::kJenDnes}));
    QCOMPARE(m_filtr.DatumOd, dnes);
    QVERIFY(!okno.denniPrehled());
}

void StatistikaOknaTest::operatorListWithoutTheRight()
{
    context().uzivatel() = {12, QStringLiteral("svoboda"), P::kUzaverka, true}; // not linked to the supplier
    doc({.datum = QDate::currentDate()});
    doc({.datum = QDate::currentDate(), .operatorId = 12});
    statistics::FrmUzaverkaFiltr okno(context(), m_filtr);
    auto* cmb = control<QComboBox>(&okno, "cmbOperator");
    // Without kJinyUzivatelUzaverky the combo holds only the signed-in user, found by id 12 and
    // shown with the name from the database, and it is disabled; the filter and the grid follow
    // that operator.
    QCOMPARE(cmb->count(), 1);
    QCOMPARE(cmb->currentText().trimmed(), QStringLiteral("Svoboda Tomáš"));
    QVERIFY(!cmb->isEnabled());
    QCOMPARE(m_filtr.OperatorID, 12);
    QCOMPARE(control<QTableView>(&okno, "grdUzaverka")->model()->rowCount(), 1);
}

void StatistikaOknaTest::technicianWindowPairsAndWarns()
{
    const QDate dnes = QDate::currentDate();
    doc({.datum = dnes, .rz = QStringLiteral("1BA2345")});
    testsupport::records::insert(context().firebird().connection(0),
                                 testsupport::records::Job{1, QStringLiteral("3712-1"), QStringLiteral("1BA2345"), 12,
                                                           4, false, QDateTime(dnes, QTime(8, 0))});
    {
        statistics::FrmVykonTechniku okno(context());
        // The one document's 1210,00 goes with the job of the same registration, which belongs to
        // technician 12.
        QCOMPARE(okno.celkem(), QStringLiteral("1210.00 Kč"));
        auto* grid = control<QTableView>(&okno, "grdVykony");
        QCOMPARE(sloupec(grid, 0), QStringList({"Svoboda Tomáš"}));
        // After the window opens, the job's ukonID reads 1, so the pairing is stored in Jobs.
        QCOMPARE(m_stanice->row(QStringLiteral("SELECT ukonID FROM Jobs")), QStringLiteral("1"));
        control<QComboBox>(&okno, "cmbTechnik")->setCurrentIndex(1); // the mechanic
        QCOMPARE(grid->model()->rowCount(), 0);
        QCOMPARE(okno.celkem(), QString());
    }

    doc({.datum = dnes, .rz = QStringLiteral("2BB6789")});
    testsupport::MessageAnswers odpovedi;
    statistics::FrmVykonTechniku okno(context());
    // A second document of the day with no job makes the window warn on opening with
    // textNesouhlasu(2, 1), and the total reads 0 Kč.
    QCOMPARE(odpovedi.texts(), QStringList({statistics::VykonyTechniku::textNesouhlasu(2, 1)}));
    QCOMPARE(okno.celkem(), QStringLiteral("0 Kč"));
}

// QTEST_MAIN creates the application and runs the private slots, with init and cleanup around each
// test.
QTEST_MAIN(StatistikaOknaTest)
#include "StatistikaOknaTest.moc"
