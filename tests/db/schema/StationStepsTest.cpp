/*
 * Tests the station upgrade steps that db::schema::stationSteps lists and db::schema::upgrade
 * runs, starting from a base made by stationdb::createStationBase. The steps are checked as one
 * chain from 0 to kRequiredStationVersion with fixed weights and captions. They are then run on an
 * old station that holds data, run again after a simulated interruption, and checked for how the
 * common account "uzivatel" gets its password. The fixture opens a fresh database for each test,
 * and row and firstRow return the first result row as '|'-joined text.
 */
#include "StationDatabase.h"
#include "support/TestDatabase.h"

#include "db/Connection.h"
#include "db/Firebird.h"
#include "db/Query.h"
#include "db/schema/Step.h"
#include "db/schema/Upgrade.h"

#include <QCryptographicHash>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>

namespace {

using db::schema::Step;

// Name of the USERSETTING row whose value, when it is a valid hash, an upgrade to version 11
// stores as the password of "uzivatel".
constexpr char kHashSetting[] = "CommonAccountPasswordHash";

// The columns of the first row joined by '|'; empty for no row.
QString firstRow(db::Connection& connection, const QString& sql)
{
    db::Query query(connection);
    query.setSql(sql);
    query.prepare();
    query.open();
    QStringList values;
    // Only the first row is read. NULL becomes <null> and CHAR padding is trimmed, the same as in
    // the other fixtures' row helpers.
    if (!query.eof())
        for (int i = 0; i < query.fieldCount(); ++i)
            values << (query.field(i).isNull() ? QStringLiteral("<null>") : query.field(i).asString().trimmed());
    query.close();
    return values.join(QLatin1Char('|'));
}

class StationStepsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_database.open(m_firebird);
        stationdb::createStationBase(m_firebird.connection(0));
    }

    void exec(const QString& sql) { m_firebird.connection(0).executeImmediate(sql); }

    QString row(const QString& sql) { return firstRow(m_firebird.connection(0), sql); }

    // Declared length in characters of a column, found by following RDB$RELATION_FIELDS to its
    // domain in RDB$FIELDS. Table and column are pasted into the SQL and must be upper case. A
    // missing column gives an empty row, which toInt turns into 0.
    int characterLength(const QString& table, const QString& column)
    {
        return row(QStringLiteral("SELECT f.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS rf"
                                  " JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME=rf.RDB$FIELD_SOURCE"
                                  " WHERE rf.RDB$RELATION_NAME='%1' AND rf.RDB$FIELD_NAME='%2'")
                       .arg(table, column))
            .toInt();
    }

    // Runs the upgrade without a progress object, up to stationVersion and with 0 as the last
    // argument. CarryAStationWithDataFromZeroToThirty shows that the receipts version then stays
    // 0.
    db::schema::UpgradeResult upgradeTo(int stationVersion)
    {
        return db::schema::upgrade(m_firebird, nullptr, stationVersion, 0);
    }

    // Declared in the same order as in StationBaseTest, so m_firebird is destroyed before the test
    // database.
    testsupport::TestDatabase m_database;
    db::Firebird m_firebird;
};

// Upper-case hex MD5 of raw bytes, always 32 characters long. This is the form compared against
// USER_.PASSWORD.
QString md5(const QByteArray& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex().toUpper());
}

