#include "UpgradeFixture.h"

#include "db/schema/Step.h"

using db::schema::upgrade;
using db::schema::UpgradeResult;

namespace {

constexpr int kStationWeights = 72;
constexpr int kReceiptsWeights = 109;

} // namespace

TEST_F(UpgradeFixture, BringsAStationDatabaseOfVersionZeroUpToDateInOneRun)
{
    createStation(0, 0);
    RecordingProgress progress;

    const UpgradeResult result = upgrade(firebird, &progress);

    EXPECT_FALSE(result.failed) << result.error.toStdString() << " in " << result.lastSection.toStdString();
    EXPECT_TRUE(result.upgradeNeeded);
    EXPECT_EQ(result.stationVersion, 30);
    EXPECT_EQ(result.receiptsVersion, db::schema::kRequiredReceiptsVersion);
    EXPECT_EQ(value("SELECT hodnota FROM UserSetting WHERE promenna='DBVer'"), "30");
    EXPECT_EQ(value("SELECT hodnota FROM UserSetting WHERE promenna='UctenkyDBVer'"), "20");
    EXPECT_EQ(progress.maximum, kStationWeights + kReceiptsWeights);
    EXPECT_EQ(progress.sections.first(), QString::fromUtf8("Vizuální kontrola"));
    EXPECT_EQ(progress.sections.last(), QString::fromUtf8("Sazba DPH 12 %"));
    // Station sections all come before the first receipts section.
    EXPECT_LT(progress.sections.lastIndexOf(QString::fromUtf8("Kód uživatele a ME v rámci TK")),
              progress.sections.indexOf(QString::fromUtf8("Zápis sazeb DPH")));
    EXPECT_EQ(progress.begun, 1);
    EXPECT_EQ(progress.ended, 1);
}

TEST_F(UpgradeFixture, RunsOnlyThePendingStep)
{
    createStation(29, db::schema::kRequiredReceiptsVersion);
    RecordingProgress progress;

    const UpgradeResult result = upgrade(firebird, &progress);

    EXPECT_FALSE(result.failed) << result.error.toStdString();
    EXPECT_EQ(result.stationVersion, 30);
    EXPECT_EQ(result.receiptsVersion, db::schema::kRequiredReceiptsVersion);
    EXPECT_EQ(progress.maximum, 1);
    EXPECT_EQ(progress.sections, QStringList{QString::fromUtf8("Verze OBD - delší název")});
}

TEST_F(UpgradeFixture, LeavesANewerDatabaseAlone)
{
    createStation(30, db::schema::kRequiredReceiptsVersion);
    exec("UPDATE UserSetting SET hodnota='31' WHERE promenna='DBVer'");
    RecordingProgress progress;

    const UpgradeResult result = upgrade(firebird, &progress);

    EXPECT_FALSE(result.upgradeNeeded);
    EXPECT_FALSE(result.failed);
    EXPECT_EQ(result.stationVersion, 31);
    EXPECT_EQ(result.receiptsVersion, db::schema::kRequiredReceiptsVersion);
    EXPECT_EQ(progress.begun, 0);
}

