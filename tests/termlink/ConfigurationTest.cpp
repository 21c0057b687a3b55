// The program writes "EcrCfg.ini" and the library reads it: both must take the
// same values from the same file.

#include "TermlinkFixture.h"

#include "payments/KestrelTerminal.h"

#include <QDir>
#include <QFile>

namespace {

using ConfigurationTest = TermlinkFixture;

// Returns the path of the first LOG_*.txt file listed in the folder, or an empty string when there
// is none, which the tests read as no log written.
QString logFile(const QString& folder)
{
    const QStringList logs = QDir(folder).entryList({"LOG_*.txt"}, QDir::Files);
    return logs.isEmpty() ? QString() : folder + "/" + logs.first();
}

// A missing or unreadable file gives an empty array, so a missing log shows up as a failed
// contains() check.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(ConfigurationTest, LibraryLogsIntoTheFolderTheProgramCreated)
{
    payments::KestrelTerminal terminal(QString::fromStdString(programDir()));
    payments::KestrelConfiguration config = terminal.getKestrelSetting();
    // Relative, so from the working folder for both, as the library does.
    config.Logger.PathLog = QString::fromUtf8("Žurnál terminálu");
    terminal.setKestrelSetting(config);

    // The library opens the configuration the program has just written. A log inside the relative
    // folder under the working folder shows it read the same PathLog, and the test also requires
    // that no LogDef folder appears there.
    ASSERT_EQ(api->OpenLibrary(QFile::encodeName(terminal.configFile()).constData()), 0);
    api->CloseLibrary();
    const QString work = QString::fromStdString(workDir());
    EXPECT_FALSE(logFile(work + QString::fromUtf8("/Žurnál terminálu")).isEmpty());
    EXPECT_FALSE(QDir(work + "/LogDef").exists());
}

TEST_F(ConfigurationTest, RepeatedSectionCountsOnceForProgramAndLibrary)
{
    // The file repeats [General] in other letter case and repeats [Logger]. Only the first of each
    // counts, so timeConfirm=5000 and Level=WARNING are ignored, and the program keeps the confirm
    // timeout at 15000 and the level at ERROR.
    const std::string path = writeConfig("[General]\r\nDefaultProfile=Profile_Eth\r\n"
                                         "[Logger]\r\nLogging=1\r\nLevel=ERROR\r\nPathLog=" + programDir() + "\r\n"
                                         "[GENERAL]\r\ntimeConfirm=5000\r\n"
                                         "[Logger]\r\nLevel=WARNING\r\n");
    payments::KestrelTerminal terminal(QString::fromStdString(programDir()));
    ASSERT_EQ(terminal.loadSetting(), 0);
    EXPECT_EQ(terminal.getKestrelSetting().Timeout.Confirm, 15000u);
    EXPECT_EQ(terminal.getKestrelSetting().Logger.Level, "ERROR");

    ASSERT_EQ(api->OpenLibrary(path.c_str()), 0);
    api->CloseLibrary();
    const QByteArray log = readAll(logFile(QString::fromStdString(programDir())));
    // The library's own log must show the same 15000 confirm timeout, so it skipped the repeated
    // section as well.
    EXPECT_TRUE(log.contains("[DEBUG] [Timeout Confirm = 15000]")) << log.toStdString();
}

} // namespace