// Keys are the version a step reaches, and each entry holds its weight and its section captions.
// The weight is not the number of sections: step 18 weighs 4 with only two sections.
TEST(StationSteps, FormOneChainWithTheCaptionsAndWeightsOfTheStationApplication)
{
    const std::map<int, std::pair<int, QStringList>> expected = {
        {2, {12, {"Vizuální kontrola", "Požadavek fotografií", "Teplota motoru na SME", "Měření zážehových motorů",
                  "Měření vznětových motorů", "Limity vznětových motorů", "Plynové nádrže LPG/CNG",
                  "Měřící přístroje SME", "Dekódování Readiness", "Kontrolní součty CVN/CALID", "Lambda sondy",
                  "Dekódování DTC"}}},
        {3, {1, {"Výsledky Readiness"}}},
        {4, {3, {"Popis závady z OBD", "Vyčtení VIN z OBD", "Ujetá vzdálenost DTC"}}},
        {5, {2, {"Readiness kódy", "Limity vznětový motor"}}},
        {6, {3, {"Sonda pro 2. výfuk", "Výsledek pro 2.výfuk", "Otáčky a výsledky 2. výfuku"}}},
        {7, {1, {"Druhý výfuk vozidel"}}},
        {8, {1, {"Vylepení KN na SME"}}},
        {9, {1, {"Typ motoru"}}},
        {10, {1, {"Uživatelé pro STK/SME"}}},
        {11, {4, {"Rozlišení STK/SME", "Nenačtené KN", "Účet \"bežného\" uživatele", "Platnost přístupu uživatelů"}}},
        {12, {7, {"Index vylepených KN", "Rok narození technika", "Přístupová práva mechanika SME",
                  "Uživatelské přístupy", "Nenačtené KN", "KN stornovaných protokolů", "Pohyby vylepení KN"}}},
        {13, {1, {"Poslední vylepená KN"}}},
        {14, {2, {"Měřící přístroje SME", "Popis DTC"}}},
        {15, {4, {"Popis závady", "Kategorie vozidel", "Prohlídky SME", "Prohlídky STK"}}},
        {16, {1, {"Kategorie vozidel"}}},
        {17, {1, {"Státy registrace vozidla"}}},
        {18, {4, {"Výrobce motoru vozidla", "Kontrolní součet uložených fotografií"}}},
        {19, {1, {"Přihlašovací jméno do ISTP"}}},
        {20, {1, {"Odkaz na výrobce motoru"}}},
        {21, {4, {"Tisk záznamníku u SME", "Příznaky stanice STK/SME", "Doplnění informací k STK/SME",
                  "Vazby uživatelů a stanic"}}},
        {22, {5, {"Časy úkonů prohlídky u SME", "Doplnění délky prohlídky na SME", "Časy úkonů prohlídky u STK",
                  "Doplnění délky prohlídky na STK", "Úprava popisu přístupových práv"}}},
        {23, {5, {"Měření emisí zážeh", "Měření emisí vznět 1/2", "Měření emisí vznět 2/2", "Readiness",
                  "Třídy DTC"}}},
        {24, {1, {"Readiness"}}},
        {25, {1, {"Readiness"}}},
        {26, {1, {"Měřicí přístroj"}}},
        {27, {1, {"OBD - hodnoty PID"}}},
        {28, {1, {"Verze OBD - delší název"}}},
        {29, {1, {"Kód uživatele a ME v rámci TK"}}},
        {30, {1, {"Verze OBD - delší název"}}},
    };

    const std::vector<Step>& steps = db::schema::stationSteps();
    // Checking the size first means a step with no entry in the map fails, just as a missing step
    // does.
    ASSERT_EQ(steps.size(), expected.size());
    int from = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.to);
        // Steps must link without gaps: the first one starts at 0 and each later one starts where
        // the previous one ended.
        EXPECT_EQ(step.from, from);
        // ASSERT so that expected.at below cannot throw for an unknown target.
        ASSERT_TRUE(expected.count(step.to));
        EXPECT_EQ(step.weight, expected.at(step.to).first);
        QStringList captions;
        for (const auto& section : step.sections) {
            captions << section.caption;
            EXPECT_FALSE(section.actions.empty()) << section.caption.toStdString();
        }
        EXPECT_EQ(captions, expected.at(step.to).second);
        from = step.to;
    }
    EXPECT_EQ(from, db::schema::kRequiredStationVersion);
}

