/*
 * Drives the issued-documents register window and its dialogs against a demo Firebird station, and
 * checks both what lands in the database and what the operator is shown. Before each test, init
 * resets the station and gives user 10 the rights to other periods and to invoicing. Each test
 * seeds documents through insertDocument and invoiceItems, then opens the register through
 * registr, which covers kDen alone. It then drives buttons, grid clicks, context menus and modal
 * dialogs. ModalSteps handles the next modal dialog of a given type, and MessageAnswers collects
 * the message box texts shown while it lives. Expectations are read back as database rows with
 * columns joined by '|', or as those texts.
 */
#include "support/TestDocuments.h"
#include "support/widgets/Controls.h"
#include "support/widgets/MessageAnswers.h"
#include "support/widgets/ModalSteps.h"
#include "support/widgets/WindowTestStation.h"

#include "documents/DokladyModel.h"
#include "documents/FrmProvedeneUkony.h"
#include "documents/FrmUhradaFaktury.h"
#include "documents/FrmVydaneDoklady.h"
#include "documents/FrmZmenaPlatby.h"

#include "db/Firebird.h"
#include "printing/ArchivTisku.h"
#include "settings/DataModul.h"
#include "settings/Prava.h"
#include "settings/Uzivatel.h"

#include <QAbstractItemModelTester>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {

// The one day every register opened through registr covers. Documents seeded without a date are
// listed there, while P9/26, dated a day later, is left out.
const QDate kDen(2026, 3, 14);

using testsupport::control;

// The rows of a CSV file as Python's csv module reads them.
QJsonArray radkyCsv(const QString& soubor)
{
    // Runs python3 with the script passed through -c and the file as sys.argv[1]. utf-8-sig skips
    // the byte order mark the export writes, and ';' is the field delimiter.
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv, json, sys\n"
                                 "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                                 "    print(json.dumps(list(csv.reader(f, delimiter=';'))))\n"),
                  soubor});
    // Waits up to 30 s. If python3 fails or is missing, stdout is empty and the parsed array has
    // no rows, so the size checks fail instead of crashing.
    python.waitForFinished(30000);
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

// Picks the file in the next save dialog.
void ulozitJako(testsupport::ModalSteps& robot, const QString& soubor)
{
    // The handler runs on the next QFileDialog the export opens, so it must be registered before
    // the action is triggered.
    robot.onNext<QFileDialog>([soubor](QFileDialog* d) {
        // The dialog keeps the typed name while its name field has the focus.
        if (QWidget* w = d->focusWidget())
            w->clearFocus();
        d->selectFile(soubor);
        // accept is called by name through the meta-object, as it would be from a slot connection.
        QMetaObject::invokeMethod(d, "accept");
    });
}

// Document numbers of the model rows in display order, so comparisons show both the filtering and
// the sorting.
QStringList cisla(const documents::FrmVydaneDoklady& okno)
{
    QStringList texty;
    for (int row = 0; row < okno.model()->rowCount(); ++row)
        texty << okno.model()->radek(row)->doklad;
    return texty;
}

// Stands in for the desktop's PDF viewer.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // While this object lives, QDesktopServices::openUrl hands every file URL to open instead of
    // launching a viewer. The destructor unregisters it so no later test routes to a deleted
    // object.
    UrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    // Every URL received, in order; the archive test expects exactly one.
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls << url; }
};

} // namespace

// QTest calls initTestCase once, then wraps each test slot in init and cleanup. The _data slot
// feeds rows to the test of the same name.
class VydaneDokladyTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void titleFollowsTheFilter_data();
    void titleFollowsTheFilter();
    void listFiltersSortsAndTotals();
    void searchFindsTheTextLiterally();
    void cancellingAnInvoiceGivesTheItemsBack();
    void cancellingRestoresAPartlyInvoicedBasis();
    void failedCancellationChangesNothing();
    void cancellingAReceiptKeepsItsItems();
    void partialPaymentsOfAnInvoice();
    void periodNeedsTheRight();
    void operationsWindow();
    void paymentKindFromTheRegister();
    void exportsFromTheContextMenu();
    void contextMenuOpensTheNewestArchivedPdf();

private:
    // The station's context supplies the user, the settings and the Firebird connection used by
    // every helper below.
    testsupport::TestContext& context() { return m_stanice->context(); }
    db::Connection& spojeni() { return context().firebird().connection(); }
    // Returns a single result row as text. Expectations show its columns joined by '|' and
    // decimals with a comma, as in "800,00".
    QString hodnota(const QString& sql) { return m_stanice->row(sql); }
    // Inserts a document described by the spec and returns its id, for later SQL checks.
    int doklad(testsupport::DocumentSpec doc) { return testsupport::insertDocument(spojeni(), doc); }
    // Inserts an active customer with a fixed address and IČO, and returns its new id.
    int zakaznik(const QString& nazev);
    // The customer's basis P5/26 of 1000 Kč, invoiced whole as F1/26.
    void fakturaZPodkladu(int customer);
    // A register window limited to kDen, built from the current settings, so the filter must be
    // set before calling it.
    std::unique_ptr<documents::FrmVydaneDoklady> registr();
    // Selects the row of the document and presses "Storno dokladu", answering the question.
    QStringList stornovat(documents::FrmVydaneDoklady& okno, const QString& cislo);

    // Created once in initTestCase; setUp and tearDown reuse it for every test.
    std::unique_ptr<testsupport::WindowTestStation> m_stanice;
    // Grows across tests, so each customer gets a fresh id: 700, 701 and so on.
    int m_dalsiZakaznik = 700;
};

void VydaneDokladyTest::initTestCase()
{
    stationdb::CreateOptions options;
    options.demo = true;
    // The demo option is passed to the station as it is built; every test shares this one station.
    m_stanice = std::make_unique<testsupport::WindowTestStation>(options);
}

