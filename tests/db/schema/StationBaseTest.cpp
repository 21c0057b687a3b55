/*
 * Checks the station schema that stationdb::createStationBase builds on a fresh test database
 * before any upgrade step runs. Each test gets its own database: SetUp opens the test database
 * into the Firebird object and then builds the base on connection 0, and that order is required.
 * The helpers columns and count both read the same connection. columns asks the system table
 * RDB$RELATION_FIELDS for a table's field names. count reads the first column of the first row of
 * a query as an integer.
 */
#include "StationDatabase.h"
#include "support/TestDatabase.h"

#include "db/Connection.h"
#include "db/Firebird.h"
#include "db/Query.h"

#include <QSet>
#include <QString>

#include <gtest/gtest.h>

namespace {

class StationBaseTest : public ::testing::Test
{
protected:
    // Opening comes first, because the base is built on connection 0 of m_firebird, which open has
    // just been handed.
    void SetUp() override
    {
        m_database.open(m_firebird);
        stationdb::createStationBase(m_firebird.connection(0));
    }

    // Returns the field names stored for the table in RDB$RELATION_FIELDS. Firebird stores
    // unquoted names in upper case and pads them with blanks, so each name is trimmed and the
    // table must be passed in upper case, e.g. "USER_". An unknown table gives an empty set, not
    // an error.
    QSet<QString> columns(const QString& table)
    {
        db::Query query(m_firebird.connection(0));
        query.setSql(QStringLiteral("SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME=:t"));
        query.prepare();
        query.setParam(QStringLiteral("t"), table);
        QSet<QString> names;
        for (query.open(); !query.eof(); query.next())
            names.insert(query.field(0).asString().trimmed());
        query.close();
        return names;
    }

    // Reads only the first field of the first row as an int, so it is meant for queries such as
    // SELECT COUNT(*), which always return exactly one row.
    int count(const QString& sql)
    {
        db::Query query(m_firebird.connection(0));
        query.setSql(sql);
        query.prepare();
        query.open();
        const int n = query.field(0).asInt();
        query.close();
        return n;
    }