// An old station: users with codes, the trial mechanic, inspections and a
// station record as the station application kept them before the steps.
TEST_F(StationStepsTest, CarryAStationWithDataFromZeroToThirty)
{
    exec("UPDATE USER_ SET USERNAME='admin' WHERE ID=0");
    exec("INSERT INTO USER_ (ID, USERNAME, TECHNICIANCODE, MECHANICCODE, USERLEVEL) VALUES (5, 'tech', 'T5', '', 1)");
    exec("INSERT INTO USER_ (ID, USERNAME, TECHNICIANCODE, MECHANICCODE, USERLEVEL, CREATEDDATE)"
         " VALUES (7, 'mech', NULL, 'M7', 4096, TIMESTAMP '2020-05-01 10:00:00')");
    exec("INSERT INTO USER_ (ID, USERNAME, MECHANICCODE) VALUES (8, 'trial', '999999')");
    exec("INSERT INTO VEHICLE (ID, ENGINETYPE) VALUES (1, 'TDI')");
    exec("INSERT INTO INSPECTION (ID, PROTOCOLNUMBER, INSPECTIONDATE) VALUES (1, 'P1', TIMESTAMP '2021-03-04 08:30:00')");
    exec("INSERT INTO INSPECTIONSME (ID, PROTOCOLNUMBER) VALUES (1, 'E1')");
    exec("INSERT INTO VEHICLETESTINGSTATION (ID, VTSNUMBER) VALUES (1, '3712')");
    // A station that widened a column further than the steps do keeps it.
    exec("ALTER TABLE DEFECT ALTER COLUMN POPIS TYPE VARCHAR(2000)");

    // One call runs every step from 0 to 30. On failure the message names the last section reached
    // and the error.
    const db::schema::UpgradeResult result = upgradeTo(30);
    ASSERT_FALSE(result.failed) << result.lastSection.toStdString() << ": " << result.error.toStdString();
    EXPECT_EQ(result.stationVersion, 30);
    EXPECT_EQ(result.receiptsVersion, 0);

    // Each expectation pairs a seeded row with what the steps made of it. For example, user 5,
    // with only a technician code, ends with STK 1 and SME 0. User 7, with only a mechanic code,
    // ends with STK 0, SME 1 and a VALIDFROM equal to the date of its CREATEDDATE. User 8, whose
    // mechanic code is 999999, ends up locked.
    const struct
    {
        const char* sql;
        const char* expected;
    } checks[] = {
        {"SELECT STK, SME FROM USER_ WHERE ID=5", "1|0"},
        {"SELECT STK, SME, BIN_AND(USERLEVEL, 2048) FROM USER_ WHERE ID=7", "0|1|2048"},
        {"SELECT CAST(VALIDFROM AS VARCHAR(10)), CAST(VALIDTO AS VARCHAR(10)) FROM USER_ WHERE ID=7",
         "2020-05-01|2099-12-31"},
        {"SELECT LOCKED FROM USER_ WHERE ID=8", "1"},
        {"SELECT LOCKED FROM USER_ WHERE ID=7", "0"},
        {"SELECT FIRSTNAME, LASTNAME, PLATNE FROM USER_ WHERE ID=0", "aplikace|správce|0"},
        {"SELECT ID, FIRSTNAME, LASTNAME, LOCKED FROM USER_ WHERE USERNAME='uzivatel'", "9|aplikace|uživatel|0"},
        {"SELECT LIST(ID) FROM (SELECT ID FROM USERLEVEL ORDER BY ID)", "1,2,4,5,6,7,9,10,11,12"},
        {"SELECT '[' || NAME || ']' FROM VEHICLECATEGORY WHERE ID=0", "[]"},
        {"SELECT ENGINEMANUFACTURER FROM VEHICLE WHERE ID=1", "0"},
        {"SELECT '[' || CODE || NAME || ']' FROM ENGINEMANUFACTURER WHERE ID=0", "[]"},
        {"SELECT NAZEV FROM MERICIPRISTROJ WHERE ID=0", "---"},
        {"SELECT NONPUBLIC, STKSME FROM VEHICLETESTINGSTATION WHERE ID=1", "0|0"},
        {"SELECT CAST(INSPECTIONSTART AS VARCHAR(24)), INSPECTIONDURATION FROM INSPECTION WHERE ID=1",
         "2021-03-04 08:30:00.0000|0"},
        {"SELECT STKSME, KNNENACTENO FROM INSPECTIONSME WHERE ID=1", "1|0"},
        {"SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME IN ('MERENIZAZEH', 'MERENIVZNET',"
         " 'LIMITYVZNET', 'NADRZE', 'MERICIPRISTROJ', 'READINESS', 'CALIDCVN', 'SONDA', 'DTC', 'USER2VTS',"
         " 'OBD_PID')",
         "11"},
        {"SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME='I_LABELRECORDS_LABELNUMBER'", "1"},
    };
    for (const auto& check : checks)
        EXPECT_EQ(row(QString::fromUtf8(check.sql)), QString::fromUtf8(check.expected)) << check.sql;

    // The lengths come from the steps, except DEFECT.POPIS, which keeps the 2000 it was widened to
    // before the upgrade.
    EXPECT_EQ(characterLength("VEHICLE", "ENGINETYPE"), 100);
    EXPECT_EQ(characterLength("VEHICLECATEGORY", "CODE"), 5);
    EXPECT_EQ(characterLength("MERICIPRISTROJ", "VERZEOBD"), 80);
    EXPECT_EQ(characterLength("DEFECT", "POPIS"), 2000);
    // The widened columns take what they were widened for.
    exec(QStringLiteral("UPDATE VEHICLE SET ENGINETYPE='%1' WHERE ID=1").arg(QString(100, QLatin1Char('X'))));
    // A five-character code fills VEHICLECATEGORY.CODE exactly, so Firebird would reject it if the
    // column were still shorter.
    exec("INSERT INTO VEHICLECATEGORY (ID, CODE, NAME) VALUES (9000100, 'M1G-S', 'M1G-S')");
}