void VydaneDokladyTest::init()
{
    // Runs before the user and settings below are written, so those values apply to every test.
    m_stanice->setUp();
    // Documents seeded without operatorId can be cancelled by this user. Those seeded with
    // operatorId 0 are refused as another user's.
    context().uzivatel().ID = 10;
    // Both rights are combined bitwise; periodNeedsTheRight drops them to 0 to test the refusal.
    context().uzivatel().Uroven = settings::pravo::kJineObdobi | settings::pravo::kFakturace;
    // Only documents of supplier 1 are listed, which is why X1/26, seeded with supplier 2, never
    // appears.
    context().dataModul().nastaveni().Dodavatel = 1;
}

void VydaneDokladyTest::cleanup()
{
    m_stanice->tearDown();
}

int VydaneDokladyTest::zakaznik(const QString& nazev)
{
    // Post-increment: the first call returns 700 and leaves 701 for the next.
    const int id = m_dalsiZakaznik++;
    QString sql = QStringLiteral("INSERT INTO Customer (id, firstName, lastName, street, city, postCode, ico, active_)"
                                 " VALUES (%1, '', '%2', 'Ulice 1', 'BRNO', '60200', '12345678', 1)");
    // Doubles each apostrophe on a copy of the name, so a name like X'Y stays one SQL literal.
    m_stanice->execute(sql.arg(id).arg(QString(nazev).replace(u'\'', QStringLiteral("''"))));
    return id;
}

void VydaneDokladyTest::fakturaZPodkladu(int customer)
{
    // Payment 1 makes this a basis waiting for its invoice, with one item of 1000,00.
    const int podklad = doklad({.customer = customer,
                                .payment = 1,
                                .number = QStringLiteral("P5/26"),
                                .items = {{.price = QStringLiteral("1000,00")}}});
    // Invoices every item of the basis, so the invoice totals 1000,00 and the basis itself is no
    // longer listed.
    testsupport::invoiceItems(spojeni(), {.customer = customer, .number = QStringLiteral("F1/26")},
                              testsupport::itemIds(spojeni(), podklad));
}

std::unique_ptr<documents::FrmVydaneDoklady> VydaneDokladyTest::registr()
{
    auto okno = std::make_unique<documents::FrmVydaneDoklady>(context());
    // Narrows both ends of the period to kDen, so documents on other days drop out.
    okno->nastavitObdobi(kDen, kDen);
    return okno;
}

QStringList VydaneDokladyTest::stornovat(documents::FrmVydaneDoklady& okno, const QString& cislo)
{
    // indexOf gives -1 for an absent number. The returned text then names it, so the caller's
    // QCOMPARE fails showing which number was missing.
    const int row = int(cisla(okno).indexOf(cislo));
    if (row < 0)
        return {QStringLiteral("not listed: ") + cislo};
    // The Storno button acts on the selected row, so the row must be chosen first.
    okno.mrizka()->selectRow(row);
    // Answers the confirmation with 1. texts() returns every message shown while answers lives, so
    // a following error adds a second entry.
    testsupport::MessageAnswers answers{1};
    okno.btnStornoClick();
    return answers.texts();
}

void VydaneDokladyTest::titleFollowsTheFilter_data()
{
    QTest::addColumn<bool>("hotovost");
    QTest::addColumn<bool>("faktura");
    QTest::addColumn<bool>("karta");
    QTest::addColumn<bool>("neuhrazene");
    QTest::addColumn<bool>("stornovane");
    QTest::addColumn<QString>("titulek");

    const QString s = QStringLiteral("Seznam vydaných dokladů");
    // With no payment kind chosen the title ends in empty brackets.
    QTest::newRow("0") << false << false << false << false << true << s + QStringLiteral(" []");
    QTest::newRow("0 hidden") << false << false << false << false << false << s + QStringLiteral(" [skrýt stornované]");
    // Cash, invoice and card together, with unpaid off, add no bracket at all.
    QTest::newRow("7") << true << true << true << false << true << s;
    QTest::newRow("7 hidden") << true << true << true << false << false << s + QStringLiteral(" [skrýt stornované]");
    // Invoices with the unpaid flag name only "neuhrazené faktury".
    QTest::newRow("10") << false << true << false << true << true << s + QStringLiteral(" [neuhrazené faktury]");
    QTest::newRow("10 hidden") << false << true << false << true << false
                               << s + QStringLiteral(" [neuhrazené faktury, skrýt stornované]");
    // With all four on, the bracket names cash, card and unpaid invoices but leaves out the plain
    // invoice kind.
    QTest::newRow("15") << true << true << true << true << true
                        << s + QStringLiteral(" [hotovost, karta, neuhrazené faktury]");
    QTest::newRow("15 hidden") << true << true << true << true << false
                               << s + QStringLiteral(" [hotovost, karta, neuhrazené faktury, skrýt stornované]");
}

// The title names the filter; with no payment kind nothing is listed.
void VydaneDokladyTest::titleFollowsTheFilter()
{
    QFETCH(bool, hotovost);
    QFETCH(bool, faktura);
    QFETCH(bool, karta);
    QFETCH(bool, neuhrazene);
    QFETCH(bool, stornovane);
    QFETCH(QString, titulek);
    doklad({.number = QStringLiteral("P1/26")});
    settings::ZobrazeniVydaneDoklady& filtr = context().dataModul().nastaveni().Zobrazeni.VydaneDoklady;
    // The aggregate takes cash, card, invoice and unpaid in that order, which differs from the
    // order of the data columns.
    filtr.Platba = {hotovost, karta, faktura, neuhrazene};
    filtr.Stornovane = stornovane;

    const auto okno = registr();
    QCOMPARE(control<QLabel>(okno.get(), "lblNadpis")->text(), titulek);
    // P1/26 has the default payment and is listed exactly when cash is on, so the default counts
    // as cash.
    QCOMPARE(okno->model()->rowCount(), hotovost ? 1 : 0);
    // Storno is enabled only when the list has a row to act on.
    QCOMPARE(control<QPushButton>(okno.get(), "btnStorno")->isEnabled(), hotovost);
}

