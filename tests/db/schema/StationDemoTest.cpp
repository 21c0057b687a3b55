/*
 * Checks the demo station database that stationdb::create builds when demo is set: its versions,
 * users and logins, company numbers, jobs, code lists, prices and suppliers. The database is built
 * once in SetUpTestSuite and shared through two static pointers, so every test only reads from it.
 * TearDownTestSuite deletes the Firebird object before the test database. The rows helper turns
 * any query into strings, one per row with the columns joined by '|', and value takes the first of
 * them, so every expectation compares plain text.
 */
#include "settings/Prava.h"
#include "StationDatabase.h"
#include "support/TestDatabase.h"

#include "db/Connection.h"
#include "db/Firebird.h"
#include "db/Query.h"

#include "common/Validators.h"

#include <QCryptographicHash>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

namespace pravo = settings::pravo;

namespace {

// One demo database for all tests of this file: they only read it.
class StationDemoTest : public ::testing::Test
{
protected:
    // The test database is opened into the Firebird object before create runs on it, because
    // create works through that object.
    static void SetUpTestSuite()
    {
        s_database = new testsupport::TestDatabase;
        s_firebird = new db::Firebird;
        s_database->open(*s_firebird);
        stationdb::CreateOptions options;
        options.demo = true;
        stationdb::create(*s_firebird, options);
    }

    static void TearDownTestSuite()
    {
        // Deleted in the reverse order of creation: first the Firebird object, then the test
        // database it was opened on.
        delete s_firebird;
        delete s_database;
    }

    // All rows, the columns of each joined by '|'.
    static QStringList rows(const QString& sql, const QVariantMap& params = {})
    {
        db::Query query(s_firebird->connection(0));
        query.setSql(sql);
        query.prepare();
        // Parameters are bound by name after prepare, so the order of the map does not matter.
        for (auto it = params.begin(); it != params.end(); ++it)
            query.setParam(it.key(), it.value());
        QStringList result;
        for (query.open(); !query.eof(); query.next()) {
            QStringList columns;
            for (int i = 0; i < query.fieldCount(); ++i)
                columns << (query.field(i).isNull() ? QStringLiteral("<null>") : query.field(i).asString().trimmed());
            result << columns.join(QLatin1Char('|'));
        }
        query.close();
        return result;
    }

    // Gives the first row only, or an empty string when the query returns none, because
    // QStringList::value returns a default value for an index out of range.
    static QString value(const QString& sql) { return rows(sql).value(0); }

