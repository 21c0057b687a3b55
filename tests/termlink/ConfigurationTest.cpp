// The program writes "EcrCfg.ini" and the library reads it: both must take the
// same values from the same file.

#include "TermlinkFixture.h"

#include "payments/KestrelTerminal.h"

#include <QDir>
#include <QFile>

namespace {

using ConfigurationTest = TermlinkFixture;

QString logFile(const QString& folder)
{
    const QStringList logs = QDir(folder).entryList({"LOG_*.txt"}, QDir::Files);
    return logs.isEmpty() ? QString() : folder + "/" + logs.first();
}

TEST_F(ConfigurationTest, LibraryLogsIntoTheFolderTheProgramCreated)
{
    payments::KestrelTerminal terminal(QString::fromStdString(programDir()));
    payments::KestrelConfiguration config = terminal.getKestrelSetting();
    // Relative, so from the working folder for both, as the library does.
    config.Logger.PathLog = QString::fromUtf8("Žurnál terminálu");
    terminal.setKestrelSetting(config);

    ASSERT_EQ(api->OpenLibrary(QFile::encodeName(terminal.configFile()).constData()), 0);
    api->CloseLibrary();
    const QString work = QString::fromStdString(workDir());
    EXPECT_FALSE(logFile(work + QString::fromUtf8("/Žurnál terminálu")).isEmpty());
    EXPECT_FALSE(QDir(work + "/LogDef").exists());
}

} // namespace