// The version write is the last statement of a step's data transaction: when
// it fails, none of the step's data changes stay, only its new structure
// (as after an interruption between the two passes), and the next run
// completes the same step.
TEST_F(UpgradeFixture, StepWhoseDataPassFailsLeavesNoDataAndResumes)
{
    createStation(30, 0);
    exec("INSERT INTO Jobs (id, protocolNumber, sme) VALUES (1, 'P1', 0)");
    exec("CREATE EXCEPTION E_VERSION_BLOCKED 'blocked'");
    exec("CREATE TRIGGER T_VERSION_BLOCKED FOR USERSETTING BEFORE INSERT OR UPDATE AS BEGIN"
         " IF (NEW.PROMENNA = 'UctenkyDBVer') THEN EXCEPTION E_VERSION_BLOCKED; END");

    const UpgradeResult failed = upgrade(firebird);

    EXPECT_TRUE(failed.failed);
    EXPECT_EQ(failed.receiptsVersion, 0);
    EXPECT_EQ(failed.lastSection, QString::fromUtf8("Texty na fakturách"));
    EXPECT_EQ(value("SELECT COUNT(*) FROM UctenkySazbaDPH"), "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM Jobs WHERE doklad IS NULL"), "1");
    EXPECT_EQ(value("SELECT COUNT(*) FROM VehicleCategory WHERE popis IS NOT NULL"), "0");
    EXPECT_EQ(value("SELECT hodnota FROM UserSetting WHERE promenna='UctenkyDBVer_Rozpracovano'"), "1");

    exec("DROP TRIGGER T_VERSION_BLOCKED");
    const UpgradeResult resumed = upgrade(firebird);

    EXPECT_FALSE(resumed.failed) << resumed.error.toStdString();
    EXPECT_EQ(resumed.receiptsVersion, db::schema::kRequiredReceiptsVersion);
    EXPECT_EQ(value("SELECT COUNT(*) FROM UctenkySazbaDPH"), "5");
    EXPECT_EQ(value("SELECT doklad FROM Jobs WHERE id=1"), "-1");
    EXPECT_EQ(value("SELECT COUNT(*) FROM UserSetting WHERE promenna STARTING WITH 'UctenkyDBVer_'"), "0");
}

// A structure change that fails (here a table in the way) rolls back every
// structure change of its step: the database stays as it was, and the next
// run, once the obstacle is gone, does the whole step.
TEST_F(UpgradeFixture, StepFailingInItsStructureLeavesTheDatabaseAsItWas)
{
    createStation(30, 0);
    exec("CREATE TABLE UCTENKYFATEXTY (X INTEGER)");

    const UpgradeResult failed = upgrade(firebird);

    EXPECT_TRUE(failed.failed);
    EXPECT_EQ(failed.receiptsVersion, 0);
    EXPECT_EQ(failed.lastSection, QString::fromUtf8("Texty na fakturách"));
    EXPECT_EQ(value("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME STARTING WITH 'UCTENKY'"), "1");
    EXPECT_EQ(value("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME='JOBS'"
                    " AND RDB$FIELD_NAME IN ('DOKLAD', 'VEHICLE', 'INSPECTIONID')"),
              "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM UserSetting WHERE promenna STARTING WITH 'UctenkyDBVer'"), "0");

    exec("DROP TABLE UCTENKYFATEXTY");
    const UpgradeResult resumed = upgrade(firebird);

    EXPECT_FALSE(resumed.failed) << resumed.error.toStdString() << " in " << resumed.lastSection.toStdString();
    EXPECT_EQ(resumed.receiptsVersion, db::schema::kRequiredReceiptsVersion);
    EXPECT_EQ(value("SELECT COUNT(*) FROM UctenkySazbaDPH"), "5");
    EXPECT_EQ(value("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME='UCTENKYDOKLAD'"), "27");
    EXPECT_EQ(rows("SELECT id, popis FROM UctenkyFaTexty"), QStringList{"0|<null>"});
}

// Without an interrupted run of the same step, an existing object means the
// stored version is wrong; the step must not go on to overwrite live data.
TEST_F(UpgradeFixture, LostReceiptsVersionStopsBeforeTouchingData)
{
    createStation(30, db::schema::kRequiredReceiptsVersion);
    exec("INSERT INTO Jobs (id, protocolNumber, sme, doklad, vehicle) VALUES (1, 'P1', 0, 5, 7)");
    exec("DELETE FROM UserSetting WHERE promenna='UctenkyDBVer'");

    const UpgradeResult result = upgrade(firebird);

    EXPECT_TRUE(result.failed);
    EXPECT_EQ(result.lastSection, QString::fromUtf8("Vydané doklady"));
    EXPECT_EQ(rows("SELECT doklad, vehicle FROM Jobs WHERE id=1"), QStringList{"5|7"});
    EXPECT_EQ(value("SELECT COUNT(*) FROM UserSetting WHERE promenna STARTING WITH 'UctenkyDBVer_'"), "0");

    // And it stays so on the next start.
    EXPECT_TRUE(upgrade(firebird).failed);
    EXPECT_EQ(rows("SELECT doklad, vehicle FROM Jobs WHERE id=1"), QStringList{"5|7"});
}

