/*
 * GoogleTest cases for the program's start. They cover command-line parsing and the NovaVerze
 * update folder: when an installer counts as ready, which names are refused, clearing without
 * following links, and an installer that cannot run. They also cover the single-instance lock
 * folder and hand-over, and stopping by signal. Cases that need a real process run the built
 * program through ProgramRun, each with an instance name made from the case and this test's pid;
 * the others call the library functions in process. ScopedEnv points TMPDIR, HOME, XDG_RUNTIME_DIR
 * or ORVIX_INSTANCE_NAME elsewhere for one case and restores them afterwards.
 */
#include "app/CommandLine.h"
#include "app/NovaVerze.h"
#include "app/SingleInstance.h"

#include "support/TempProgramDir.h"
#include "ProgramRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using app::CommandLine;

TEST(CommandLine, OnlyExactlyPrintAndAnIdIsPrintOnly)
{
    struct Case
    {
        QStringList args;
        bool printOnly;
        QString id;
    };
    // Only the exact pair "/PRINT" plus one more argument is print-only; a lone switch, a third
    // argument or lower-case "/print" are not. The id is kept as text, even "abc".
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
    // novaVerze is matched case-sensitively.
    EXPECT_FALSE(app::parseCommandLine({"NovaVerze"}).novaVerze);
    EXPECT_EQ(app::dokladIdZTextu("125"), 125);
    // Only a positive whole number converts. Letters, an empty string, zero, negatives and
    // 99999999999, which is beyond the 32-bit int range, all give nullopt.
    for (const char* notADocument : {"abc", "12a", "", "0", "-1", "-2", "99999999999"})
        EXPECT_EQ(app::dokladIdZTextu(notADocument), std::nullopt) << notADocument;
}