// A step that was interrupted after its structure changes runs again from
// the start: every statement must find its own earlier work and not repeat it.
TEST_F(StationStepsTest, EveryStepCanRunAgainAfterAnInterruption)
{
    // User 7 gives the steps that change mechanic rights a row to work on. After every rerun its
    // USERLEVEL must still end at 6144.
    exec("INSERT INTO USER_ (ID, USERNAME, MECHANICCODE, USERLEVEL) VALUES (7, 'mech', 'M7', 4096)");
    for (const Step& step : db::schema::stationSteps()) {
        SCOPED_TRACE(step.to);
        db::schema::UpgradeResult result = upgradeTo(step.to);
        ASSERT_FALSE(result.failed) << result.lastSection.toStdString() << ": " << result.error.toStdString();

        // DBVer is rewound to step.from and the in-progress key is set to step.to, the state a
        // step stopped midway leaves behind. The second upgradeTo must then bring the version back
        // to step.to.
        exec(QStringLiteral("UPDATE USERSETTING SET HODNOTA='%1' WHERE PROMENNA='DBVer'").arg(step.from));
        exec(QStringLiteral("INSERT INTO USERSETTING (PROMENNA, HODNOTA) VALUES ('%1', '%2')")
                 .arg(db::schema::stepInProgressKey(QStringLiteral("DBVer")))
                 .arg(step.to));
        result = upgradeTo(step.to);
        ASSERT_FALSE(result.failed) << "again: " << result.lastSection.toStdString() << ": "
                                    << result.error.toStdString();
        ASSERT_EQ(result.stationVersion, step.to);
    }

    // Counts of 1 show that rerun steps inserted their rows only once, e.g. the single "uzivatel"
    // user and the one MERICIPRISTROJ row.
    EXPECT_EQ(row("SELECT COUNT(*) FROM USER_ WHERE USERNAME='uzivatel'"), "1");
    EXPECT_EQ(row("SELECT USERLEVEL FROM USER_ WHERE ID=7"), "6144");
    EXPECT_EQ(row("SELECT LIST(ID) FROM (SELECT ID FROM USERLEVEL ORDER BY ID)"), "1,2,4,5,6,7,9,10,11,12");
    EXPECT_EQ(row("SELECT COUNT(*) FROM MERICIPRISTROJ"), "1");
    EXPECT_EQ(row("SELECT COUNT(*) FROM ENGINEMANUFACTURER"), "1");
    EXPECT_EQ(row("SELECT COUNT(*) FROM VEHICLECOUNTRY"), "1");
}

// The common account must not come with a password that every installation
// shares: its hash is a setting, and without one no password opens it.
TEST(StationSteps, CommonAccountTakesItsPasswordHashFromTheSetting)
{
    const QString hash = md5("heslo");
    const struct
    {
        QString setting;   // empty: no setting
        QString stored;    // empty: the built-in unusable hash
    } cases[] = {
        {hash.toLower(), hash},
        {QStringLiteral("  ") + hash + QStringLiteral(" "), hash},
        {QStringLiteral("heslo"), QString()},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting.toStdString());
        // Each case gets its own fresh database, so no account left over from an earlier case can
        // be found.
        testsupport::TestDatabase database;
        db::Firebird firebird;
        database.open(firebird);
        db::Connection& connection = firebird.connection(0);
        stationdb::createStationBase(connection);
        // The setting row is written before the upgrade to version 11 reads it.
        if (!c.setting.isEmpty())
            connection.executeImmediate(
                QStringLiteral("INSERT INTO USERSETTING (PROMENNA, HODNOTA) VALUES ('%1', '%2')")
                    .arg(QString::fromLatin1(kHashSetting), c.setting));
        ASSERT_FALSE(db::schema::upgrade(firebird, nullptr, 11, 0).failed);
        const QString stored = firstRow(connection, QStringLiteral("SELECT PASSWORD FROM USER_ WHERE USERNAME='uzivatel'"));
        // The built-in hash is checked only as 32 characters that match none of a few obvious
        // passwords.
        if (!c.stored.isEmpty()) {
            EXPECT_EQ(stored, c.stored);
        } else {
            EXPECT_EQ(stored.size(), 32);
            for (const char* password : {"", "uzivatel", "aplikace", "heslo", "admin", "1234"})
                EXPECT_NE(stored, md5(password));
        }
    }
}

// A "uzivatel" user with id 3 already exists. After the upgrade to 11 it must be the only user of
// that name, with its id and password unchanged.
TEST_F(StationStepsTest, CommonAccountThatExistsKeepsItsPassword)
{
    exec("INSERT INTO USER_ (ID, USERNAME, PASSWORD, FIRSTNAME) VALUES (3, 'uzivatel', 'OWN', 'vlastní')");
    ASSERT_FALSE(upgradeTo(11).failed);
    EXPECT_EQ(row("SELECT LIST(ID), LIST(PASSWORD) FROM USER_ WHERE USERNAME='uzivatel'"), "3|OWN");
}

} // namespace
