// Renders the card-payment windows for the documentation:
//   payments_screenshots <folder>
// The progress window waiting with its countdown, approved, declined and with
// an unknown outcome, and the signature question.

#include "payments/FrmPTerminalPrubeh.h"
#include "payments/PrubehPlatby.h"
#include "payments/TextyTerminalu.h"
#include "support/widgets/MessageAnswers.h"
#include "support/widgets/Screenshots.h"

#include "ui/OknoZpravy.h"

#include <QApplication>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

// Renders each state of the progress window, plus the signature question, into the folder taken
// from the command line. It exits with 2 when screenshotFolder yields no folder, 1 if any capture
// failed, and 0 otherwise.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QString slozka = testsupport::screenshotFolder(argc, argv, "payments_screenshots");
    if (slozka.isEmpty())
        return 2;
    bool ok = true;

    // A shown parent sized like a main window, for the progress window to open over.
    QWidget hlavni;
    hlavni.resize(1024, 700);
    hlavni.show();

    payments::FrmPTerminalPrubeh okno(&hlavni);
    // Started at 60 seconds and set to 47, so the waiting shot shows a countdown part way down.
    okno.zahajit(60);
    okno.setOdpocet(47);
    ok &= testsupport::saveScreenshot(okno, slozka + QStringLiteral("/terminal-waiting.png"));

    using Stav = payments::VysledekPokusu::Stav;
    okno.ukazVysledek({Stav::Schvaleno, 0, payments::textVysledku(0)});
    ok &= testsupport::saveScreenshot(okno, slozka + QStringLiteral("/terminal-approved.png"));

    okno.ukazVysledek({Stav::Zamitnuto, 51, payments::textVysledku(51)});
    ok &= testsupport::saveScreenshot(okno, slozka + QStringLiteral("/terminal-declined.png"));

    okno.ukazVysledek({Stav::Neznamy, -200, payments::textVysledku(-200)});
    ok &= testsupport::saveScreenshot(okno, slozka + QStringLiteral("/terminal-unknown.png"));

    okno.ukazVysledek({Stav::ChybaNastaveni, -2, payments::textVysledku(-2)});
    ok &= testsupport::saveScreenshot(okno, slozka + QStringLiteral("/terminal-library-missing.png"));

    // The callback receives the open signature question, saves its picture and presses button 2,
    // which closes it so the call below can return.
    testsupport::MessageAnswers answers([&](QDialog& otazka) {
        ok &= otazka.grab().save(slozka + QStringLiteral("/signature-question.png"));
        testsupport::MessageAnswers::press(otazka, 2);
    });
    payments::PrubehPlatby::otazkaPodpisu(&okno);
    // Exactly one question must have been seen.
    ok &= answers.texts().size() == 1;
    return ok ? 0 : 1;
}
