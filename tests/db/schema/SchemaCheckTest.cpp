#include "UpgradeFixture.h"

#include "db/schema/SchemaCheck.h"

using db::schema::SchemaCheck;

namespace {

class SchemaCheckTest : public UpgradeFixture
{
protected:
    SchemaCheck::Result check(RecordingProgress* progress = nullptr)
    {
        return SchemaCheck::run(
            firebird, progress, [this](const QString& line) { log << line; }, "127.0.0.1",
            QString::fromUtf8("Orvix-Účtenky"), "+420 111 222 333");
    }

    QStringList log;
};

QStringList versionLines(int station, int receipts)
{
    return {QString::fromUtf8("Databáze připojena k 127.0.0.1"),
            QString::fromUtf8("Požadovaná verze DB pro STK/SME: 30"),
            QString::fromUtf8("Aktuální verze DB pro STK/SME: %1").arg(station),
            QString::fromUtf8("Požadovaná verze DB pro Účtenky: 20"),
            QString::fromUtf8("Aktuální verze DB pro Účtenky: %1").arg(receipts)};
}

TEST_F(SchemaCheckTest, CurrentDatabaseIsOnlyLogged)
{
    createStation(30, db::schema::kRequiredReceiptsVersion);
    RecordingProgress progress;

    const SchemaCheck::Result result = check(&progress);

    EXPECT_EQ(log, versionLines(30, db::schema::kRequiredReceiptsVersion));
    EXPECT_FALSE(result.upgraded);
    EXPECT_TRUE(result.fatalError.isEmpty());
    EXPECT_EQ(progress.begun, 0);
}

TEST_F(SchemaCheckTest, OlderDatabaseIsUpgradedAndTheStartMarked)
{
    createStation(30, 17);
    RecordingProgress progress;

    const SchemaCheck::Result result = check(&progress);

    QStringList expected = versionLines(30, 17);
    expected << QString::fromUtf8("Provedení aktualizace databáze");
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(result.upgraded);
    EXPECT_TRUE(result.fatalError.isEmpty());
    EXPECT_EQ(progress.maximum, 5);
    EXPECT_EQ(progress.sections,
              (QStringList{QString::fromUtf8("Dodavatel - číslo STK/SME"), QString::fromUtf8("Konstantní symbol"),
                           QString::fromUtf8("Sazba DPH 12 %")}));
    EXPECT_EQ(progress.ended, 1);

    log.clear();
    EXPECT_FALSE(check().upgraded);
    EXPECT_EQ(log, versionLines(30, db::schema::kRequiredReceiptsVersion));
}

// Before the upgrade the check tests the connection through the program's
// ReConn, so that a re-connection made there is counted and logged like any
// other; the upgrade then runs on the connection it leaves.
TEST_F(SchemaCheckTest, UpgradeTestsTheConnectionThroughReConn)
{
    createStation(30, 17);
    firebird.setReconnectWait(1);
    int reConns = 0;
    firebird.setReConn([this, &reConns] {
        ++reConns;
        firebird.reConnect(0);
    });

    EXPECT_TRUE(check().fatalError.isEmpty());
    EXPECT_EQ(reConns, 1);
    EXPECT_EQ(firebird.getReConnections(), 1);
    EXPECT_EQ(value("SELECT hodnota FROM UserSetting WHERE promenna='UctenkyDBVer'"), "20");

    EXPECT_FALSE(check().upgraded);
    EXPECT_EQ(reConns, 1);
}

// A receipts version that is not a number counts as 0: the first table of
// the first step is found to exist, the start stops with the fatal text, and
// the documents' links from the job queue stay as they were.
TEST_F(SchemaCheckTest, ReceiptsVersionThatIsNotANumberEndsWithTheFatalError)
{
    createStation(30, db::schema::kRequiredReceiptsVersion);
    exec("INSERT INTO Jobs (id, protocolNumber, sme, doklad, vehicle) VALUES (1, 'P1', 0, 5, 7)");
    exec("UPDATE UserSetting SET hodnota='abc' WHERE promenna='UctenkyDBVer'");

    const SchemaCheck::Result result = check();

    const QString expected
        = QString::fromUtf8("Aktualizace databáze se nezdařila !\r\r"
                            "K závadě došlo při úpravě oddílu \"Vydané doklady\".\r"
                            "Aktuální verze databáze jsou:\r"
                            "- Orvix-Technik: 30 (má být 30)\r"
                            "- Orvix-Účtenky: 0 (má být 20)\r\r"
                            "Kontaktujte prosím neprodleně autora aplikace na telefonním čísle +420 111 222 333.\r\r"
                            "Aplikaci Orvix-Účtenky nelze spustit, bude ukončena.");
    EXPECT_EQ(result.fatalError, expected);
    EXPECT_EQ(log.mid(0, 5), versionLines(30, 0));
    EXPECT_EQ(rows("SELECT doklad, vehicle FROM Jobs WHERE id=1"), QStringList{"5|7"});
    EXPECT_EQ(value("SELECT hodnota FROM UserSetting WHERE promenna='UctenkyDBVer'"), "abc");
}

// A failing station step keeps every receipts step from running (here the
// step 28 -> 29 finds its columns there already).
TEST_F(SchemaCheckTest, FailedStationStepStopsBeforeTheReceiptsSteps)
{
    createStation(29, 0);
    exec("UPDATE UserSetting SET hodnota='28' WHERE promenna='DBVer'");
    RecordingProgress progress;

    const SchemaCheck::Result result = check(&progress);

    EXPECT_FALSE(result.fatalError.isEmpty());
    EXPECT_TRUE(result.fatalError.contains(QString::fromUtf8("- Orvix-Technik: 28 (má být 30)\r")));
    EXPECT_TRUE(result.fatalError.contains(QString::fromUtf8("- Orvix-Účtenky: 0 (má být 20)\r")));
    EXPECT_FALSE(progress.sections.contains(QString::fromUtf8("Vydané doklady")));
    EXPECT_EQ(value("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME='UCTENKYDOKLAD'"), "0");
}

} // namespace