// Every kind of document once; the filter codes pick them, the total
// leaves the cancelled out, the date column sorts by number.
void VydaneDokladyTest::listFiltersSortsAndTotals()
{
    const int firma = zakaznik(QStringLiteral("FIRMA A.S."));
    // Cash receipt of 100.
    doklad({.number = QStringLiteral("P3/26"), .items = {{.price = QStringLiteral("100,00")}}});
    // Payment 2, a card receipt of 200.
    doklad({.payment = 2, .number = QStringLiteral("P1/26"), .items = {{.price = QStringLiteral("200,00")}}});
    // A basis of 400 for the company, not yet invoiced.
    doklad({.customer = firma,
            .payment = 1,
            .number = QStringLiteral("P2/26"),
            .items = {{.price = QStringLiteral("400,00")}}});
    // Cancelled, so it is listed but its 800 is not counted.
    doklad({.cancelled = true, .number = QStringLiteral("P4/26"), .items = {{.price = QStringLiteral("800,00")}}});
    // Adds the basis P5/26 and its invoice F1/26 of 1000. The fully invoiced basis is not listed.
    fakturaZPodkladu(firma);
    doklad({.supplier = 2, .number = QStringLiteral("X1/26")});
    doklad({.number = QStringLiteral("P9/26"), .date = kDen.addDays(1)});

    auto okno = registr();
    // Checks the model's consistency through every change below, reporting through QtTest
    // failures.
    QAbstractItemModelTester tester(okno->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Rows start in number order. P5/26, X1/26 and P9/26 are absent for the reasons noted at their
    // seeding.
    QCOMPARE(cisla(*okno), QStringList({"F1/26", "P1/26", "P2/26", "P3/26", "P4/26"}));
    // 100 + 200 + 400 + 1000 = 1700. P4/26's 800 is left out as cancelled.
    QCOMPARE(okno->celkemText(), QStringLiteral("1700,00 Kč"));
    // The basis waiting for its invoice is light blue, the cancelled light red.
    QCOMPARE(okno->model()->index(2, 0).data(Qt::BackgroundRole).value<QColor>(), documents::DokladyModel::kPodklad);
    // Row 4 is the cancelled P4/26.
    QCOMPARE(okno->model()->index(4, 0).data(Qt::BackgroundRole).value<QColor>(), documents::DokladyModel::kStorno);
    QVERIFY(control<QPushButton>(okno.get(), "btnFaktura")->isEnabled());

    // Every row falls on kDen, so the first click on the date column keeps number order and F1/26
    // stays first.
    okno->dbgDokladyTitleClick(0);
    QCOMPARE(cisla(*okno).first(), QStringLiteral("F1/26"));
    // The second click on the same column reverses the order.
    okno->dbgDokladyTitleClick(0);
    QCOMPARE(cisla(*okno), QStringList({"P4/26", "P3/26", "P2/26", "P1/26", "F1/26"}));

    settings::ZobrazeniVydaneDoklady& filtr = context().dataModul().nastaveni().Zobrazeni.VydaneDoklady;
    // Invoice and unpaid both on.
    filtr.Platba = {false, false, true, true}; // unpaid invoices only
    // Settings changes reach an open window only through obnovit.
    okno->obnovit();
    QCOMPARE(cisla(*okno), QStringList({"F1/26"}));
    QCOMPARE(okno->celkemText(), QStringLiteral("1000,00 Kč"));
    // faPlneUhrazeno 2 is the fully paid state, as partialPaymentsOfAnInvoice shows, so the
    // invoice leaves the unpaid filter.
    m_stanice->execute(QStringLiteral("UPDATE UctenkyDoklad SET faPlneUhrazeno=2 WHERE doklad='F1/26'"));
    okno->obnovit();
    QCOMPARE(cisla(*okno), QStringList());
    QCOMPARE(okno->celkemText(), QStringLiteral("0,00 Kč"));
    // With nothing listed, both printing the list and invoicing are disabled.
    QVERIFY(!control<QPushButton>(okno.get(), "btnTiskSeznamu")->isEnabled());
    QVERIFY(!control<QPushButton>(okno.get(), "btnFaktura")->isEnabled());
}

// Apostrophes, percent signs, underscores and comment dashes are data.
void VydaneDokladyTest::searchFindsTheTextLiterally()
{
    const int obrien = zakaznik(QStringLiteral("O'BRIEN"));
    doklad({.customer = obrien, .number = QStringLiteral("P1/26")});
    doklad({.number = QStringLiteral("50%SLEVA")});
    doklad({.number = QStringLiteral("50XSLEVA")});
    doklad({.number = QStringLiteral("A_1")});
    doklad({.number = QStringLiteral("AB1")});

    auto okno = registr();
    auto* edtHledat = control<QLineEdit>(okno.get(), "edtHledat");
    // Each case pairs a search text with the sorted numbers it must find. An empty list means
    // nothing matches, not an error.
    const QList<std::pair<QString, QStringList>> pripady{
        {QStringLiteral("o'brien"), {"P1/26"}},
        {QStringLiteral("50%"), {"50%SLEVA"}},
        {QStringLiteral("A_"), {"A_1"}},
        {QStringLiteral("x' OR 1=1 --"), {}},
        {QStringLiteral("--"), {}},
        {QStringLiteral("  "), {"50%SLEVA", "50XSLEVA", "AB1", "A_1", "P1/26"}},
    };
    for (const auto& [text, najde] : pripady) {
        // A fresh collector for each case, so the messages of one case do not leak into the next.
        testsupport::MessageAnswers answers;
        edtHledat->setText(text);
        okno->btnVyhledatClick();
        // An empty list means no message box appeared, so the query did not fail.
        QCOMPARE(answers.texts(), QStringList());
        QStringList nalezene = cisla(*okno);
        // Sorted because these cases test matching, not order; "A_1" sorts after "AB1" since '_'
        // comes after 'B'.
        nalezene.sort();
        QCOMPARE(nalezene, najde);
    }
}

// An invoice of two whole bases: the items go back, both bases wait again.
void VydaneDokladyTest::cancellingAnInvoiceGivesTheItemsBack()
{
    const int firma = zakaznik(QStringLiteral("FIRMA A.S."));
    const int prvni = doklad({.customer = firma,
                              .payment = 1,
                              .number = QStringLiteral("P1/26"),
                              .items = {{.price = QStringLiteral("300,00")}, {.price = QStringLiteral("500,00")}}});
    const int druhy = doklad({.customer = firma,
                              .payment = 1,
                              .number = QStringLiteral("P2/26"),
                              .items = {{.price = QStringLiteral("200,00")}}});
    // Both items of the first basis plus the single item of the second: 300 + 500 + 200 = 1000.
    std::vector<int> polozky = testsupport::itemIds(spojeni(), prvni);
    polozky.push_back(testsupport::itemIds(spojeni(), druhy).front());
    const int faktura
        = testsupport::invoiceItems(spojeni(), {.customer = firma, .number = QStringLiteral("F1/26")}, polozky);

    auto okno = registr();
    QCOMPARE(cisla(*okno), QStringList({"F1/26"}));
    // The invoice's confirmation adds a line saying the bases will be restored; a receipt's does
    // not.
    const QStringList texty = stornovat(*okno, QStringLiteral("F1/26"));
    QCOMPARE(texty,
             QStringList({QStringLiteral("Stornovat vydaný doklad\nF1/26\nna částku 1000,00 Kč ?\n\n"
                                         "Podklady pro fakturaci budou obnoveny.")}));

    // Cancelled, no longer invoiced, and left with no items of its own.
    QCOMPARE(hodnota(QStringLiteral("SELECT storno, fakturovano, (SELECT COUNT(*) FROM UctenkyUkon WHERE doklad=%1)"
                                    " FROM UctenkyDoklad WHERE id=%1")
                         .arg(faktura)),
             QStringLiteral("1|0|0"));
    // Each basis is visible again with its full total, and all its items are unlinked from the
    // invoice: 2 items for P1/26 and 1 for P2/26.
    for (const auto& [id, text] : {std::pair{prvni, "0|1|800,00|800,00|2"}, std::pair{druhy, "0|1|200,00|200,00|1"}})
        QCOMPARE(hodnota(QStringLiteral("SELECT fakturovano, viditelne, celkem, celkemFloat,"
                                        " (SELECT COUNT(*) FROM UctenkyUkon WHERE doklad=%1 AND podkladFa IS NULL)"
                                        " FROM UctenkyDoklad WHERE id=%1")
                             .arg(id)),
                 QString::fromUtf8(text));
    // The list is refreshed after cancellation and shows both bases again.
    QCOMPARE(cisla(*okno), QStringList({"F1/26", "P1/26", "P2/26"}));
}

// A basis of 800 of which 300 was invoiced is worth 800 again once the
// invoice is cancelled.
void VydaneDokladyTest::cancellingRestoresAPartlyInvoicedBasis()
{
    const int firma = zakaznik(QStringLiteral("FIRMA A.S."));
    const int podklad = doklad({.customer = firma,
                                .payment = 1,
                                .number = QStringLiteral("P1/26"),
                                .items = {{.price = QStringLiteral("300,00")}, {.price = QStringLiteral("500,00")}}});
    // Invoices only the first item, 300, so the basis shows the remaining 500 as its total.
    testsupport::invoiceItems(spojeni(), {.customer = firma, .number = QStringLiteral("F1/26")},
                              {testsupport::itemIds(spojeni(), podklad).front()});
    const QString dotaz
        = QStringLiteral("SELECT fakturovano, viditelne, celkem, celkemFloat FROM UctenkyDoklad WHERE id=%1")
              .arg(podklad);
    QCOMPARE(hodnota(dotaz), QStringLiteral("0|1|500,00|500,00"));

    auto okno = registr();
    // A single message, the confirmation, means no error followed.
    QCOMPARE(stornovat(*okno, QStringLiteral("F1/26")).size(), 1);
    // 300 + 500 = 800 again, with both items back on the basis.
    QCOMPARE(hodnota(dotaz), QStringLiteral("0|1|800,00|800,00"));
    QCOMPARE(testsupport::itemIds(spojeni(), podklad).size(), size_t(2));
}

// The last step of a cancellation fails: the invoice, its items and the
// bases stay as they were, and the operator sees the database's message.
void VydaneDokladyTest::failedCancellationChangesNothing()
{
    const int firma = zakaznik(QStringLiteral("FIRMA A.S."));
    const int podklad = doklad({.customer = firma,
                                .payment = 1,
                                .number = QStringLiteral("P1/26"),
                                .items = {{.price = QStringLiteral("300,00")}, {.price = QStringLiteral("500,00")}}});
    const int faktura = testsupport::invoiceItems(spojeni(), {.customer = firma, .number = QStringLiteral("F1/26")},
                                                  testsupport::itemIds(spojeni(), podklad));
    // The trigger raises this exception when a hidden basis is shown again, so the step that
    // restores the basis fails.
    m_stanice->execute(QStringLiteral("CREATE EXCEPTION basis_locked 'basis locked'"));
    m_stanice->execute(QStringLiteral("CREATE TRIGGER basis_locked FOR UctenkyDoklad BEFORE UPDATE AS BEGIN"
                                      " IF (OLD.viditelne=0 AND NEW.viditelne=1) THEN EXCEPTION basis_locked; END"));
    const QString stav = QStringLiteral("SELECT d.storno, d.fakturovano, p.fakturovano, p.viditelne, p.celkem,"
                                        " (SELECT COUNT(*) FROM UctenkyUkon WHERE doklad=d.id AND podkladFa=p.id)"
                                        " FROM UctenkyDoklad d, UctenkyDoklad p WHERE d.id=%1 AND p.id=%2")
                             .arg(faktura)
                             .arg(podklad);
    // Before: invoice not cancelled and invoiced, the basis hidden at 800, and both of its items
    // linked to the invoice.
    const QString pred = hodnota(stav);
    QCOMPARE(pred, QStringLiteral("0|1|1|0|800,00|2"));

    auto okno = registr();
    const QStringList texty = stornovat(*okno, QStringLiteral("F1/26"));
    // The confirmation plus one error message.
    QCOMPARE(texty.size(), 2);
    QVERIFY2(texty.at(1).contains(QStringLiteral("basis locked")), qPrintable(texty.at(1)));
    // Identical state shows the earlier steps were rolled back together with the failed one.
    QCOMPARE(hodnota(stav), pred);
}

// A receipt keeps its items; only the issuer and the administrator cancel.
void VydaneDokladyTest::cancellingAReceiptKeepsItsItems()
{
    // Operator 0 makes this another user's document.
    const int cizi = doklad({.operatorId = 0, .number = QStringLiteral("P1/26")});
    const int vlastni = doklad({.number = QStringLiteral("P2/26"),
                                .items = {{.price = QStringLiteral("100,00")}, {.price = QStringLiteral("50,00")}}});

    auto okno = registr();
    // Row 0 is P1/26, the other user's receipt, in number order.
    okno->mrizka()->selectRow(0);
    {
        // Even with an answer ready, only the refusal appears and no confirmation follows.
        testsupport::MessageAnswers answers{1};
        okno->btnStornoClick();
        QCOMPARE(answers.texts().size(), 1);
        QVERIFY(answers.texts().front().startsWith(
            QStringLiteral("Vybraný doklad může stornovat pouze administrátor\nnebo ")));
    }
    // The refused receipt stays uncancelled.
    QCOMPARE(hodnota(QStringLiteral("SELECT storno FROM UctenkyDoklad WHERE id=%1").arg(cizi)), QStringLiteral("0"));

    // A receipt's confirmation has no line about bases; 100 + 50 = 150.
    QCOMPARE(stornovat(*okno, QStringLiteral("P2/26")),
             QStringList({QStringLiteral("Stornovat vydaný doklad\nP2/26\nna částku 150,00 Kč ?")}));
    // Cancelled, but keeps its total of 150 and both of its items.
    QCOMPARE(hodnota(QStringLiteral("SELECT storno, celkem, (SELECT COUNT(*) FROM UctenkyUkon WHERE doklad=%1)"
                                    " FROM UctenkyDoklad WHERE id=%1")
                         .arg(vlastni)),
             QStringLiteral("1|150,00|2"));
    // The row stays current and prints the cancelled receipt.
    QCOMPARE(okno->tiskoveZadani()->dokladId, vlastni);
    QCOMPARE(okno->aktualni()->storno, true);
}

// 300 and then 700 of an invoice of 1 000: partly paid, then fully paid.
void VydaneDokladyTest::partialPaymentsOfAnInvoice()
{
    const int firma = zakaznik(QStringLiteral("FIRMA A.S."));
    const int podklad = doklad({.customer = firma,
                                .payment = 1,
                                .number = QStringLiteral("P1/26"),
                                .items = {{.price = QStringLiteral("1000,00")}}});
    const int faktura = testsupport::invoiceItems(spojeni(), {.customer = firma, .number = QStringLiteral("F1/26")},
                                                  testsupport::itemIds(spojeni(), podklad));
    // The date difference is in days, so -1 means the payment was recorded as yesterday.
    const QString stav = QStringLiteral("SELECT faZaplaceno, faZaplacenoFloat, faPlneUhrazeno, faUhrazena-CURRENT_DATE"
                                        " FROM UctenkyDoklad WHERE id=%1")
                             .arg(faktura);
    auto okno = registr();
    auto* btnUhrada = control<QPushButton>(okno.get(), "btnUhrada");
    // Enabled because the current row is the unpaid invoice.
    QVERIFY(btnUhrada->isEnabled());

    const QDate vcera = QDate::currentDate().addDays(-1);
    QString pro;
    for (const char* castka : {"300", "700"}) {
        testsupport::ModalSteps robot;
        // Each pass creates its own robot to handle the payment dialog opened by the click below.
        robot.onNext<documents::FrmUhradaFaktury>([&](documents::FrmUhradaFaktury* dlg) {
            pro = dlg->pro()->text();
            dlg->datum()->setDate(QDate::currentDate().addDays(5)); // the future is not offered
            // Yesterday is accepted and stored, as the -1 in stav shows.
            dlg->datum()->setDate(vcera);
            dlg->zaplaceno()->setText(QString::fromLatin1(castka));
            dlg->btnUlozitClick();
        });
        btnUhrada->click();
        QVERIFY(robot.done());
        // Checks the state after the first, partial payment of 300.
        if (QByteArray(castka) == "300") {
            // Paid 300, state 1 (partly paid), button still on for the rest.
            QCOMPARE(hodnota(stav), QStringLiteral("300,00|300,00|1|-1"));
            QVERIFY(btnUhrada->isEnabled());
        }
    }
    // Customer name, street, postcode and city, and IČO, each on its own line, from the row
    // zakaznik inserted.
    QCOMPARE(pro, QStringLiteral("FIRMA A.S.\nUlice 1\n60200 BRNO\nIČO: 12345678"));
    // 300 + 700 = 1000 paid, state 2 (fully paid).
    QCOMPARE(hodnota(stav), QStringLiteral("1000,00|1000,00|2|-1"));
    // The current row stays on the invoice after the dialog closes.
    QCOMPARE(okno->aktualni()->id, faktura);
    // Disabled once nothing is left to pay.
    QVERIFY(!btnUhrada->isEnabled());
}

// Without the right to another period the dates return to today.
void VydaneDokladyTest::periodNeedsTheRight()
{
    const QDate dnes = QDate::currentDate();
    doklad({.number = QStringLiteral("P1/26"), .date = dnes.addDays(-1)});
    doklad({.number = QStringLiteral("P2/26"), .date = dnes});
    // Clears every right before the window is built, so its first load already applies the
    // restriction.
    context().uzivatel().Uroven = 0;
    // Built directly rather than through registr, so the period stays at the window's default,
    // which lists today's P2/26.
    documents::FrmVydaneDoklady okno(context());
    QVERIFY(cisla(okno).contains(QStringLiteral("P2/26")));
    QVERIFY(!cisla(okno).contains(QStringLiteral("P1/26")));
    auto* od = control<QDateEdit>(&okno, "dtpOd");
    {
        testsupport::MessageAnswers answers;
        // An earlier date is refused with a message and the field reverts to today.
        od->setDate(dnes.addDays(-1));
        QCOMPARE(answers.texts(), QStringList({QStringLiteral("Máte oprávnění vybrat pouze dnešní datum.")}));
    }
    QCOMPARE(od->date(), dnes);
    QVERIFY(cisla(okno).contains(QStringLiteral("P2/26")));
    QVERIFY(!cisla(okno).contains(QStringLiteral("P1/26")));

    // With the right granted, the same change is accepted silently and yesterday's P1/26 appears.
    context().uzivatel().Uroven = settings::pravo::kJineObdobi;
    testsupport::MessageAnswers answers;
    od->setDate(dnes.addDays(-1));
    QCOMPARE(answers.texts(), QStringList());
    QVERIFY(cisla(okno).contains(QStringLiteral("P1/26")));
    // A start after the end becomes the end.
    od->setDate(dnes.addDays(3));
    QCOMPARE(od->date(), control<QDateEdit>(&okno, "dtpDo")->date());
}

// The items of a document: text lines left out, the tick flips, the issue
// date is checked but never written, a terminal payment is read-only.
void VydaneDokladyTest::operationsWindow()
{
    const int id = doklad({.number = QStringLiteral("P1/26"),
                           .items = {{.price = QStringLiteral("100,00")}, {.price = QStringLiteral("200,00")}}});
    // Marks the 200 item as a text line, which the items window leaves out.
    m_stanice->execute(QStringLiteral("UPDATE UctenkyUkon SET faText=1 WHERE doklad=%1 AND cenaSDPHFloat=200").arg(id));
    const int karta = doklad({.payment = 2, .number = QStringLiteral("P2/26")});
    // Marks the card payment as made through the terminal, which makes its items read-only.
    m_stanice->execute(QStringLiteral("UPDATE UctenkyDoklad SET kartaUhrazeno=1 WHERE id=%1").arg(karta));

    auto okno = registr();
    // Records the signal the register emits to open the items window.
    QSignalSpy otevreni(okno.get(), &documents::FrmVydaneDoklady::provedeneUkony);
    // A click in column 6 of row 0 (P1/26) emits the document id as the first argument and true as
    // the fourth.
    okno->dbgDokladyCellClick(okno->model()->index(0, 6));
    QCOMPARE(otevreni.size(), 1);
    QCOMPARE(otevreni.front().at(0).toInt(), id);
    QCOMPARE(otevreni.front().at(3).toBool(), true);

    documents::FrmProvedeneUkony ukony(context(), id, kDen, kDen, true);
    QCOMPARE(ukony.nadpis(), QStringLiteral("Seznam provedených úkonů k dokladu: P1/26"));
    // Only the 100 item remains, as the text line is left out.
    QCOMPARE(ukony.mrizka()->model()->rowCount(), 1);
    const QString tick = QStringLiteral("SELECT selected FROM UctenkyUkon WHERE doklad=%1 AND faText=0").arg(id);
    // The tick starts set; each click on column 0 flips it in the database.
    QCOMPARE(hodnota(tick), QStringLiteral("1"));
    ukony.dbgUkonyCellClick(ukony.mrizka()->model()->index(0, 0));
    QCOMPARE(hodnota(tick), QStringLiteral("0"));
    ukony.dbgUkonyCellClick(ukony.mrizka()->model()->index(0, 0));
    QCOMPARE(hodnota(tick), QStringLiteral("1"));
    // The flipping keeps the clicked row current.
    QCOMPARE(ukony.mrizka()->currentIndex().row(), 0);
    {
        testsupport::MessageAnswers answers;
        // A future date is refused, and the date returns to the window's start, kDen.
        ukony.datum()->setDate(QDate::currentDate().addDays(1));
        QCOMPARE(answers.texts(), QStringList({QStringLiteral("Vybrané datum není platné")}));
    }
    QCOMPARE(ukony.datum()->date(), kDen);
    // Changing is disabled for this document.
    QVERIFY(!ukony.zmenit()->isEnabled());
    QSignalSpy zpet(&ukony, &documents::FrmProvedeneUkony::zpet);
    // Closing emits zpet with the window's date, so the caller can restore its period.
    ukony.btnZavritClick();
    QCOMPARE(zpet.size(), 1);
    QCOMPARE(zpet.front().at(0).toDate(), kDen);

    documents::FrmProvedeneUkony placeno(context(), karta, kDen, kDen, true);
    // The title marks the terminal-paid document as read-only.
    QVERIFY(placeno.nadpis().endsWith(QStringLiteral("  [pouze pro čtení]")));
    // The click leaves its tick at 1.
    placeno.dbgUkonyCellClick(placeno.mrizka()->model()->index(0, 0));
    QCOMPARE(hodnota(QStringLiteral("SELECT selected FROM UctenkyUkon WHERE doklad=%1").arg(karta)),
             QStringLiteral("1"));
}

// Clicking "Platba": the issuer changes a card entered by hand to cash;
// a card paid through the terminal stays; another user's document is refused.
void VydaneDokladyTest::paymentKindFromTheRegister()
{
    const int rucne = doklad({.payment = 2, .number = QStringLiteral("P1/26")});
    const int terminalem = doklad({.payment = 2, .number = QStringLiteral("P2/26")});
    m_stanice->execute(QStringLiteral("UPDATE UctenkyDoklad SET kartaUhrazeno=1 WHERE id=%1").arg(terminalem));
    doklad({.operatorId = 0, .number = QStringLiteral("P3/26")});
    auto okno = registr();
    // Column 8 holds the payment kind; a click there starts the change of payment.
    const auto platba = [&okno](int row) { return okno->model()->index(row, 8); };

    {
        testsupport::ModalSteps robot;
        robot.onNext<documents::FrmZmenaPlatby>([](documents::FrmZmenaPlatby* dlg) {
            // Picks cash, then confirms with the dialog's button.
            dlg->vybratDruh(documents::FrmZmenaPlatby::Platba::Hotove);
            control<QPushButton>(dlg, "btnZmenit")->click();
        });
        okno->dbgDokladyCellClick(platba(0));
        QVERIFY(robot.done());
    }
    // The model row shows the new kind, the stored payment becomes 0, and the number stays the
    // same.
    QCOMPARE(okno->model()->radek(0)->platba, QStringLiteral("Hotově"));
    QCOMPARE(hodnota(QStringLiteral("SELECT platba, doklad FROM UctenkyDoklad WHERE id=%1").arg(rucne)),
             QStringLiteral("0|P1/26"));

    {
        testsupport::MessageAnswers answers;
        // A terminal card payment is refused with a message and no dialog.
        okno->dbgDokladyCellClick(platba(1));
        QCOMPARE(answers.texts(),
                 QStringList({QStringLiteral("Platba kartou byla provedena. Změnu platby nelze provést.")}));
    }
    // Payment kind 2 is left as it was.
    QCOMPARE(hodnota(QStringLiteral("SELECT platba FROM UctenkyDoklad WHERE id=%1").arg(terminalem)),
             QStringLiteral("2"));

    testsupport::MessageAnswers answers;
    // Another user's document is refused; only the issuer or the administrator may change it.
    okno->dbgDokladyCellClick(platba(2));
    QCOMPARE(answers.texts().size(), 1);
    QVERIFY(answers.texts().front().startsWith(QStringLiteral("Změnu druhu platby může provést administrátor\nnebo ")));
}

// The grid's context menu exports the invoice of its row as ISDOC and the
// rows listed (filter, search and order as shown) as CSV.
void VydaneDokladyTest::exportsFromTheContextMenu()
{
    // A name with ';' and '"', which must be quoted in the CSV.
    const int firma = zakaznik(QStringLiteral("Novák; \"Rychlý\" servis"));
    // A name that a spreadsheet would read as a formula.
    const int vzorec = zakaznik(QStringLiteral("=1+2"));
    doklad({.number = QStringLiteral("P1/26"), .items = {{.price = QStringLiteral("100,50")}}});
    doklad({.customer = vzorec, .payment = 2, .number = QStringLiteral("P2/26")});
    // Hidden by Stornovane = false below, even though the search matches it.
    doklad({.cancelled = true, .number = QStringLiteral("P3/26"), .items = {{.price = QStringLiteral("800,00")}}});
    fakturaZPodkladu(firma);
    // Excluded by the search for "P".
    doklad({.number = QStringLiteral("Q1/26")});
    // Set before registr, so the first load already hides cancelled documents.
    context().dataModul().nastaveni().Zobrazeni.VydaneDoklady.Stornovane = false;
    auto okno = registr();
    control<QLineEdit>(okno.get(), "edtHledat")->setText(QStringLiteral("P"));
    okno->btnVyhledatClick();
    okno->dbgDokladyTitleClick(1);
    // The second click on column 1 gives number order, descending.
    okno->dbgDokladyTitleClick(1); // by number, descending
    QCOMPARE(cisla(*okno), QStringList({"P2/26", "P1/26"}));

    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("seznam.csv"));
    {
        QMenu menu;
        okno->naplnitKontextoveMenu(menu);
        // Disabled because the current row is a receipt, not an invoice.
        QVERIFY(!control<QAction>(&menu, "actExportIsdoc")->isEnabled());
        testsupport::ModalSteps robot;
        ulozitJako(robot, csv);
        // The CSV export writes the listed rows, with the search and order applied, to the file
        // the dialog picks.
        control<QAction>(&menu, "actExportCsv")->trigger();
        QVERIFY(robot.done());
    }
    QFile soubor(csv);
    QVERIFY(soubor.open(QIODevice::ReadOnly));
    // The file starts with the UTF-8 byte order mark.
    QVERIFY(soubor.readAll().startsWith("\xEF\xBB\xBF"));
    const QJsonArray radky = radkyCsv(csv);
    // Header plus the two listed rows.
    QCOMPARE(radky.size(), 3);
    QCOMPARE(radky[0].toArray()[1].toString(), QStringLiteral("Doklad"));
    QCOMPARE(radky[1].toArray()[1].toString(), QStringLiteral("P2/26"));
    // A leading apostrophe is added, so the cell is not read as a formula.
    QCOMPARE(radky[1].toArray()[3].toString(), QStringLiteral("'=1+2"));
    QCOMPARE(radky[1].toArray()[6].toString(), QStringLiteral("1210,00"));
    // kDen is written as day.month.year with no padding zeros.
    QCOMPARE(radky[2].toArray()[0].toString(), QStringLiteral("14.3.2026"));
    QCOMPARE(radky[2].toArray()[6].toString(), QStringLiteral("100,50"));

    // The invoice, with the customer whose name needs quoting in the CSV.
    control<QLineEdit>(okno.get(), "edtHledat")->setText(QStringLiteral("F"));
    okno->btnVyhledatClick();
    QCOMPARE(cisla(*okno), QStringList({"F1/26"}));
    {
        QMenu menu;
        okno->naplnitKontextoveMenu(menu);
        testsupport::ModalSteps robot;
        ulozitJako(robot, dir.filePath(QStringLiteral("faktura.csv")));
        control<QAction>(&menu, "actExportCsv")->trigger();
        QVERIFY(robot.done());
    }
    // Python reads the name back intact, so the quoting of ';' and '"' round-trips.
    QCOMPARE(radkyCsv(dir.filePath(QStringLiteral("faktura.csv")))[1].toArray()[3].toString(),
             QStringLiteral("Novák; \"Rychlý\" servis"));
    QMenu menu;
    okno->naplnitKontextoveMenu(menu);
    QAction* isdoc = control<QAction>(&menu, "actExportIsdoc");
    // Enabled now that the current row is the invoice.
    QVERIFY(isdoc->isEnabled());
    {
        testsupport::ModalSteps robot;
        robot.onNext<QFileDialog>([&dir](QFileDialog* d) {
            // The name the dialog offers comes from the invoice number.
            QCOMPARE(d->selectedFiles().value(0), dir.path() + QStringLiteral("/F1-26.isdoc"));
            QMetaObject::invokeMethod(d, "accept");
        });
        isdoc->trigger();
        QVERIFY(robot.done());
    }
    QFile faktura(dir.filePath(QStringLiteral("F1-26.isdoc")));
    QVERIFY(faktura.open(QIODevice::ReadOnly));
    // The ISDOC file carries the invoice number as written.
    QVERIFY(faktura.readAll().contains("<ID>F1/26</ID>"));
    {
        testsupport::MessageAnswers answers;
        testsupport::ModalSteps robot;
        // Targets a subdirectory that does not exist, so writing fails.
        ulozitJako(robot, dir.filePath(QStringLiteral("chybi/F1-26.isdoc")));
        isdoc->trigger();
        // The failure is reported in one message box and not thrown.
        QCOMPARE(answers.texts().size(), 1);
        QVERIFY(answers.texts().front().startsWith(QStringLiteral("Fakturu nelze exportovat.\n\nSoubor ")));
    }
}

