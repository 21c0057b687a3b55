#include "app/CommandLine.h"
#include "app/NovaVerze.h"
#include "app/SingleInstance.h"

#include "support/TempProgramDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

using app::CommandLine;

TEST(CommandLine, OnlyExactlyPrintAndAnIdIsPrintOnly)
{
    struct Case
    {
        QStringList args;
        bool printOnly;
        QString id;
    };
    const Case cases[] = {
        {{}, false, {}},
        {{"/PRINT", "125"}, true, "125"},
        {{"/PRINT"}, false, {}},
        {{"/PRINT", "125", "x"}, false, {}},
        {{"/print", "125"}, false, {}},
        {{"/PRINT", "abc"}, true, "abc"},
        {{"novaVerze"}, false, {}},
    };
    for (const Case& c : cases) {
        const CommandLine cl = app::parseCommandLine(c.args);
        EXPECT_EQ(cl.jenTiskDokladu, c.printOnly) << c.args.join(' ').toStdString();
        EXPECT_EQ(cl.parametrDokladID, c.id) << c.args.join(' ').toStdString();
    }
    EXPECT_TRUE(app::parseCommandLine({"novaVerze"}).novaVerze);
    EXPECT_FALSE(app::parseCommandLine({"NovaVerze"}).novaVerze);
    EXPECT_EQ(app::dokladIdFromText("125"), 125);
    for (const char* notADocument : {"abc", "12a", "", "0", "-1", "-2", "99999999999"})
        EXPECT_EQ(app::dokladIdFromText(notADocument), std::nullopt) << notADocument;
}

namespace {

QByteArray descriptor(const char* ready, const QString& name, const char* param = nullptr)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<aktualizace>\r\n  <files readyToInstall=\"";
    xml += ready;
    xml += "\"/>\r\n  <run name=\"" + name.toUtf8() + "\"";
    if (param)
        xml += QByteArray(" param=\"") + param + "\"";
    xml += "/>\r\n</aktualizace>\r\n";
    return xml;
}

} // namespace

TEST(NovaVerze, ReadyOnlyWithReadyOneAndAnInstallerInsideTheFolder)
{
    testsupport::TempProgramDir dir;
    dir.write("NovaVerze/setup.sh", "#!/bin/sh\n");
    QStringList log;
    auto logger = [&log](const QString& line) { log << line; };

    dir.write("NovaVerze/Aktualizace.xml", descriptor("0", "setup.sh"));
    EXPECT_FALSE(app::NovaVerze(dir.path(), false, logger).pripraveno());

    dir.write("NovaVerze/Aktualizace.xml", descriptor("1", "setup.sh", "/S /X"));
    app::NovaVerze ready(dir.path(), false, logger);
    EXPECT_TRUE(ready.pripraveno());
    EXPECT_EQ(ready.soubor(), QDir(dir.path()).filePath("NovaVerze/setup.sh"));
    EXPECT_EQ(ready.parametry(), "/S /X");
    EXPECT_TRUE(log.isEmpty());

    dir.write("NovaVerze/Aktualizace.xml", descriptor("1", "setup.sh"));
    EXPECT_EQ(app::NovaVerze(dir.path(), false, logger).parametry(), QString());
}

TEST(NovaVerze, AnInstallerOutsideTheFolderIsRefusedAndLogged)
{
    testsupport::TempProgramDir dir;
    dir.write("outside.sh", "#!/bin/sh\n");
    dir.write("NovaVerze/sub/inner.sh", "#!/bin/sh\n");
    QFile::link(dir.file("outside.sh"), dir.file("NovaVerze/link.sh"));
    for (const QString& name : {QStringLiteral("../outside.sh"), QStringLiteral("sub/inner.sh"),
                                QStringLiteral("sub\\inner.sh"), QStringLiteral("link.sh"), QStringLiteral("missing.sh"),
                                QStringLiteral("/bin/sh"), QString(), QStringLiteral("sub")}) {
        dir.write("NovaVerze/Aktualizace.xml", descriptor("1", name));
        QStringList log;
        app::NovaVerze nv(dir.path(), false, [&log](const QString& line) { log << line; });
        EXPECT_FALSE(nv.pripraveno()) << name.toStdString();
        EXPECT_EQ(log.size(), 1) << name.toStdString();
    }
}

