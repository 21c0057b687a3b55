#include "app/CommandLine.h"
#include "app/FrmOrvixMain.h"
#include "app/NovaVerze.h"
#include "app/SignalStop.h"
#include "app/SingleInstance.h"

#include "common/ProgramDir.h"
#include "db/Firebird.h"
#include "payments/KestrelTerminal.h"
#include "settings/DataModul.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

int main(int argc, char* argv[])
{
    // Before any thread exists, so that every thread inherits it.
    app::SignalStop::blockStopSignals();

    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const app::CommandLine commandLine = app::parseCommandLine(arguments);

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvix-Účtenky"));
    QApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION));
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Czech), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    const QString programDir = common::programDir();

    // The interactive instance holds the per-user lock for its whole life; a
    // second one asks the first to come to the front and ends.
    std::unique_ptr<app::SingleInstance> instance;
    if (!commandLine.jenTiskDokladu) {
        instance = std::make_unique<app::SingleInstance>();
        if (!instance->acquire()) {
            app::SingleInstance::send(app::SingleInstance::PrikazPopredi);
            return 0;
        }
        QApplication::setApplicationDisplayName(app::FrmOrvixMain::Titulek);

        app::NovaVerze novaVerze(programDir, commandLine.novaVerze, [&programDir](const QString& line) {
            settings::DataModul(programDir).zapisLog(QString(), line, true);
        });
        if (novaVerze.pripraveno()) {
            novaVerze.spustit();
            return 0;
        }
    }

    settings::DataModul dataModul(programDir);
    db::Firebird firebird;
    std::unique_ptr<payments::KestrelTerminal> kestrelTerminal;
    if (!commandLine.jenTiskDokladu)
        kestrelTerminal = std::make_unique<payments::KestrelTerminal>(programDir);

    app::FrmOrvixMain mainWindow(dataModul, firebird, commandLine, instance.get());
    if (mainWindow.ukoncitIhned())
        return 0;
    mainWindow.show();
    const int result = QApplication::exec();
    if (instance)
        instance->release();
    return result != 0 ? result : mainWindow.navratovyKod();
}
