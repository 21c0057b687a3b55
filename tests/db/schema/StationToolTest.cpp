/*
 * Runs the orvix-stationdb tool as a child process with different command lines and checks its
 * exit code, its two output streams and the database file it leaves behind. runTool starts the
 * binary from the test bin directory and captures everything in a ToolRun. Each test gets a fresh
 * temporary directory through the fixture, so file names can repeat between tests. The tests
 * expect 0 on success, 2 for refused arguments or an existing file, and 1 for a database error.
 * Created files are then opened embedded through db::Firebird to read the stored versions and the
 * engine's monitoring values.
 */
#include "support/TempProgramDir.h"
#include "support/TestDatabase.h"

#include "BulkMode.h"

#include "db/Firebird.h"
#include "db/Query.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Result of one run; it keeps its defaults when the tool does not finish in time.
struct ToolRun
{
    // Stays -1 on timeout or crash, so it can never match an expected 0, 1 or 2.
    int exitCode = -1;
    QString out;
    QString err;
};

// Waits at most 120000 ms, two minutes, for the tool to finish. On timeout it returns at once with
// exit code -1 and both streams empty.
ToolRun runTool(const QStringList& arguments)
{
    QProcess process;
    process.start(testsupport::binDir() + QStringLiteral("/orvix-stationdb"), arguments);
    ToolRun run;
    if (!process.waitForFinished(120000))
        return run;
    // A crash counts as -1 rather than whatever exit code QProcess reports for an abnormal exit.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Each test owns a QTemporaryDir, which deletes itself and its files when the test ends.
class StationToolTest : public ::testing::Test
{
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

// Help must exit with 0 and name the command, every option and the two demo user names on standard
// output.
TEST_F(StationToolTest, HelpExplainsTheOptionsAndTheDemoUsers)
{
    const ToolRun run = runTool({QStringLiteral("--help")});
    EXPECT_EQ(run.exitCode, 0);
    for (const char* text : {"orvix-stationdb create", "--station-version", "--receipts-version", "--demo", "--scale",
                             "--charset", "--client", "--user", "--password", "novakova", "pokladna"})
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(text))) << text;
}

// Every command line here must be refused with exit code 2, a message on standard error and no
// file created at x.fdb. The cases cover: no arguments, a missing file, an unknown command, an
// unknown option, station versions 1 and 31, receipts versions 21 and "x", an option with no
// value, two files, a client library that does not exist, --scale without --demo, --scale 0, and
// --demo with receipts version 18.
TEST_F(StationToolTest, WrongArgumentsAreRefusedWithoutCreatingAFile)
{
    const QString file = path(QStringLiteral("x.fdb"));
    const QStringList cases[] = {
        {},
        {QStringLiteral("create")},
        {QStringLiteral("drop"), file},
        {QStringLiteral("create"), QStringLiteral("--bogus"), file},
        {QStringLiteral("create"), QStringLiteral("--station-version"), QStringLiteral("1"), file},
        {QStringLiteral("create"), QStringLiteral("--station-version"), QStringLiteral("31"), file},
        {QStringLiteral("create"), QStringLiteral("--receipts-version"), QStringLiteral("21"), file},
        {QStringLiteral("create"), QStringLiteral("--receipts-version"), QStringLiteral("x"), file},
        {QStringLiteral("create"), file, QStringLiteral("--station-version")},
        {QStringLiteral("create"), file, path(QStringLiteral("y.fdb"))},
        {QStringLiteral("create"), QStringLiteral("--client"), path(QStringLiteral("none.so")), file},
        {QStringLiteral("create"), QStringLiteral("--scale"), QStringLiteral("100"), file},
        {QStringLiteral("create"), QStringLiteral("--demo"), QStringLiteral("--scale"), QStringLiteral("0"), file},
        {QStringLiteral("create"), QStringLiteral("--demo"), QStringLiteral("--receipts-version"), QStringLiteral("18"),
         QStringLiteral("--scale"), QStringLiteral("100"), file},
    };
    for (const QStringList& arguments : cases) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const ToolRun run = runTool(arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_FALSE(run.err.isEmpty());
        // The refusal must come before anything is written, even when the file path itself was
        // valid.
        EXPECT_FALSE(QFileInfo::exists(file));
    }
}