namespace {

QString instanceName(const char* test)
{
    // For example, the case "second" in a test process with pid 4242 gives orvix-test-second-4242,
    // so runs in parallel never share a socket or lock.
    return QStringLiteral("orvix-test-%1-%2").arg(QString::fromLatin1(test)).arg(QCoreApplication::applicationPid());
}

// Sets an environment variable for the life of the object (an empty value unsets it).
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const QByteArray& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        set(value);
    }
    ~ScopedEnv()
    {
        // Restores the exact earlier state: a variable that was set, even to an empty value, is
        // put back, and one that was absent is removed.
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    void set(const QByteArray& value)
    {
        if (value.isEmpty())
            qunsetenv(m_name);
        else
            qputenv(m_name, value);
    }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

int modeOf(const QString& path)
{
    struct stat st;
    // Returns the permission bits (mask 07777, including setuid, setgid and sticky) of the path
    // itself, since lstat does not follow a link, or -1 when the path does not exist.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

constexpr uid_t kOtherUser = 65534; // nobody

QByteArray descriptor(const char* ready, const QString& name, const char* param = nullptr)
{
    // Builds the update descriptor text. The param attribute is written only when given, and the
    // name is inserted without escaping.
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

    // readyToInstall "0" is not ready even though the installer exists. With "1" the installer
    // resolves inside NovaVerze and nothing is logged.
    dir.write("NovaVerze/Aktualizace.xml", descriptor("0", "setup.sh"));
    EXPECT_FALSE(app::NovaVerze(dir.path(), false, logger).pripraveno());

    dir.write("NovaVerze/Aktualizace.xml", descriptor("1", "setup.sh", "/S /X"));
    app::NovaVerze ready(dir.path(), false, logger);
    EXPECT_TRUE(ready.pripraveno());
    EXPECT_EQ(ready.soubor(), QDir(dir.path()).filePath("NovaVerze/setup.sh"));
    EXPECT_EQ(ready.parametry(), "/S /X");
    EXPECT_TRUE(log.isEmpty());

    dir.write("NovaVerze/Aktualizace.xml", descriptor("1", "setup.sh"));
    // Without a param attribute the parameters are empty.
    EXPECT_EQ(app::NovaVerze(dir.path(), false, logger).parametry(), QString());
}

TEST(NovaVerze, AnInstallerOutsideTheFolderIsRefusedAndLogged)
{
    testsupport::TempProgramDir dir;
    dir.write("outside.sh", "#!/bin/sh\n");
    dir.write("NovaVerze/sub/inner.sh", "#!/bin/sh\n");
    QFile::link(dir.file("outside.sh"), dir.file("NovaVerze/link.sh"));
    // Each name must be refused: one leaving the folder, a subfolder written with either slash, a
    // link pointing outside, a missing file, an absolute path, an empty name and a folder. Each
    // refusal must log exactly one line.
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
    // Passing true as the second argument clears the folder, nested files included, but leaves the
    // program folder itself alone.
    app::NovaVerze cleared(dir.path(), true);
    EXPECT_FALSE(cleared.pripraveno());
    EXPECT_FALSE(QDir(dir.file("NovaVerze")).exists());
    // The program folder itself is untouched.
    EXPECT_TRUE(QDir(dir.path()).exists());
}

TEST(NovaVerze, ClearingNeverFollowsALink)
{
    testsupport::TempProgramDir dir;
    QTemporaryDir outside;
    const QString kept = QDir(outside.path()).filePath("keep.txt");
    const QString keptDeeper = QDir(outside.path()).filePath("sub/keep.txt");
    QDir().mkpath(QDir(outside.path()).filePath("sub"));
    for (const QString& path : {kept, keptDeeper}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    auto outsideIntact = [&] { return QFileInfo::exists(kept) && QFileInfo::exists(keptDeeper); };

    // "NovaVerze" itself a link: only the link goes.
    ASSERT_TRUE(QFile::link(outside.path(), dir.file("NovaVerze")));
    QStringList log;
    // The temporary object does its clearing during construction and is dropped at once. The
    // linked folder must produce exactly one log line.
    app::NovaVerze(dir.path(), true, [&log](const QString& line) { log << line; });
    EXPECT_TRUE(outsideIntact());
    // After the link is gone, NovaVerze is no longer a symlink, and the files it pointed to are
    // still there.
    EXPECT_FALSE(QFileInfo(dir.file("NovaVerze")).isSymLink());
    EXPECT_EQ(log.size(), 1);

    // Links inside it, to a folder and to a file outside: removed as links.
    dir.write("NovaVerze/setup.sh", "x");
    dir.write("NovaVerze/a/b.txt", "x");
    ASSERT_TRUE(QFile::link(outside.path(), dir.file("NovaVerze/dirlink")));
    ASSERT_TRUE(QFile::link(outside.path(), dir.file("NovaVerze/a/dirlink")));
    ASSERT_TRUE(QFile::link(kept, dir.file("NovaVerze/a/filelink")));
    // The whole folder must go while the outside files remain, so the links were removed as links,
    // never entered.
    app::NovaVerze(dir.path(), true);
    EXPECT_TRUE(outsideIntact());
    EXPECT_FALSE(QFileInfo::exists(dir.file("NovaVerze")));
    EXPECT_FALSE(QFileInfo(dir.file("NovaVerze")).isSymLink());
}

TEST(NovaVerze, AnInstallerThatCannotRunIsReportedAndTheProgramStarts)
{
    // In-process: the start reports the system's reason.
    for (const bool executable : {true, false}) {
        SCOPED_TRACE(executable ? "executable" : "without the execute bit");
        testsupport::TempProgramDir dir;
        const QString marker = dir.file("installer-ran");
        // The script touches a marker file so that its run can be observed.
        dir.write("NovaVerze/setup.sh", "#!/bin/sh\ntouch '" + marker.toUtf8() + "'\n");
        QFile::setPermissions(dir.file("NovaVerze/setup.sh"),
                              executable ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                         : QFile::ReadOwner | QFile::WriteOwner);
        dir.write("NovaVerze/Aktualizace.xml", descriptor("1", "setup.sh"));
        app::NovaVerze nv(dir.path(), false);
        ASSERT_TRUE(nv.pripraveno());
        QString reason;
        EXPECT_EQ(nv.spustit(&reason), executable);
        if (executable) {
            // spustit() may return before the script has finished, so the test polls for the
            // marker for up to 100 × 20 ms = 2 seconds.
            for (int i = 0; i < 100 && !QFileInfo::exists(marker); ++i)
                QThread::msleep(20);
            EXPECT_TRUE(QFileInfo::exists(marker));
        } else {
            // Without the execute bit, the reason carries the system's error text.
            EXPECT_TRUE(reason.contains("Permission denied")) << reason.toStdString();
        }
    }

    // The program: it logs the failure, tells the operator (the warning waits
    // for him) and goes on instead of ending.
    testsupport::TempProgramDir dir;
    dir.write("NovaVerze/setup.sh", "#!/bin/sh\n");
    QFile::setPermissions(dir.file("NovaVerze/setup.sh"), QFile::ReadOwner | QFile::WriteOwner);
    dir.write("NovaVerze/Aktualizace.xml", descriptor("1", "setup.sh"));
    ProgramRun program(dir.path(), instanceName("installer"));
    ASSERT_TRUE(program.start());
    // The log must name the installer's path. One second later the program must still be running,
    // and SIGTERM must then end it with exit code 0.
    ASSERT_TRUE(program.waitForLog("Instalaci nové verze"));
    EXPECT_TRUE(program.log().contains(dir.file("NovaVerze/setup.sh")));
    QThread::msleep(1000);
    EXPECT_TRUE(program.running());
    ASSERT_GE(program.terminate(), 0);
    EXPECT_EQ(program.process().exitCode(), 0);
}

TEST(SingleInstance, ASecondInstanceHandsOverAndEndsWithZero)
{
    testsupport::TempProgramDir dir;
    const QString name = instanceName("second");
    ProgramRun first(dir.path(), name);
    ASSERT_TRUE(first.start());
    // The second start with the same name must end normally with 0, while the first keeps running.
    ASSERT_TRUE(first.waitUntilListening());

    ProgramRun second(dir.path(), name);
    ASSERT_TRUE(second.start());
    ASSERT_TRUE(second.process().waitForFinished(15000));
    EXPECT_EQ(second.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.process().exitCode(), 0);
    EXPECT_TRUE(first.running());

    // A print-only run never takes the lock: it runs beside the interactive one
    // (and, without a database to read the document from, prints nothing: 1).
    dir.write("Orvix-Vaduvod Setup.xml", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<konfigurace>\r\n"
                                         "  <databaze>\r\n    <fbClient>/nonexistent/libfbclient.so</fbClient>\r\n"
                                         "  </databaze>\r\n</konfigurace>\r\n");
    // The print run gets the same instance name but must not be turned away by the running
    // instance.
    ProgramRun print(dir.path(), name);
    ASSERT_TRUE(print.start({"/PRINT", "12"}));
    ASSERT_TRUE(print.process().waitForFinished(15000));
    EXPECT_EQ(print.process().exitCode(), 1);

    // send() finds the socket through ORVIX_INSTANCE_NAME, so the test's own environment is given
    // the same name first. The force-close command must end the first instance with 0.
    const ScopedEnv instance("ORVIX_INSTANCE_NAME", name.toLocal8Bit());
    EXPECT_TRUE(app::SingleInstance::send(app::SingleInstance::kForceCloseCommand));
    ASSERT_TRUE(first.process().waitForFinished(15000));
    EXPECT_EQ(first.process().exitCode(), 0);
}

// The lock and the socket lie in a folder that only this user can write to,
// so that nothing another local user plants can block or answer for the instance.
TEST(SingleInstance, LockFolderIsPrivateToTheUser)
{
    QTemporaryDir tmp;
    QTemporaryDir home;
    const ScopedEnv tmpdir("TMPDIR", tmp.path().toLocal8Bit());
    const ScopedEnv homeDir("HOME", home.path().toLocal8Bit());
    // XDG_RUNTIME_DIR starts unset and is set for each case below. own is the fallback folder in
    // TMPDIR, named with the user id.
    ScopedEnv runtime("XDG_RUNTIME_DIR", {});
    const QString own = QDir(tmp.path()).filePath(QStringLiteral("orvix-vaduvod-%1").arg(::getuid()));

    struct Case
    {
        const char* what;
        int mode;            // of the folder XDG_RUNTIME_DIR names; -1: a link to a private folder, 0: missing
        bool otherOwner;
        bool used;
    };
    const Case cases[] = {
        {"private runtime folder", 0700, false, true},
        {"runtime folder open to others", 0755, false, false},
        {"runtime folder others may write", 0777, false, false},
        {"runtime folder that is a link", -1, false, false},
        {"missing runtime folder", 0, false, false},
        {"runtime folder of another user", 0700, true, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.otherOwner && ::getuid() != 0)
            continue;   // only root can give a folder to another user
        QTemporaryDir base;
        const QString folder = QDir(base.path()).filePath(QString::number(++n));
        if (c.mode > 0) {
            ASSERT_TRUE(QDir().mkdir(folder));
            ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.mode), 0);
            if (c.otherOwner) {
                ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), kOtherUser, kOtherUser), 0);
            }
        } else if (c.mode < 0) {
            // Mode -1: the runtime path is a link to the test's temporary folder, and it must be
            // refused because it is a link.
            ASSERT_TRUE(QFile::link(tmp.path(), folder));
        }
        runtime.set(folder.toLocal8Bit());
        EXPECT_EQ(app::SingleInstance::folder(), c.used ? folder : own);
    }
    runtime.set({});
    // By the end of the cases, the fallback folder must exist with mode 0700.
    EXPECT_EQ(modeOf(own), 0700);

    // The program's own folder in the temporary folder taken by somebody
    // else: the program goes to the home folder. Non-root tests plant a link.
    ASSERT_TRUE(QDir(own).removeRecursively());
    // As root the fallback folder is handed to nobody with mode 0777; otherwise a link to home is
    // planted instead. Either way it is refused, and the program must move to .orvix-vaduvod in
    // HOME, created with mode 0700.
    if (::getuid() == 0) {
        ASSERT_TRUE(QDir().mkdir(own));
        ASSERT_EQ(::chmod(QFile::encodeName(own).constData(), 0777), 0);
        ASSERT_EQ(::chown(QFile::encodeName(own).constData(), kOtherUser, kOtherUser), 0);
    } else {
        ASSERT_TRUE(QFile::link(home.path(), own));
    }
    const QString inHome = QDir(home.path()).filePath(".orvix-vaduvod");
    EXPECT_EQ(app::SingleInstance::folder(), inHome);
    EXPECT_EQ(modeOf(inHome), 0700);
}

