// The invoice window and the invoicing from the menu, on a copy of the demo
// station for each test.
#include "support/TestDocuments.h"
#include "support/widgets/MessageAnswers.h"
#include "support/widgets/ModalSteps.h"
#include "support/widgets/WindowTestStation.h"

#include "documents/FrmFaktura.h"
#include "documents/FrmVyberZakaznika.h"
#include "documents/PanelZakazniku.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <memory>

class FakturaOknoTest : public QObject
{
    Q_OBJECT

private slots:
    // One demo station serves the whole case. init sets it up before each test and cleanup tears
    // it down, so every test starts from the same data.
    void initTestCase()
    {
        stationdb::CreateOptions options;
        options.demo = true;
        m_stanice = std::make_unique<testsupport::WindowTestStation>(options);
    }
    void init()
    {
        m_stanice->setUp();
        // Each test runs as operator 10 for supplier 1, with the customer kZakaznik inserted
        // fresh.
        context().uzivatel().ID = 10;
        context().dataModul().nastaveni().Dodavatel = 1;
        m_stanice->execute(
            QStringLiteral("INSERT INTO Customer (id, lastName, street, city, postCode, ico, active_)"
                           " VALUES (%1, 'FAKTUROVANÝ ZÁKAZNÍK', 'Dlouhá 1', 'Brno', '60200', '12345678', 1)")
                .arg(kZakaznik));
    }
    void cleanup() { m_stanice->tearDown(); }

    void tiskNeedsAChosenLine();
    void taxableSupplyAfterIssueKeepsTheWindow();
    void immediatePaymentLocksTheDates();
    void textLinesAreAddedAndRemovedInTheGrid();
    void menuChoosesCreatesAndPrints();

private:
    // The customer that init inserts and that every test invoices.
    static constexpr int kZakaznik = 6100;

    testsupport::TestContext& context() { return m_stanice->context(); }
    // Inserts a basis for kZakaznik with payment kind 1 and returns the new document id.
    int podklad(std::vector<testsupport::ItemSpec> items)
    {
        testsupport::DocumentSpec doc;
        doc.customer = kZakaznik;
        doc.payment = 1;
        doc.items = std::move(items);
        return testsupport::insertDocument(context().firebird().connection(), doc);
    }
    // Clicks the centre of the row's first column, the cell that holds the check state of the
    // line.
    void kliknoutVyber(QTableWidget* mrizka, int radek)
    {
        const QRect bunka = mrizka->visualRect(mrizka->model()->index(radek, 0));
        QTest::mouseClick(mrizka->viewport(), Qt::LeftButton, {}, bunka.center());
    }

    std::unique_ptr<testsupport::WindowTestStation> m_stanice;
};

void FakturaOknoTest::tiskNeedsAChosenLine()
{
    podklad({{.price = QStringLiteral("300,00")}, {.price = QStringLiteral("500,00")}});
    documents::FrmFaktura okno(context(), kZakaznik);
    okno.show();
    QTableWidget* mrizka = okno.mrizka();
    QCOMPARE(mrizka->rowCount(), 2);
    QVERIFY(okno.btnTisk()->isEnabled());
    auto* celkem = okno.findChild<QLabel*>(QStringLiteral("lblCelkem"));
    // The two lines add up to 800. Unchecking row 0 leaves 500, and unchecking row 1 as well
    // leaves no line, which disables printing.
    QCOMPARE(celkem->text(), QStringLiteral("800.00 Kč"));
    kliknoutVyber(mrizka, 0);
    QCOMPARE(celkem->text(), QStringLiteral("500.00 Kč"));
    kliknoutVyber(mrizka, 1);
    QVERIFY(!okno.btnTisk()->isEnabled());
    QCOMPARE(mrizka->item(1, 0)->checkState(), Qt::Unchecked);
    // With no line chosen, Return must not accept the dialog.
    QTest::keyClick(&okno, Qt::Key_Return);
    QVERIFY(okno.isVisible());

    // The choice is stored: a new window shows it.
    documents::FrmFaktura znovu(context(), kZakaznik);
    QVERIFY(!znovu.btnTisk()->isEnabled());
}

void FakturaOknoTest::taxableSupplyAfterIssueKeepsTheWindow()
{
    podklad({{}});
    documents::FrmFaktura okno(context(), kZakaznik);
    okno.show();
    // A taxable supply one day after the issue date raises exactly the kPlneniPoVystaveni message,
    // and the window stays open.
    okno.datumPlneni()->setDate(okno.datumVystaveni()->date().addDays(1));
    {
        testsupport::MessageAnswers odpovedi;
        QTest::mouseClick(okno.btnTisk(), Qt::LeftButton);
        QCOMPARE(odpovedi.texts(), QStringList{documents::FrmFaktura::kPlneniPoVystaveni});
    }
    QVERIFY(okno.isVisible());
    okno.datumPlneni()->setDate(okno.datumVystaveni()->date());
    // The blanks around the order number are trimmed before it reaches data(), and the due date
    // defaults to today plus 14 days.
    okno.findChild<QLineEdit*>(QStringLiteral("edtObjednavka"))->setText(QStringLiteral("  OBJ-5  "));
    QTest::mouseClick(okno.btnTisk(), Qt::LeftButton);
    QCOMPARE(okno.result(), int(QDialog::Accepted));
    QCOMPARE(okno.data().Objednavka, QStringLiteral("OBJ-5"));
    QCOMPARE(okno.data().ZakaznikID, kZakaznik);
    QCOMPARE(okno.data().DatumSplatnosti, QDate::currentDate().addDays(14));
}

