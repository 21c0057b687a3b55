// The print dispatcher's windows: the heading choice, the busy window with the
// wait cursor, and the printer dialog over the CUPS test queues.
#include "printing/DialogPrintPrompts.h"
#include "printing/FrmPodkladFaText.h"
#include "support/widgets/ModalSteps.h"

#include "support/CupsQueues.h"
#include "ui/BusyWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

} // namespace

// Qt Test runs each private slot as its own test case.
class PrintWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void headingMustBeChosen()
    {
        // The invoice number passed in appears in the "with number" heading.
        printing::FrmPodkladFaText dialog("260001");
        dialog.show();
        auto* cislo = dialog.findChild<QRadioButton*>("rbtnSCislem");
        auto* bez = dialog.findChild<QRadioButton*>("rbtnBezCisla");
        auto* pokracovat = dialog.findChild<QPushButton*>("btnPokracovat");
        QCOMPARE(cislo->text(), QString("Seznam podkladů k faktuře č. 260001"));
        QCOMPARE(bez->text(), QString("Seznam podkladů k faktuře"));
        // Continue stays disabled until a heading is picked, and Escape leaves the dialog open, so
        // the choice cannot be skipped.
        QVERIFY(!pokracovat->isEnabled());
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        bez->click();
        QVERIFY(pokracovat->isEnabled());
        pokracovat->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Choosing the heading without a number is reported as sCislem() false.
        QVERIFY(!dialog.sCislem());
    }

    void busyWindowKeepsOneWaitCursor()
    {
        QWidget main;
        printing::DialogPrintPrompts prompts(&main);
        // A second showBusy while one is shown must reuse the window, taking the newer title,
        // rather than stack another.
        prompts.showBusy("Tisk účetního dokladu...");
        prompts.showBusy("Tisk uzávěrky tržeb...");
        const auto windows = main.findChildren<ui::BusyWindow*>();
        QCOMPARE(windows.size(), 1);
        QCOMPARE(windows[0]->title(), QString("Tisk uzávěrky tržeb..."));
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // hideBusy is called twice to check that an extra call is harmless; afterwards no override
        // cursor and no busy window may remain.
        prompts.hideBusy();
        prompts.hideBusy();
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(main.findChildren<ui::BusyWindow*>().isEmpty());
    }

    // The dialog offers the installed printers; its printer and copy count
    // come back as an index into the dispatcher's list.
    void printerDialogReturnsPrinterAndCopies()
    {
        // notReady() is empty when the CUPS test queues exist; otherwise its text explains the
        // failure.
        QCOMPARE(testsupport::CupsQueues::notReady(), QString());
        const QStringList printers{"PDF", testsupport::CupsQueues::kA4, testsupport::CupsQueues::kRoll80};
        printing::DialogPrintPrompts prompts(nullptr);
        QString offered;
        testsupport::ModalSteps steps;
        // When the modal dialog appears, it records the printer offered first, selects the 80 mm
        // queue, sets three copies and accepts.
        steps.step([](QWidget* modal) { return modal->isVisible(); },
                   [&offered](QWidget* modal) {
                       auto* dialog = qobject_cast<QPrintDialog*>(modal);
                       QVERIFY(dialog);
                       auto* list = dialog->findChild<QComboBox*>("printers");
                       offered = list->currentText();
                       list->setCurrentIndex(list->findText(testsupport::CupsQueues::kRoll80));
                       dialog->findChild<QSpinBox*>("copies")->setValue(3);
                       dialog->accept();
                   });
        // Index 1 preselects kA4; the result maps the chosen queue back to its index in printers
        // (2) together with the copy count.
        const auto choice = prompts.choosePrinter(printers, 1);
        QCOMPARE(offered, testsupport::CupsQueues::kA4);
        QVERIFY(choice.has_value());
        QCOMPARE(choice->printer, 2);
        QCOMPARE(choice->copies, 3);

        // A rejected dialog, here with no preselection (-1), must return no choice.
        steps.step([](QWidget* modal) { return modal->isVisible(); },
                   [](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
        QVERIFY(!prompts.choosePrinter(printers, -1).has_value());
    }
};

// QTEST_MAIN creates the application the widgets need; the moc include is required because the
// Q_OBJECT class is defined in this file.
QTEST_MAIN(PrintWindowsTest)
#include "PrintWindowsTest.moc"