TEST(SingleInstance, ALockPlantedInTheSharedTemporaryFolderBlocksNothing)
{
    testsupport::TempProgramDir dir;
    QTemporaryDir tmp;
    QTemporaryDir home;
    const QString name = instanceName("planted");
    const ScopedEnv tmpdir("TMPDIR", tmp.path().toLocal8Bit());
    const ScopedEnv homeDir("HOME", home.path().toLocal8Bit());
    const ScopedEnv runtime("XDG_RUNTIME_DIR", {});
    // Where the lock used to lie: a lock of a live process (pid 1), owned by
    // another user where the test may do that.
    const QString planted = QDir(tmp.path()).filePath(QStringLiteral("%1-%2.lock").arg(name).arg(::getuid()));
    {
        QFile f(planted);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The planted file is written to look like a running instance's lock on this host.
        f.write("1\norvix-uctenky\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    }
    if (::getuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(planted).constData(), kOtherUser, kOtherUser), 0);
    }

    ProgramRun program(dir.path(), name);
    QProcessEnvironment env;
    env.insert("TMPDIR", tmp.path());
    env.insert("HOME", home.path());
    // An empty XDG_RUNTIME_DIR in the extra variables replaces the inherited one, so the child
    // picks the same folder that SingleInstance::folder() finds in the test below.
    env.insert("XDG_RUNTIME_DIR", QString());
    ASSERT_TRUE(program.start({}, env));
    ASSERT_TRUE(program.waitUntilListening());
    EXPECT_TRUE(program.running());

    const ScopedEnv instance("ORVIX_INSTANCE_NAME", name.toLocal8Bit());
    // The program's real lock must lie in the private folder, not at the planted path, and the
    // force-close command must end the program with 0.
    EXPECT_TRUE(QFileInfo::exists(QDir(app::SingleInstance::folder()).filePath(app::SingleInstance::name() + ".lock")));
    EXPECT_TRUE(app::SingleInstance::send(app::SingleInstance::kForceCloseCommand));
    ASSERT_TRUE(program.process().waitForFinished(15000));
    EXPECT_EQ(program.process().exitCode(), 0);
}

// A stop signal ends the program in order (exit code 0, well before the
// watchdog), also in print-only mode, which waits here in its error box.
TEST(StopSignal, EndsTheProgramInOrderInBothModes)
{
    // Without a configuration, both modes stop at their first message. After 1.5 seconds the
    // program must still be running. SIGTERM must then end it normally, with code 0, in under 3
    // seconds, and with no "se nedokončilo" text in the log.
    for (const QStringList& arguments : {QStringList(), QStringList({"/PRINT", "12"})}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        testsupport::TempProgramDir dir;   // no configuration: the program waits in its first message
        ProgramRun program(dir.path(), instanceName("term"));
        ASSERT_TRUE(program.start(arguments));
        QThread::msleep(1500);
        ASSERT_TRUE(program.running());
        const qint64 ms = program.terminate();
        ASSERT_GE(ms, 0) << "the program did not end";
        EXPECT_LT(ms, 3000);
        EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.process().exitCode(), 0);
        EXPECT_FALSE(program.log().contains("se nedokončilo"));
    }
}
