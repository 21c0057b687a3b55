#include "ui/BusyWindow.h"
#include "ui/ZpravaDialog.h"
#include "ui/Zpravy.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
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
    QTimer::singleShot(100, [&] {
        auto* dlg = qobject_cast<ui::ZpravaDialog*>(QApplication::activeModalWidget());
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
    QCOMPARE(first, QStringLiteral("Ukončit"));
    QCOMPARE(second, QStringLiteral("Storno"));
}

void MessageWindowsTest::warningShowsTheTextAsGiven()
{
    const QString text = QStringLiteral("Váš účet nepatří k žádnému dodavateli služeb !\n\nBudete odhlášen z aplikace.");
    QString shown;
    QTimer::singleShot(100, [&] {
        auto* dlg = qobject_cast<ui::ZpravaDialog*>(QApplication::activeModalWidget());
        QVERIFY(dlg);
        shown = dlg->text();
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
    const QString lines = QStringLiteral("Aktualizace databáze se nezdařila !\n\nAktuální verze databáze jsou:\n- Orvix-Technik: 30");
    QString warning;
    QString fatal;
    QTimer::singleShot(100, [&] {
        auto* dlg = qobject_cast<ui::ZpravaDialog*>(QApplication::activeModalWidget());
        QVERIFY(dlg);
        warning = dlg->text();
        dlg->findChild<QPushButton*>("btnPrvni")->click();
    });
    ui::varovani(nullptr, text);
    QTimer::singleShot(100, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        fatal = box->text();
        box->accept();
    });
    ui::chyba(nullptr, text);
    QCOMPARE(warning, lines);
    QCOMPARE(fatal, lines);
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
    QCOMPARE(busy.progress(), 4);
    busy.advance(100);   // never beyond the maximum
    QCOMPARE(busy.progress(), 5);
    busy.setText(QStringLiteral("Vydané doklady"));
    QCOMPARE(busy.text(), QStringLiteral("Vydané doklady"));
}

QTEST_MAIN(MessageWindowsTest)
#include "MessageWindowsTest.moc"
