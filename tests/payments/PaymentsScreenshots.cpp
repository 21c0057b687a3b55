// Renders the card-payment windows for the documentation:
//   payments_screenshots <folder>
// The progress window waiting with its countdown, approved, declined and with
// an unknown outcome, and the signature question.

#include "payments/FrmPTerminalPrubeh.h"
#include "payments/PrubehPlatby.h"
#include "payments/TextyTerminalu.h"
#include "support/widgets/MessageAnswers.h"

#include "ui/OknoZpravy.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QTextStream>
#include <QTimer>

namespace {

bool ulozit(QWidget& okno, const QString& cesta)
{
    QTest::qWait(200);
    return okno.grab().save(cesta);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: payments_screenshots <folder>\n";
        return 2;
    }
    const QDir slozka(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(slozka.path());
    bool ok = true;

    QWidget hlavni;
    hlavni.resize(1024, 700);
    hlavni.show();

    payments::FrmPTerminalPrubeh okno(&hlavni);
    okno.zahajit(60);
    okno.setOdpocet(47);
    ok &= ulozit(okno, slozka.filePath(QStringLiteral("terminal-waiting.png")));

    using Stav = payments::VysledekPokusu::Stav;
    okno.ukazVysledek({Stav::Schvaleno, 0, payments::textVysledku(0)});
    ok &= ulozit(okno, slozka.filePath(QStringLiteral("terminal-approved.png")));

    okno.ukazVysledek({Stav::Zamitnuto, 51, payments::textVysledku(51)});
    ok &= ulozit(okno, slozka.filePath(QStringLiteral("terminal-declined.png")));

    okno.ukazVysledek({Stav::Neznamy, -200, payments::textVysledku(-200)});
    ok &= ulozit(okno, slozka.filePath(QStringLiteral("terminal-unknown.png")));

    okno.ukazVysledek({Stav::ChybaNastaveni, -2, payments::textVysledku(-2)});
    ok &= ulozit(okno, slozka.filePath(QStringLiteral("terminal-library-missing.png")));

    testsupport::MessageAnswers answers([&](QDialog& otazka) {
        ok &= otazka.grab().save(slozka.filePath(QStringLiteral("signature-question.png")));
        testsupport::MessageAnswers::press(otazka, 2);
    });
    payments::PrubehPlatby::otazkaPodpisu(&okno);
    ok &= answers.texts().size() == 1;
    return ok ? 0 : 1;
}