// The existing file must keep its exact bytes, and the message must say that the file exists.
TEST_F(StationToolTest, AnExistingFileIsNeverOverwritten)
{
    const QString file = path(QStringLiteral("ORVIX-TECHNIK.FDB"));
    {
        QFile existing(file);
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("station data");
    }
    const ToolRun run = runTool({QStringLiteral("create"), file});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("exists"))) << run.err.toStdString();
    QFile existing(file);
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("station data"));
}

// The parent folder does not exist, so the database engine fails. That is exit code 1, kept apart
// from the 2 used for bad arguments.
TEST_F(StationToolTest, ADatabaseErrorEndsWithItsMessage)
{
    const ToolRun run = runTool({QStringLiteral("create"), path(QStringLiteral("missing/folder/x.fdb"))});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(run.err.isEmpty());
}

// The versions asked for are exactly the versions stored; 0 leaves the key out.
TEST_F(StationToolTest, CreatesTheVersionsAskedFor)
{
    // Expected stored texts for each pair of versions; an empty text means the key is absent,
    // because the reads below default to an empty QString.
    const struct
    {
        int station;
        int receipts;
        const char* dbVer;
        const char* uctenkyDbVer;
    } cases[] = {
        {0, 0, "", ""},
        {12, 0, "12", ""},
        {30, 3, "30", "3"},
    };
    for (const auto& c : cases) {
        // The trace packs both versions into one number, for example 30 and 3 give 3003.
        SCOPED_TRACE(c.station * 100 + c.receipts);
        // Gives each case its own file, for example v30-3.fdb, so no case trips the existing-file
        // refusal.
        const QString file = path(QStringLiteral("v%1-%2.fdb").arg(c.station).arg(c.receipts));
        const ToolRun run = runTool({QStringLiteral("create"), QStringLiteral("--station-version"),
                                 QString::number(c.station), QStringLiteral("--receipts-version"),
                                 QString::number(c.receipts), file});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

        db::Firebird firebird;
        firebird.setClientLibrary(testsupport::TestDatabase::clientLibrary());
        // Slot 0 is opened embedded, so the file is read without a server.
        firebird.settings(0).embedded = true;
        ASSERT_EQ(firebird.openDatabase(QString(), file), db::Firebird::NoErrors);
        // With version 0 no DBVer row is written, so the empty default comes back and compares
        // equal to "".
        EXPECT_EQ(firebird.getUserSetting(QStringLiteral("DBVer"), QString()), QString::fromLatin1(c.dbVer));
        EXPECT_EQ(firebird.getUserSetting(QStringLiteral("UctenkyDBVer"), QString()),
                  QString::fromLatin1(c.uctenkyDbVer));
        firebird.closeDatabase();
    }
}

// The bulk fill reports its progress and leaves the file as a station must
// run it: forced writes on, the page cache of the engine's own setting.
TEST_F(StationToolTest, ScaleFillsInBulkAndSetsTheWritesBack)
{
    const QString file = path(QStringLiteral("scale.fdb"));
    const ToolRun run = runTool(
        {QStringLiteral("create"), QStringLiteral("--demo"), QStringLiteral("--scale"), QStringLiteral("300"), file});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The tool prints its progress, and the final line must show all 300 requested documents.
    EXPECT_TRUE(run.out.contains(QStringLiteral("documents 300 / 300"))) << run.out.toStdString();

    db::Firebird firebird;
    firebird.setClientLibrary(testsupport::TestDatabase::clientLibrary());
    firebird.settings(0).embedded = true;
    ASSERT_EQ(firebird.openDatabase(QString(), file), db::Firebird::NoErrors);
    db::Query q(firebird.connection());
    q.setSql(QStringLiteral("SELECT MON$FORCED_WRITES, MON$PAGE_BUFFERS,"
                            " (SELECT COUNT(*) FROM UctenkyDoklad WHERE doklad IS NOT NULL) FROM MON$DATABASE"));
    q.prepare();
    q.open();
    EXPECT_EQ(q.field(0).asInt(), 1);
    // After the bulk fill the page cache must no longer be the bulk value, which shows the tool
    // set it back.
    EXPECT_NE(q.field(1).asInt(), stationdb::kBulkPageBuffers);
    // 300 scaled documents plus the demo's 14 give 314 receipts that carry a document.
    EXPECT_EQ(q.field(2).asInt(), 300 + 14); // and the demo's twelve documents and two invoices
    q.close();
    firebird.closeDatabase();
}

} // namespace