    static testsupport::TestDatabase* s_database;
    static db::Firebird* s_firebird;
};

// Null until SetUpTestSuite runs, and deleted again in TearDownTestSuite.
testsupport::TestDatabase* StationDemoTest::s_database = nullptr;
db::Firebird* StationDemoTest::s_firebird = nullptr;

// Builds the form that the login query below compares PASSWORD against: the typed text trimmed,
// UTF-8 encoded, MD5 hashed and written as 32 upper-case hex digits. So " spravce" and "spravce"
// give the same value.
QString storedPassword(const QString& typed)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(typed.trimmed().toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

// Both versions are stored as text in USERSETTING. They equal the 30 and 20 that the schema check
// requires, so the demo database starts without an upgrade.
TEST_F(StationDemoTest, IsAtTheCurrentVersions)
{
    EXPECT_EQ(value("SELECT HODNOTA FROM USERSETTING WHERE PROMENNA='DBVer'"), "30");
    EXPECT_EQ(value("SELECT HODNOTA FROM USERSETTING WHERE PROMENNA='UctenkyDBVer'"), "20");
}

// The login looks a user up by name and stored password, locked=0 and,
// except for "admin", uctenky=1; the rights decide the menu.
TEST_F(StationDemoTest, UsersLogInWithTheirPasswordsAndRights)
{
    const struct
    {
        const char* name;
        const char* password;   // as typed, with the spaces the login trims
        int id;
        qint64 rights;
        int uctenky;
    } users[] = {
        {"admin", " spravce", 0, pravo::kMaskaVaduvod | pravo::kSpravceStanice, 1},
        {"novakova", "pokladna ", 10,
         pravo::kZobrazeniZakazniku | pravo::kUpravaZakazniku | pravo::kZobrazeniCeniku | pravo::kNovyDoklad, 1},
        {"dvorak", "ucetni", 11,
         pravo::kZobrazeniZakazniku | pravo::kUpravaZakazniku | pravo::kZobrazeniCeniku | pravo::kNovyDoklad
             | pravo::kFakturace | pravo::kJineObdobi | pravo::kUzaverka | pravo::kJinyUzivatelUzaverky,
         1},
        {"svoboda", "technik", 12, 11, 0},
        {"kral", "mechanik", 13, 6144, 0},
    };
    // Each user must be found exactly once by name, hashed password and LOCKED=0. The row then
    // reads ID|USERLEVEL|UCTENKY|PLATNE, and PLATNE is 1 for every user.
    for (const auto& user : users) {
        SCOPED_TRACE(user.name);
        const QStringList found = rows(QStringLiteral("SELECT ID, USERLEVEL, UCTENKY, PLATNE FROM USER_"
                                                      " WHERE USERNAME=:username AND PASSWORD=:password AND LOCKED=0"),
                                       {{QStringLiteral("username"), QString::fromUtf8(user.name)},
                                        {QStringLiteral("password"), storedPassword(QString::fromUtf8(user.password))}});
        // ASSERT rather than EXPECT: with no row, found[0] below would read past the end of the
        // list, so the test stops here.
        ASSERT_EQ(found.size(), 1);
        EXPECT_EQ(found[0], QStringLiteral("%1|%2|%3|1").arg(user.id).arg(user.rights).arg(user.uctenky));
    }
    // The operator's rights hold no invoicing and no closing.
    EXPECT_EQ(value("SELECT BIN_AND(USERLEVEL, 67108864 + 268435456) FROM USER_ WHERE USERNAME='novakova'"), "0");
    // The built-in administrator row has finished its first start.
    EXPECT_EQ(value("SELECT PLATNE, FIRSTNAME, LASTNAME FROM USER_ WHERE ID=0"), "1|aplikace|správce");
}

// Collects the ICO of every real customer (ID>0 skips placeholder row 0) and of every supplier.
// Empty values must still pass isValidIco, and at least four of the five or more values must be
// filled in.
TEST_F(StationDemoTest, CompanyNumbersAreValid)
{
    const QStringList icos = rows("SELECT ICO FROM CUSTOMER WHERE ID>0 UNION ALL SELECT ICO FROM UCTENKYDODAVATEL");
    ASSERT_GE(icos.size(), 5);
    int filled = 0;
    for (const QString& ico : icos) {
        EXPECT_TRUE(common::isValidIco(ico)) << ico.toStdString();
        filled += ico.isEmpty() ? 0 : 1;
    }
    EXPECT_GE(filled, 4);
}

// The new document offers jobs with doklad 0 and status 1 to 4, joined to
// their vehicles; a job's inspection carries the same protocol number.
TEST_F(StationDemoTest, JobsAreOfferedAsTheNewDocumentReadsThem)
{
    // Only distinct statuses are counted, so the demo must hold an offerable job in each of the
    // statuses 1, 2, 3 and 4. Each of these jobs must link to a vehicle that has a category.
    const QStringList candidates = rows(
        "SELECT j.inspectionStatus FROM Jobs j, Vehicle v, VehicleCategory vc"
        " WHERE doklad=0 AND inspectionStatus>=1 AND inspectionStatus<=4"
        " AND j.vehicle=v.id AND v.category=vc.id ORDER BY j.inspectionStatus");
    EXPECT_EQ(QSet<QString>(candidates.begin(), candidates.end()).size(), 4) << candidates.join(QLatin1Char(',')).toStdString();
    // Jobs with doklad -1 and jobs with a status above 4 must also exist, so each condition of the
    // offer has rows to leave out.
    EXPECT_FALSE(rows("SELECT id FROM Jobs WHERE doklad=-1").isEmpty());
    EXPECT_FALSE(rows("SELECT id FROM Jobs WHERE inspectionStatus>4").isEmpty());
    // Counts the jobs whose inspection is found in neither table. sme picks Inspection (0) or
    // InspectionSME (1), and both the id and the protocol number must match, so the count must be
    // 0.
    EXPECT_EQ(value("SELECT COUNT(*) FROM Jobs j WHERE NOT EXISTS"
                    " (SELECT 1 FROM Inspection i WHERE j.sme=0 AND i.id=j.inspectionID AND i.protocolNumber=j.protocolNumber)"
                    " AND NOT EXISTS"
                    " (SELECT 1 FROM InspectionSME i WHERE j.sme=1 AND i.id=j.inspectionID AND i.protocolNumber=j.protocolNumber)"),
              "0");
    // Every emission job finds its fuels and a price bound to them.
    EXPECT_EQ(value("SELECT COUNT(*) FROM Jobs j, InspectionSME i, ETSLicence fm, ETSLicence fa"
                    " WHERE j.sme=1 AND i.id=j.inspectionID AND i.fuelMain=fm.id AND i.fuelAlternative=fa.id"
                    " AND EXISTS (SELECT 1 FROM UctenkyCenik uc WHERE uc.inspectionType=i.inspectionType"
                    " AND uc.inspectionRange=1 AND uc.sme=1 AND uc.fuelMain=i.fuelMain"
                    " AND uc.fuelAlternative=i.fuelAlternative)"),
              value("SELECT COUNT(*) FROM Jobs WHERE sme=1"));
}

// Reads the code lists that the price list joins: the inspection types and their valid ranges, the
// fuels in ETSLicence, and the operations priced by supplier 1.
TEST_F(StationDemoTest, CodeListsServeThePriceList)
{
    EXPECT_EQ(value("SELECT name FROM TechInspectionType WHERE id=1"), "Pravidelná");
    // At least three valid ranges must be linked to the inspection type whose codeVR is NARI.
    EXPECT_GE(value("SELECT COUNT(*) FROM TechInspectionType2Range r, TechInspectionType t"
                    " WHERE r.inspectionType=t.id AND t.codeVR='NARI' AND r.platne=1").toInt(), 3);
    EXPECT_EQ(value("SELECT type_ FROM ETSLicence WHERE code='NM'"), "FuelMain");
    EXPECT_EQ(value("SELECT sme FROM TechInspectionType WHERE codeVR='PERI'"), "1");
    // The list of all priced operations joins the fuels, "any fuel" included.
    EXPECT_GE(rows("SELECT DISTINCT(upu.popis), uk.popis, fmain.name, falt.name, upu.id"
                   " FROM UctenkyCenik uc, UctenkyKategorie uk, UctenkyPopisUkonu upu,"
                   " ETSLicence fmain, ETSLicence falt"
                   " WHERE uc.dodavatel=1 AND uc.platne=1"
                   " AND uc.kategorieCeniku=uk.id AND uc.popisUkonu=upu.id"
                   " AND uc.fuelMain=fmain.id AND uc.fuelAlternative=falt.id")
                  .size(),
              5);
    // Every price reaches its vehicle category, and "---" prices exist.
    EXPECT_EQ(value("SELECT COUNT(*) FROM UctenkyCenik uc WHERE NOT EXISTS"
                    " (SELECT 1 FROM VehicleCategory vc WHERE vc.id=uc.vehicleCategory)"),
              "0");
    // Prices bound to the category named "---" must exist at least twice, in addition to every
    // price finding its category above.
    EXPECT_GE(value("SELECT COUNT(*) FROM UctenkyCenik uc, VehicleCategory vc"
                    " WHERE uc.vehicleCategory=vc.id AND vc.name='---'").toInt(), 2);
    // Both stored forms of an amount agree.
    EXPECT_EQ(value("SELECT COUNT(*) FROM UctenkyCenik WHERE cenaSDPH<>REPLACE(CAST(cenaSDPHFloat AS VARCHAR(20)), '.', ',')"
                    " OR cenaBezDPHFloat+dphFloat<>cenaSDPHFloat"),
              "0");
}

// The suppliers and terminals are compared row for row, including their colours and host settings.
// Only terminal 1 has useTerminal set.
TEST_F(StationDemoTest, SuppliersAreReadyForTheCounter)
{
    EXPECT_EQ(rows("SELECT id, barva, platne FROM UctenkyDodavatel ORDER BY id"),
              QStringList({"1|D6E6F5|1", "2|F5E6CC|1"}));
    // Six valid links for users 0, 10 and 11, which is as many as three users times two suppliers.
    EXPECT_EQ(value("SELECT COUNT(*) FROM UctenkyUser2Dodavatel WHERE user_ IN (0, 10, 11) AND platne=1"), "6");
    EXPECT_EQ(rows("SELECT id, useTerminal, ethHost, ethPort FROM UctenkyTerminal ORDER BY id"),
              QStringList({"1|1|127.0.0.1|2050", "2|0|127.0.0.1|2050"}));
    // Each of these tables needs its placeholder row 0.
    for (const char* table : {"UctenkyPopisUkonu", "UctenkyObjednavky", "UctenkyFaTexty"})
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id=0").arg(QString::fromLatin1(table))), "1")
            << table;
}

} // namespace