TEST(NovaVerze, NovaVerzeArgumentClearsTheFolder)
{
    testsupport::TempProgramDir dir;
    // Without the folder nothing changes.
    app::NovaVerze none(dir.path(), true);
    EXPECT_FALSE(none.pripraveno());
    EXPECT_FALSE(QDir(dir.file("NovaVerze")).exists());

    dir.write("NovaVerze/Aktualizace.xml", descriptor("1", "setup.sh"));
    dir.write("NovaVerze/setup.sh", "x");
    dir.write("NovaVerze/a/b/c.txt", "x");
    app::NovaVerze cleared(dir.path(), true);
    EXPECT_FALSE(cleared.pripraveno());
    EXPECT_FALSE(QDir(dir.file("NovaVerze")).exists());
    // The program folder itself is untouched.
    EXPECT_TRUE(QDir(dir.path()).exists());
}

TEST(SingleInstance, ASecondInstanceHandsOverAndEndsWithZero)
{
    testsupport::TempProgramDir dir;
    const QByteArray name = "orvix-test-" + QByteArray::number(QCoreApplication::applicationPid());
    qputenv("ORVIX_INSTANCE_NAME", name);
    const QString program = QDir(testsupport::binDir()).filePath("orvix-uctenky");

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ORVIX_PROGRAM_DIR", dir.path());
    env.insert("ORVIX_INSTANCE_NAME", QString::fromLatin1(name));
    env.insert("QT_QPA_PLATFORM", "offscreen");

    QProcess first;
    first.setProcessEnvironment(env);
    first.start(program, {});
    ASSERT_TRUE(first.waitForStarted());
    // The first instance holds the lock once its socket answers.
    bool up = false;
    for (int i = 0; i < 100 && !up; ++i) {
        QThread::msleep(100);
        up = app::SingleInstance::send("ping", 200);
    }
    ASSERT_TRUE(up);

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(program, {});
    ASSERT_TRUE(second.waitForFinished(15000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    // A print-only run never takes the lock: it runs beside the interactive one
    // (and, without a database to read the document from, prints nothing: 1).
    dir.write("Orvix-Vaduvod Setup.xml", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<konfigurace>\r\n"
                                         "  <databaze>\r\n    <fbClient>/nonexistent/libfbclient.so</fbClient>\r\n"
                                         "  </databaze>\r\n</konfigurace>\r\n");
    QProcess print;
    print.setProcessEnvironment(env);
    print.start(program, {"/PRINT", "12"});
    ASSERT_TRUE(print.waitForFinished(15000));
    EXPECT_EQ(print.exitCode(), 1);

    EXPECT_TRUE(app::SingleInstance::send(app::SingleInstance::PrikazUkoncit));
    ASSERT_TRUE(first.waitForFinished(15000));
    EXPECT_EQ(first.exitCode(), 0);
    qunsetenv("ORVIX_INSTANCE_NAME");
}

TEST(SingleInstance, TerminationSignalClosesTheProgramInOrder)
{
    testsupport::TempProgramDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ORVIX_PROGRAM_DIR", dir.path());
    env.insert("ORVIX_INSTANCE_NAME", "orvix-test-term-" + QString::number(QCoreApplication::applicationPid()));
    env.insert("QT_QPA_PLATFORM", "offscreen");

    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QDir(testsupport::binDir()).filePath("orvix-uctenky"), {});
    ASSERT_TRUE(program.waitForStarted());
    // Without a configuration the program waits in its first warning.
    QThread::msleep(1500);
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(15000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}
