/*
 * Checks the message windows of the user interface. A question returns 1 for the first button or
 * Enter, and 2 for the second button, Esc or closing the window. A warning shows its text
 * unchanged with a single button. Warnings and errors show CR, CR LF and LF line breaks all as LF,
 * the warning in ui::OknoZpravy and the error in a QMessageBox. The busy window adds up progress
 * ticks and stops at its maximum. The function given to testsupport::MessageAnswers receives the
 * window the call under test shows, so the test can read and answer it before the blocking call
 * returns.
 */
#include "ui/BusyWindow.h"
#include "ui/OknoZpravy.h"
#include "ui/Zpravy.h"

#include "support/widgets/MessageAnswers.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

class MessageWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void questionAnswers_data();
    void questionAnswers();
    void warningShowsTheTextAsGiven();
    void lineBreaksOfAnyForm_data();
    void lineBreaksOfAnyForm();
    void busyWindowCountsTicks();
};

void MessageWindowsTest::questionAnswers_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("result");
    // Enter acts like the first button. Esc and closing the window both act like the second.
    QTest::newRow("first button") << "first" << 1;
    QTest::newRow("Enter") << "enter" << 1;
    QTest::newRow("second button") << "second" << 2;
    QTest::newRow("Esc") << "esc" << 2;
    QTest::newRow("window closed") << "close" << 2;
}

void MessageWindowsTest::questionAnswers()
{
    QFETCH(QString, action);
    QFETCH(int, result);
    QString first;
    QString second;
    // The button texts are read before any action, so every row checks them, the Esc and close
    // rows too.
    testsupport::MessageAnswers answers([&](QDialog& window) {
        auto* dlg = qobject_cast<ui::OknoZpravy*>(&window);
        QVERIFY(dlg);
        first = dlg->findChild<QPushButton*>("btnPrvni")->text();
        second = dlg->findChild<QPushButton*>("btnDruhe")->text();
        if (action == "first")
            dlg->findChild<QPushButton*>("btnPrvni")->click();
        else if (action == "second")
            dlg->findChild<QPushButton*>("btnDruhe")->click();
        else if (action == "enter")
            QTest::keyClick(dlg, Qt::Key_Return);
        else if (action == "esc")
            QTest::keyClick(dlg, Qt::Key_Escape);
        else
            dlg->close();
    });
    QCOMPARE(ui::otazka(nullptr, "Ukončit aplikaci Orvix-Účtenky ?"), result);
    // The question's buttons carry fixed texts, whatever the question says.
    QCOMPARE(first, QStringLiteral("Ukončit"));
    QCOMPARE(second, QStringLiteral("Storno"));
}

void MessageWindowsTest::warningShowsTheTextAsGiven()
{
    const QString text = QStringLiteral("Váš účet nepatří k žádnému dodavateli služeb !\n\nBudete odhlášen z aplikace.");
    QString shown;
    testsupport::MessageAnswers answers([&](QDialog& window) {
        auto* dlg = qobject_cast<ui::OknoZpravy*>(&window);
        QVERIFY(dlg);
        shown = dlg->text();
        // A warning has no second button, so Esc is the only way out here.
        QVERIFY(!dlg->findChild<QPushButton*>("btnDruhe"));
        QTest::keyClick(dlg, Qt::Key_Escape);
    });
    ui::varovani(nullptr, text, ui::Ikona::Stop);
    QCOMPARE(shown, text);
}

void MessageWindowsTest::lineBreaksOfAnyForm_data()
{
    QTest::addColumn<QString>("text");
    // The fatal error of a failed upgrade breaks its lines with lone CRs.
    QTest::newRow("CR") << QStringLiteral("Aktualizace databáze se nezdařila !\r\rAktuální verze databáze jsou:\r- Orvix-Technik: 30");
    QTest::newRow("CR LF") << QStringLiteral("Aktualizace databáze se nezdařila !\r\n\r\nAktuální verze databáze jsou:\r\n- Orvix-Technik: 30");
    QTest::newRow("LF") << QStringLiteral("Aktualizace databáze se nezdařila !\n\nAktuální verze databáze jsou:\n- Orvix-Technik: 30");
}

void MessageWindowsTest::lineBreaksOfAnyForm()
{
    QFETCH(QString, text);
    // The form every row is expected to be shown in, with each break as a single LF.
    const QString lines = QStringLiteral("Aktualizace databáze se nezdařila !\n\nAktuální verze databáze jsou:\n- Orvix-Technik: 30");
    QStringList kinds;
    testsupport::MessageAnswers answers([&kinds](QDialog& window) {
        kinds << QString::fromLatin1(window.metaObject()->className());
        // Presses the first button, whichever kind of window appears.
        testsupport::MessageAnswers::press(window, 1);
    });
    ui::varovani(nullptr, text);
    ui::chyba(nullptr, text);
    // The warning and the error use different window classes, but both show the same normalised
    // text.
    QCOMPARE(kinds, (QStringList{QStringLiteral("ui::OknoZpravy"), QStringLiteral("QMessageBox")}));
    QCOMPARE(answers.texts(), (QStringList{lines, lines}));
}

void MessageWindowsTest::busyWindowCountsTicks()
{
    ui::BusyWindow busy(nullptr, QStringLiteral("Aktualizace databáze..."));
    QCOMPARE(busy.title(), QStringLiteral("Aktualizace databáze..."));
    QCOMPARE(busy.text(), QStringLiteral("Čekejte prosím..."));
    busy.showNow();
    busy.setProgressMaximum(5);
    busy.advance();
    busy.advance(3);
    // 1 + 3 = 4 ticks.
    QCOMPARE(busy.progress(), 4);
    busy.advance(100);   // never beyond the maximum
    // 4 + 100 stops at the maximum of 5.
    QCOMPARE(busy.progress(), 5);
    busy.setText(QStringLiteral("Vydané doklady"));
    QCOMPARE(busy.text(), QStringLiteral("Vydané doklady"));
}

QTEST_MAIN(MessageWindowsTest)
#include "MessageWindowsTest.moc"