TEST(UpgradeWeights, PendingWeightSumsTheStepsBetweenVersionAndTarget)
{
    const auto& receipts = db::schema::receiptsSteps();
    EXPECT_EQ(db::schema::pendingWeight(receipts, 0, db::schema::kRequiredReceiptsVersion), kReceiptsWeights);
    EXPECT_EQ(db::schema::pendingWeight(receipts, 16, 20), 10 + 3 + 1 + 1);
    EXPECT_EQ(db::schema::pendingWeight(receipts, 20, 20), 0);
    EXPECT_EQ(db::schema::pendingWeight(db::schema::stationSteps(), 0, 30), kStationWeights);
    EXPECT_EQ(db::schema::pendingWeight(db::schema::stationSteps(), 1, 30), kStationWeights);
}

namespace {

QStringList columnOrder(db::Firebird& firebird, const QString& table)
{
    db::Query query(firebird.connection(0));
    query.setSql("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME=:t"
                 " ORDER BY RDB$FIELD_POSITION");
    query.prepare();
    query.setParam("t", table);
    QStringList names;
    for (query.open(); !query.eof(); query.next())
        names << query.field(0).asString();
    query.close();
    return names;
}

} // namespace

// JOBS and USER_ get columns from both chains. A station whose receipts
// steps ran while its own version was still behind (its station steps came
// afterwards) must end with the order of a database made at the current
// versions: the station's columns first, the receipts' columns last.
TEST(UpgradeColumnOrder, StationTablesEndAlikeWhicheverVersionsAStationStartedFrom)
{
    const QStringList freshJobs = {"ID", "PROTOCOLNUMBER", "INSPECTIONID", "REGISTRATIONNUMBER", "VEHICLEMARK",
                                   "UKONID", "TECHNICIAN", "INSPECTIONSTATUS", "BEGINDATE", "ENDDATE", "SME",
                                   "PHOTOCHECKSUM", "VEHICLE", "DOKLAD"};
    const QStringList freshUserTail = {"LASTLABEL", "ISTPUSERNAME", "KODUZIVATELETK", "KODMETK", "UCTENKY"};
    QStringList freshUser;

    const std::pair<int, int> starts[]
        = {{30, db::schema::kRequiredReceiptsVersion}, {10, db::schema::kRequiredReceiptsVersion}, {17, 12}};
    for (const auto& [station, receipts] : starts) {
        SCOPED_TRACE(QString("started at %1/%2").arg(station).arg(receipts).toStdString());
        testsupport::TestDatabase database;
        db::Firebird firebird;
        database.open(firebird);
        stationdb::CreateOptions options;
        options.stationVersion = station;
        options.receiptsVersion = receipts;
        stationdb::create(firebird, options);
        const UpgradeResult result = upgrade(firebird);
        ASSERT_FALSE(result.failed) << result.error.toStdString() << " in " << result.lastSection.toStdString();

        EXPECT_EQ(columnOrder(firebird, "JOBS").join(' ').toStdString(), freshJobs.join(' ').toStdString());
        const QStringList user = columnOrder(firebird, "USER_");
        EXPECT_EQ(user.mid(user.size() - freshUserTail.size()).join(' ').toStdString(),
                  freshUserTail.join(' ').toStdString());
        if (freshUser.isEmpty())
            freshUser = user;
        EXPECT_EQ(user.join(' ').toStdString(), freshUser.join(' ').toStdString());
        firebird.closeDatabase();
    }
}