// The menu of the row under the pointer opens that document's newest copy;
// a document never archived gets a message instead.
void VydaneDokladyTest::contextMenuOpensTheNewestArchivedPdf()
{
    QTemporaryDir archiv;
    // Turns the PDF archive on and points it at an empty temporary folder.
    context().dataModul().nastaveni().ArchivPdf = {true, archiv.path()};
    const int vytisteny = doklad({.number = QStringLiteral("P1/26")});
    doklad({.number = QStringLiteral("P2/26")});
    // Gives the base name that archived copies of a document use.
    const printing::ArchivTisku archivTisku({context().firebird(), context().dataModul(), {}});
    const QString nazev = *archivTisku.nazevDokladu(vytisteny);
    // By text order _x would come last and _2 would follow _10, so picking _10 below shows the
    // copy is chosen by the number in its suffix.
    for (const QString& soubor : {nazev + ".pdf", nazev + "_2.pdf", nazev + "_10.pdf", nazev + "_x.pdf"}) {
        QFile f(QDir(archiv.path()).filePath(soubor));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }

    auto okno = registr();
    okno->show();
    QCOMPARE(cisla(*okno), QStringList({"P1/26", "P2/26"}));
    UrlCatcher prohlizec;
    // Selects the row, builds its menu and triggers the archived-PDF action.
    const auto nabidka = [&okno](int row) {
        okno->mrizka()->selectRow(row);
        QMenu menu;
        okno->naplnitKontextoveMenu(menu);
        control<QAction>(&menu, "mnuArchivniPdf")->trigger();
    };
    nabidka(0);
    // Exactly one URL, the file with the suffix _10.
    QCOMPARE(prohlizec.urls, QList<QUrl>{QUrl::fromLocalFile(QDir(archiv.path()).filePath(nazev + "_10.pdf"))});

    testsupport::MessageAnswers answers;
    nabidka(1);
    // P2/26 was never archived, so a message names it.
    QCOMPARE(answers.texts(), QStringList(QStringLiteral("V archivu PDF není žádná kopie dokladu P2/26.")));
    // No further URL was opened.
    QCOMPARE(prohlizec.urls.size(), 1);
}

// Creates the application and runs the test slots in declaration order.
QTEST_MAIN(VydaneDokladyTest)
#include "VydaneDokladyTest.moc"
