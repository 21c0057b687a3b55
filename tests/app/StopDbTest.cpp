#include "ProgramRun.h"
#include "StallingRelay.h"
#include "StationFile.h"

#include "db/Firebird.h"
#include "db/schema/SchemaCheck.h"
#include "db/schema/Upgrade.h"
#include "support/TempProgramDir.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

namespace {

QString instanceName(const char* test)
{
    return QStringLiteral("orvix-test-%1-%2").arg(QString::fromLatin1(test)).arg(QCoreApplication::applicationPid());
}

const QString kWatchdogLine = QStringLiteral("Ukončení aplikace na signál SIGTERM se nedokončilo");
const QString kOrderedCloseLine = QStringLiteral("Databáze OFFLINE-ORVIX odpojena.");

} // namespace

// A stop during the schema upgrade waits for the running step's commit: the
// database is left at a version that a step ends at, with no step half done,
// no further step starts, and the program closes in order.
TEST(StopDuringUpgrade, WaitsForTheRunningStepAndClosesInOrder)
{
    StationFile station({30, 0, false});
    testsupport::TempProgramDir dir;
    dir.write("Orvix-Vaduvod Setup.xml", station.config(0));
    ProgramRun program(dir.path(), instanceName("upgrade"));
    ASSERT_TRUE(program.start());
    ASSERT_TRUE(program.waitForLog(QStringLiteral("Provedení aktualizace databáze")));

    const qint64 ms = program.terminate(30000);
    ASSERT_GE(ms, 0) << "the program did not end";
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.process().exitCode(), 0);
    const QString log = program.log();
    EXPECT_TRUE(log.contains(QStringLiteral("Aktualizace databáze přerušena ukončením aplikace."))) << log.toStdString();
    EXPECT_TRUE(log.contains(kOrderedCloseLine)) << log.toStdString();
    EXPECT_FALSE(log.contains(kWatchdogLine));

    // The stop may come before the first step or during any: no step is left half done.
    const auto [stationVersion, receiptsVersion] = station.versions();
    EXPECT_EQ(stationVersion, 30);
    EXPECT_LT(receiptsVersion, db::schema::kRequiredReceiptsVersion);
    EXPECT_TRUE(station.userSetting(QStringLiteral("UctenkyDBVer_Rozpracovano")).isEmpty());
}

// The check itself: a stop asked for while a step runs lets that step commit
// and starts no further one.
TEST(StopDuringUpgrade, TheRunningStepCommitsAndNoFurtherStarts)
{
    StationFile station({30, 0, false});
    db::Firebird firebird;
    ASSERT_TRUE(station.open(firebird));

    class StopInFirstSection : public db::schema::UpgradeProgress
    {
    public:
        void begin(int) override {}
        void section(const QString& caption) override
        {
            if (sections++ == 0)
                first = caption;
        }
        void advance(int) override {}
        void end() override {}
        int sections = 0;
        QString first;
    } progress;
    QStringList log;
    const auto result = db::schema::SchemaCheck::run(
        firebird, &progress, [&log](const QString& line) { log << line; }, QStringLiteral("localhost"),
        QStringLiteral("Orvix-Účtenky"), QStringLiteral("1"), [&progress] { return progress.sections > 0; });
    firebird.closeDatabase(0);

    EXPECT_EQ(progress.first, QStringLiteral("Vydané doklady"));
    EXPECT_EQ(station.versions(), qMakePair(30, 1));
    EXPECT_TRUE(station.userSetting(QStringLiteral("UctenkyDBVer_Rozpracovano")).isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("Aktualizace databáze přerušena ukončením aplikace.")));
    EXPECT_TRUE(result.upgraded);
    EXPECT_FALSE(result.fatalError.isEmpty());   // not current; the program closes instead of showing it
}

// A stop ends the program within five seconds even while its user-interface
// thread hangs in the database client on a server that no longer answers;
// a server that answers gets the ordered close.
TEST(StopWithDatabaseServer, EndsWithinFiveSecondsEvenWhenTheServerHangs)
{
    StationFile station({30, db::schema::kRequiredReceiptsVersion, false});
    for (const bool hung : {false, true}) {
        SCOPED_TRACE(hung ? "hung server" : "answering server");
        StallingRelay relay;
        ASSERT_NE(relay.port(), 0);
        // Slow, so that the start is still talking to the server when it freezes.
        relay.setDelay(hung ? 300 : 0);
        testsupport::TempProgramDir dir;
        dir.write("Orvix-Vaduvod Setup.xml", station.config(relay.port()));
        ProgramRun program(dir.path(), instanceName(hung ? "hung" : "answering"));
        ASSERT_TRUE(program.start());
        ASSERT_TRUE(program.waitForLog(QStringLiteral("Databáze připojena k 127.0.0.1")));
        if (hung) {
            relay.freeze();
        } else {
            // The start is done and the login waits.
            ASSERT_TRUE(program.waitForLog(QStringLiteral("Aktuální verze DB pro Účtenky: 20")));
            QThread::msleep(500);
        }

        const qint64 ms = program.terminate();
        ASSERT_GE(ms, 0) << "the program did not end";
        EXPECT_LT(ms, 5000);
        const QString log = program.log();
        EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
        if (hung) {
            EXPECT_EQ(program.process().exitCode(), 128 + 15);
            EXPECT_TRUE(log.contains(kWatchdogLine)) << log.toStdString();
            EXPECT_FALSE(log.contains(kOrderedCloseLine));
        } else {
            EXPECT_EQ(program.process().exitCode(), 0);
            EXPECT_TRUE(log.contains(kOrderedCloseLine)) << log.toStdString();
            EXPECT_FALSE(log.contains(kWatchdogLine));
        }
    }
}
