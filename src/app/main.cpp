#include "app/CommandLine.h"
#include "app/ExportBezOkna.h"
#include "app/FrmOrvixMain.h"
#include "app/NovaVerze.h"
#include "app/SignalStop.h"
#include "app/SingleInstance.h"

#include "common/ProgramDir.h"
#include "db/Firebird.h"
#include "payments/KestrelTerminal.h"
#include "settings/DataModul.h"
#include "ui/Zpravy.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <memory>

namespace {

// No window system is needed: the accountant's scripts may run where there is none.
int exportBezOkna(int argc, char* argv[], const app::CommandLine& commandLine)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Orvix-Účtenky"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION));
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    const QString programDir = common::programDir();
    // A stop signal ends the run through the watchdog; the file is then not written.
    app::SignalStop signalStop(
        [programDir](const QString& line) { settings::DataModul(programDir).zapisLog(QString(), line, true); });
    settings::DataModul dataModul(programDir);
    db::Firebird firebird;
    QString chyba;
    const int kod = app::ExportBezOkna(dataModul, firebird).spustit(commandLine, chyba);
    if (kod != app::ExportBezOkna::kZapsano)
        std::fprintf(stderr, "%s\n", chyba.toUtf8().constData());
    return kod;
}

} // namespace

int main(int argc, char* argv[])
{
    // Before any thread exists, so that every thread inherits it.
    app::SignalStop::blockStopSignals();

    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const app::CommandLine commandLine = app::parseCommandLine(arguments);
    if (commandLine.exportBezOkna != app::CommandLine::Export::Zadny)
        return exportBezOkna(argc, argv, commandLine);

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvix-Účtenky"));
    QApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION));
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Czech), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    const QString programDir = common::programDir();
    const auto appLog = [programDir](const QString& line) {
        settings::DataModul(programDir).zapisLog(QString(), line, true);
    };

    // Stop signals are read from here on. Until the main window takes them
    // over, a stop closes whatever message is open and the program ends.
    app::SignalStop signalStop(appLog);
    const QMetaObject::Connection beforeMainWindow =
        QObject::connect(&signalStop, &app::SignalStop::stopRequested, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });

    // The interactive instance holds the per-user lock for its whole life; a
    // second one asks the first to come to the front and ends.
    std::unique_ptr<app::SingleInstance> instance;
    if (!commandLine.jenTiskDokladu) {
        instance = std::make_unique<app::SingleInstance>();
        switch (instance->acquire()) {
        case app::SingleInstance::Result::Acquired:
            break;
        case app::SingleInstance::Result::OtherInstance:
            app::SingleInstance::send(app::SingleInstance::kFrontCommand);
            return 0;
        case app::SingleInstance::Result::Unavailable:
            // Refusing to start would let whatever blocks the lock block the program.
            appLog(QStringLiteral("Zámek jediné spuštěné instance nelze vytvořit, aplikace běží bez něj."));
            instance.reset();
            break;
        }
        QApplication::setApplicationDisplayName(app::FrmOrvixMain::kTitulek);

        app::NovaVerze novaVerze(programDir, commandLine.novaVerze, appLog);
        if (novaVerze.pripraveno()) {
            QString chyba;
            if (novaVerze.spustit(&chyba))
                return 0;
            appLog(QStringLiteral("Instalaci nové verze \"%1\" nelze spustit: %2").arg(novaVerze.soubor(), chyba));
            ui::varovani(nullptr, QStringLiteral("Instalaci nové verze aplikace nelze spustit.\n\n%1\n%2\n\n"
                                                 "Aplikace se spustí v dosavadní verzi.")
                                      .arg(novaVerze.soubor(), chyba));
        }
    }
    if (signalStop.requested())
        return 0;
    QObject::disconnect(beforeMainWindow);

    settings::DataModul dataModul(programDir);
    db::Firebird firebird;
    std::unique_ptr<payments::KestrelTerminal> kestrelTerminal;
    if (!commandLine.jenTiskDokladu)
        kestrelTerminal = std::make_unique<payments::KestrelTerminal>(programDir);

    app::FrmOrvixMain mainWindow(dataModul, firebird, commandLine, instance.get(), &signalStop);
    if (mainWindow.ukoncitIhned())
        return 0;
    mainWindow.show();
    // A stop during the first showing can close the window before the event
    // loop runs; the loop would then wait for a window that is gone.
    if (mainWindow.ukonceno())
        return 0;
    const int result = QApplication::exec();
    if (instance)
        instance->release();
    return result != 0 ? result : mainWindow.navratovyKod();
}