    // m_firebird is declared later and so is destroyed first, before the test database it was
    // opened on.
    testsupport::TestDatabase m_database;
    db::Firebird m_firebird;
};

// Every station column that the program reads or writes, except those the
// receipts upgrade adds itself.
TEST_F(StationBaseTest, HoldsEveryStationColumnTheProgramUses)
{
    // Tables and columns are written in upper case to match what columns() reports. A missing
    // column fails with table.column in the message, and the loop goes on to report every other
    // gap as well.
    const struct
    {
        const char* table;
        QStringList columns;
    } expected[] = {
        {"CUSTOMER", {"ID", "FIRSTNAME", "LASTNAME", "STREET", "CITY", "POSTCODE", "ICO", "DIC", "ACTIVE_",
                      "MODIFYBYID", "MODIFICATIONDATE"}},
        {"VEHICLE", {"ID", "REGISTRATIONNUMBER", "VIN", "MARK", "MARKTYPE", "CATEGORY", "TYPE_", "DESIGN",
                     "ENGINETYPE", "REGISTRATIONDATE"}},
        {"VEHICLEMARK", {"ID", "NAME", "STK", "SME"}},
        {"VEHICLEMARKTYPE", {"ID", "VEHICLEMARK", "NAME", "STK", "SME"}},
        {"VEHICLECATEGORY", {"ID", "CODE", "NAME", "ORDERNUMBER", "MAXVALIDITYPERIOD", "STK", "SME"}},
        {"VEHICLETYPE", {"ID", "CODE", "NAME", "EMISSIONREQUIRED"}},
        {"VEHICLECATEGORY2TYPE", {"VEHICLECATEGORY", "VEHICLETYPE"}},
        {"JOBS", {"ID", "PROTOCOLNUMBER", "REGISTRATIONNUMBER", "VEHICLEMARK", "TECHNICIAN", "INSPECTIONSTATUS",
                  "BEGINDATE", "SME"}},
        {"INSPECTION", {"ID", "PROTOCOLNUMBER", "VEHICLE", "INSPECTIONTYPE", "INSPECTIONRANGE", "INSPECTIONSTATUS"}},
        {"INSPECTIONSME", {"ID", "PROTOCOLNUMBER", "VEHICLE", "INSPECTIONTYPE", "FUELMAIN", "FUELALTERNATIVE",
                           "INSPECTIONSTATUS"}},
        {"TECHINSPECTIONTYPE", {"ID", "CODE", "CODEVR", "CODETYPE", "NAME", "ORDERNUMBER", "PLATNE",
                                "EDITLOCKED", "EMISSIONREQUIRED"}},
        {"TECHINSPECTIONRANGE", {"ID", "NAME", "PLATNE", "EDITLOCKED"}},
        {"TECHINSPECTIONTYPE2RANGE", {"INSPECTIONTYPE", "INSPECTIONRANGE", "PLATNE"}},
        {"ETSLICENCE", {"ID", "CODE", "NAME", "TYPE_"}},
        {"USER_", {"ID", "USERNAME", "PASSWORD", "USERLEVEL", "FIRSTNAME", "LASTNAME", "TITLE", "EMAIL",
                   "DESCRIPTION", "BIRTHYEAR", "LOCKED", "PLATNE", "VALIDFROM", "VALIDTO", "LASTLOGON", "STK",
                   "SME", "TECHNICIANCODE", "MECHANICCODE", "OSVEDCENICISLO", "OSVEDCENISTK", "OSVEDCENIK",
                   "OSVEDCENIADR", "OSVEDCENIBENZIN", "OSVEDCENINAFTA", "OSVEDCENIPLYN", "RAZITKOK",
                   "RAZITKOADR", "EDITLOCKED", "CREATEDBYID", "CREATEDDATE", "MODIFYBYID", "MODIFICATIONDATE"}},
        {"USERLEVEL", {"ID", "USERLEVEL", "LEVELCODE", "SME"}},
        {"USERSETTING", {"PROMENNA", "HODNOTA"}},
        {"VEHICLETESTINGSTATION", {"ID", "VTSNUMBER", "NONPUBLIC", "PROVOZOVATEL", "STREET", "CITY",
                                   "POSTCODE", "PHONE", "FAX", "EMAIL", "ICO", "DIC", "STKSME",
                                   "EMISSIONNUMBER", "VALIDFROM", "VALIDTO", "ACTIVE_", "EDITLOCKED", "PLATNE",
                                   "CREATEDBYID", "CREATEDDATE", "MODIFYBYID", "MODIFICATIONDATE"}},
        {"VTSTYPE", {"ID", "PLATNE"}},
        {"VTS2VTSTYPE", {"ID", "VTS", "VTSTYPE", "PLATNE"}},
        {"LABELRECORDS", {"ID"}},
        {"DEFECT", {"ID"}},
        {"VEHICLECOUNTRY", {"ID"}},
        {"ENGINEMANUFACTURER", {"ID", "CODE", "NAME"}},
    };

    for (const auto& table : expected) {
        const QSet<QString> present = columns(QString::fromLatin1(table.table));
        for (const QString& column : table.columns)
            EXPECT_TRUE(present.contains(column)) << table.table << "." << column.toStdString();
    }
    // These belong to the receipts upgrade, which must find them missing.
    EXPECT_FALSE(columns(QStringLiteral("USER_")).contains(QStringLiteral("UCTENKY")));
    // Each of these is expected to be absent, so a receipts step that adds it finds nothing
    // already there.
    EXPECT_FALSE(columns(QStringLiteral("JOBS")).contains(QStringLiteral("DOKLAD")));
    EXPECT_FALSE(columns(QStringLiteral("CUSTOMER")).contains(QStringLiteral("EMAIL")));
    EXPECT_FALSE(columns(QStringLiteral("VEHICLECATEGORY")).contains(QStringLiteral("POPIS")));
    EXPECT_FALSE(columns(QStringLiteral("TECHINSPECTIONTYPE")).contains(QStringLiteral("SME")));
}

// Row 0 in these tables lets a reference of 0 resolve through inner joins, so rows that point at
// nothing are still listed.
TEST_F(StationBaseTest, HasThePlaceholderRowsAndNoVersions)
{
    // Documents print "Neevidovaný odběratel" for the empty name of row 0.
    EXPECT_EQ(count("SELECT COUNT(*) FROM CUSTOMER WHERE ID=0 AND LASTNAME=''"), 1);
    // Vehicle category 0 is checked on its own, apart from the joined vehicle check that follows.
    EXPECT_EQ(count("SELECT COUNT(*) FROM VEHICLECATEGORY WHERE ID=0"), 1);
    // An item without a vehicle is listed only through these inner joins.
    EXPECT_EQ(count("SELECT COUNT(*) FROM VEHICLE v, VEHICLEMARK vm, VEHICLEMARKTYPE vmt, VEHICLECATEGORY vc"
                    " WHERE v.ID=0 AND v.MARK=vm.ID AND v.MARKTYPE=vmt.ID AND v.CATEGORY=vc.ID"),
              1);
    // Prices bound to no fuel join ETSLicence on fuel 0.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ETSLICENCE WHERE ID=0"), 1);
    // A fresh station database is in its first-start state.
    EXPECT_EQ(count("SELECT COUNT(*) FROM USER_ WHERE ID=0 AND PLATNE=0"), 1);
    // The receipts upgrade creates these itself.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TECHINSPECTIONTYPE"), 0);
    // Both are left to the upgrade. An empty USERSETTING also means that neither a DBVer row nor
    // an UctenkyDBVer row exists yet.
    EXPECT_EQ(count("SELECT COUNT(*) FROM USER_ WHERE ID=-1"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM USERSETTING"), 0);
}

} // namespace