void FakturaOknoTest::immediatePaymentLocksTheDates()
{
    podklad({{}});
    documents::FrmFaktura okno(context(), kZakaznik);
    const QDate dnes = QDate::currentDate();
    // The due date follows the issue date at 14 days: two days back gives today plus 12. Immediate
    // payment sets the due date to today and disables all three dates, and unchecking it brings
    // the 12 days back.
    okno.datumVystaveni()->setDate(dnes.addDays(-2));
    QCOMPARE(okno.datumSplatnosti()->date(), dnes.addDays(12));
    okno.chkOkamzitaPlatba()->setChecked(true);
    QCOMPARE(okno.datumSplatnosti()->date(), dnes);
    QVERIFY(!okno.datumVystaveni()->isEnabled() && !okno.datumSplatnosti()->isEnabled()
            && !okno.datumPlneni()->isEnabled());
    okno.chkOkamzitaPlatba()->setChecked(false);
    QCOMPARE(okno.datumSplatnosti()->date(), dnes.addDays(12));
    QVERIFY(okno.datumVystaveni()->isEnabled());
}

void FakturaOknoTest::textLinesAreAddedAndRemovedInTheGrid()
{
    podklad({{.description = 1}, {.description = 2}});
    documents::FrmFaktura okno(context(), kZakaznik);
    okno.show();
    QTableWidget* mrizka = okno.mrizka();
    // Selecting row 1 first makes the new text line take row 1, which pushes the old second line
    // down to row 2.
    mrizka->selectRow(1);
    {
        testsupport::ModalSteps robot;
        // ModalSteps catches the note dialog by its object name, types the text and accepts it, so
        // pridatPoznamku returns without waiting for a user.
        robot.step([](QWidget* w) { return w->objectName() == QLatin1String("frmAddPopisUkonuFaktury"); },
                   [](QWidget* w) {
                       w->findChild<QLineEdit*>()->setText(QStringLiteral("Doplňující text"));
                       qobject_cast<QDialog*>(w)->accept();
                   });
        okno.pridatPoznamku();
        QVERIFY(robot.done());
    }
    QCOMPARE(mrizka->rowCount(), 3);
    QCOMPARE(mrizka->item(1, 2)->text(), QStringLiteral("Doplňující text"));
    // Text lines are drawn in crimson, RGB 220, 20, 60.
    QCOMPARE(mrizka->item(1, 2)->foreground().color(), QColor(0xDC, 0x14, 0x3C));

    // Row 0 is a line of the basis, not a note, so removal is refused with a message. For row 1
    // the answer {1} lets the confirmation through, as the falling row count shows.
    mrizka->selectRow(0);
    {
        testsupport::MessageAnswers odpovedi;
        okno.odebratPoznamku();
        QCOMPARE(odpovedi.texts(), QStringList{QStringLiteral("Vyberte poznámku k odstranění")});
    }
    mrizka->selectRow(1);
    {
        testsupport::MessageAnswers odpovedi({1});
        okno.odebratPoznamku();
        QCOMPARE(odpovedi.texts(), QStringList{QStringLiteral("Odstranit vybranou poznámku ?")});
    }
    QCOMPARE(mrizka->rowCount(), 2);
}

void FakturaOknoTest::menuChoosesCreatesAndPrints()
{
    const int p = podklad({{.price = QStringLiteral("500,00")}});
    testsupport::ModalSteps robot;
    // The chooser is driven by searching for the name, pressing Return in the search box and then
    // in the grid. The invoice window that follows is accepted with its print button.
    robot.onNext<documents::FrmVyberZakaznika>([](documents::FrmVyberZakaznika* vyber) {
        QTest::keyClicks(vyber->panel()->hledani(), QStringLiteral("FAKTUROVAN"));
        QTest::keyClick(vyber->panel()->hledani(), Qt::Key_Return);
        QTest::keyClick(vyber->panel()->mrizka(), Qt::Key_Return);
    });
    robot.onNext<documents::FrmFaktura>(
        [](documents::FrmFaktura* okno) { QTest::mouseClick(okno->btnTisk(), Qt::LeftButton); });
    const std::optional<int> faktura = documents::vystavitFakturu(context(), nullptr, true);
    QVERIFY(robot.done());
    QVERIFY(faktura.has_value());
    // The new invoice is printed once, the basis is marked invoiced and hidden, and the invoice
    // carries the total 500,00, the customer and operator 10.
    QCOMPARE(context().prints(), std::vector<int>{*faktura});
    QCOMPARE(m_stanice->row(QStringLiteral("SELECT fakturovano, viditelne FROM UctenkyDoklad WHERE id=%1").arg(p)),
             QStringLiteral("1|0"));
    QCOMPARE(m_stanice->row(
                 QStringLiteral("SELECT celkem, customer, operator FROM UctenkyDoklad WHERE id=%1").arg(*faktura)),
             QStringLiteral("500,00|%1|10").arg(kZakaznik));

    // Nothing waits for a supplier without documents.
    context().dataModul().nastaveni().Dodavatel = 99;
    // Supplier 99 has no bases, so the only dialog is the message, and vystavitFakturu returns no
    // invoice.
    testsupport::MessageAnswers odpovedi;
    QVERIFY(!documents::vystavitFakturu(context(), nullptr, true));
    QCOMPARE(odpovedi.texts(), QStringList{QStringLiteral("Žádný úkon k fakturaci.")});
}

QTEST_MAIN(FakturaOknoTest)
#include "FakturaOknoTest.moc"
