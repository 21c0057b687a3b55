/*
 * Creates a new station database and optionally fills it with demo data. create checks the
 * requested versions, then builds the base station tables and their id-0 rows on connection 0,
 * fills the demo code lists, and runs the schema upgrade to exactly the requested station and
 * receipts versions. After that it adds the demo station data. Only when receipts are at the
 * required version does it also add the demo receipts, the optional bulk history and the latest
 * documents. The order is fixed: code lists come before the upgrade, and every other demo step
 * comes after it, because each step writes into tables the earlier steps created or changed.
 */
#include "StationDatabase.h"

#include "DemoData.h"
#include "ProgressLog.h"
#include "ScaleFill.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Firebird.h"
#include "db/schema/Upgrade.h"

#include <QStringList>

#include <stdexcept>

namespace stationdb {

namespace {

// The station tables as the station application leaves them before any of the
// program's station steps ran. Every column that the program reads is here;
// the steps only add the station's own measurement columns and widen a few.
const QStringList& baseTables()
{
    // The list is built once, on the first call, as a function-local static, and later calls reuse
    // it. createStationBase runs the statements in list order, so each index must stay after the
    // table it indexes.
    static const QStringList tables = {
        QStringLiteral(
            "CREATE TABLE USERSETTING ("
            " PROMENNA VARCHAR(60) NOT NULL,"
            " HODNOTA VARCHAR(255),"
            " CONSTRAINT PK_USERSETTING PRIMARY KEY (PROMENNA))"),
        QStringLiteral(
            "CREATE TABLE CUSTOMER ("
            " ID INTEGER NOT NULL,"
            " FIRSTNAME VARCHAR(50),"
            " LASTNAME VARCHAR(60),"
            " STREET VARCHAR(60),"
            " CITY VARCHAR(60),"
            " POSTCODE VARCHAR(10),"
            " ICO VARCHAR(12),"
            " DIC VARCHAR(14),"
            " PHONE VARCHAR(20),"
            " FAX VARCHAR(20),"
            " ACTIVE_ SMALLINT DEFAULT 1,"
            " MODIFYBYID INTEGER,"
            " MODIFICATIONDATE TIMESTAMP,"
            " CONSTRAINT PK_CUSTOMER PRIMARY KEY (ID))"),
        QStringLiteral(
            "CREATE TABLE VEHICLETYPE ("
            " ID INTEGER NOT NULL,"
            " CODE VARCHAR(5),"
            " NAME VARCHAR(50),"
            " EMISSIONREQUIRED SMALLINT DEFAULT 0,"
            " CONSTRAINT PK_VEHICLETYPE PRIMARY KEY (ID))"),
        QStringLiteral(
            "CREATE TABLE VEHICLECATEGORY ("
            " ID INTEGER NOT NULL,"
            " CODE VARCHAR(4),"
            " NAME VARCHAR(50),"
            " ORDERNUMBER INTEGER DEFAULT 0,"
            " MAXVALIDITYPERIOD INTEGER,"
            " STK SMALLINT DEFAULT 0,"
            " SME SMALLINT DEFAULT 0,"
            " CONSTRAINT PK_VEHICLECATEGORY PRIMARY KEY (ID))"),
        QStringLiteral(
            "CREATE TABLE VEHICLECATEGORY2TYPE ("
            " ID INTEGER NOT NULL,"
            " VEHICLECATEGORY INTEGER,"
            " VEHICLETYPE INTEGER,"
            " CONSTRAINT PK_VEHICLECATEGORY2TYPE PRIMARY KEY (ID))"),
        QStringLiteral(
            "CREATE TABLE VEHICLEMARK ("
            " ID INTEGER NOT NULL,"
            " NAME VARCHAR(40),"
            " STK SMALLINT DEFAULT 0,"
            " SME SMALLINT DEFAULT 0,"
            " CONSTRAINT PK_VEHICLEMARK PRIMARY KEY (ID))"),
        QStringLiteral(
            "CREATE TABLE VEHICLEMARKTYPE ("
            " ID INTEGER NOT NULL,"
            " VEHICLEMARK INTEGER,"
            " NAME VARCHAR(40),"
            " STK SMALLINT DEFAULT 0,"
            " SME SMALLINT DEFAULT 0,"
            " CONSTRAINT PK_VEHICLEMARKTYPE PRIMARY KEY (ID))"),
        QStringLiteral(
            "CREATE TABLE VEHICLECOUNTRY ("
            " ID INTEGER NOT NULL,"
            " CODE VARCHAR(3),"
            " NAME VARCHAR(50),"
            " CONSTRAINT PK_VEHICLECOUNTRY PRIMARY KEY (ID))"),
        QStringLiteral(
            "CREATE TABLE ENGINEMANUFACTURER ("
            " ID INTEGER NOT NULL,"
            " CODE VARCHAR(10),"
            " NAME VARCHAR(60),"
            " CONSTRAINT PK_ENGINEMANUFACTURER PRIMARY KEY (ID))"),
        QStringLiteral(
            "CREATE TABLE VEHICLE ("
            " ID INTEGER NOT NULL,"
            " REGISTRATIONNUMBER VARCHAR(10),"
            " VIN VARCHAR(20),"
            " MARK INTEGER DEFAULT 0,"
            " MARKTYPE INTEGER DEFAULT 0,"
            " CATEGORY INTEGER DEFAULT 0,"
            " TYPE_ INTEGER DEFAULT 0,"
            " DESIGN INTEGER DEFAULT 0,"
            " ENGINETYPE VARCHAR(50),"
            " REGISTRATIONDATE DATE,"
            " COUNTRY INTEGER,"
            " CONSTRAINT PK_VEHICLE PRIMARY KEY (ID))"),
        QStringLiteral(
            "CREATE TABLE USER_ ("
            " ID INTEGER NOT NULL,"
            " USERNAME VARCHAR(30),"
            " PASSWORD VARCHAR(50),"
            " USERLEVEL INTEGER DEFAULT 0,"
            " FIRSTNAME VARCHAR(30),"
            " LASTNAME VARCHAR(50),"
            " TITLE VARCHAR(30),"
            " EMAIL VARCHAR(255),"
            " DESCRIPTION VARCHAR(500),"
            " BIRTHYEAR INTEGER,"
            " LOCKED SMALLINT DEFAULT 0,"
            " PLATNE SMALLINT DEFAULT 1,"
            " VALIDFROM DATE,"
            " VALIDTO DATE,"
            " LASTLOGON TIMESTAMP,"
            " STK SMALLINT DEFAULT 0,"
            " SME SMALLINT DEFAULT 0,"
            " TECHNICIANCODE VARCHAR(10),"
            " MECHANICCODE VARCHAR(10),"
            " OSVEDCENICISLO VARCHAR(20),"
            " OSVEDCENISTK VARCHAR(20),"
            " OSVEDCENIK VARCHAR(20),"
            " OSVEDCENIADR VARCHAR(20),"
            " OSVEDCENIBENZIN VARCHAR(20),"
            " OSVEDCENINAFTA VARCHAR(20),"
            " OSVEDCENIPLYN VARCHAR(20),"
            " RAZITKOK VARCHAR(20),"
            " RAZITKOADR VARCHAR(20),"
            " EDITLOCKED SMALLINT DEFAULT 0,"
            " CREATEDBYID INTEGER,"
            " CREATEDDATE TIMESTAMP,"
            " MODIFYBYID INTEGER,"
            " MODIFICATIONDATE TIMESTAMP,"
            " CONSTRAINT PK_USER_ PRIMARY KEY (ID))"),
        QStringLiteral(
            "CREATE TABLE USERLEVEL ("
            " ID INTEGER NOT NULL,"
            " USERLEVEL INTEGER,"
            " LEVELCODE VARCHAR(80),"
            " SME SMALLINT DEFAULT 0,"
            " CONSTRAINT PK_USERLEVEL PRIMARY KEY (ID))"),
        QStringLiteral(
            "CREATE TABLE TECHINSPECTIONTYPE ("
            " ID INTEGER NOT NULL,"
            " CODE VARCHAR(10),"
            " CODEVR VARCHAR(10),"
            " CODETYPE VARCHAR(5),"
            " NAME VARCHAR(100),"
            " ORDERNUMBER INTEGER DEFAULT 0,"
            " EMISSIONREQUIRED SMALLINT DEFAULT 0,"
            " EDITLOCKED SMALLINT DEFAULT 0,"
            " PLATNE SMALLINT DEFAULT 1,"
            " CONSTRAINT PK_TECHINSPECTIONTYPE PRIMARY KEY (ID))"),
        QStringLiteral(
            "CREATE TABLE TECHINSPECTIONRANGE ("
            " ID INTEGER NOT NULL,"
            " CODE VARCHAR(10),"
            " NAME VARCHAR(60),"
            " EDITLOCKED SMALLINT DEFAULT 0,"
            " PLATNE SMALLINT DEFAULT 1,"
            " CONSTRAINT PK_TECHINSPECTIONRANGE PRIMARY KEY (ID))"),
        QStringLiteral(
            "CREATE TABLE TECHINSPECTIONTYPE2RANGE ("
            " ID INTEGER NOT NULL,"
            " INSPECTIONTYPE INTEGER,"
            " INSPECTIONRANGE INTEGER,"
            " PLATNE SMALLINT DEFAULT 1,"
            " CONSTRAINT PK_TECHINSPECTIONTYPE2RANGE PRIMARY KEY (ID))"),
        QStringLiteral(
            "CREATE TABLE ETSLICENCE ("
            " ID INTEGER NOT NULL,"
            " CODE VARCHAR(10),"
            " NAME VARCHAR(60),"
            " TYPE_ VARCHAR(20),"
            " PLATNE SMALLINT DEFAULT 1,"
            " CONSTRAINT PK_ETSLICENCE PRIMARY KEY (ID))"),
        QStringLiteral(
            "CREATE TABLE INSPECTION ("
            " ID INTEGER NOT NULL,"
            " PROTOCOLNUMBER VARCHAR(20),"
            " VEHICLE INTEGER,"
            " INSPECTIONTYPE INTEGER,"
            " INSPECTIONRANGE INTEGER,"
            " INSPECTIONSTATUS SMALLINT,"
            " INSPECTIONDATE TIMESTAMP,"
            " TECHNICIAN INTEGER,"
            " ODOMETER INTEGER,"
            " RESULT SMALLINT,"
            " CONSTRAINT PK_INSPECTION PRIMARY KEY (ID))"),
        QStringLiteral(
            "CREATE TABLE INSPECTIONSME ("
            " ID INTEGER NOT NULL,"
            " PROTOCOLNUMBER VARCHAR(20),"
            " VEHICLE INTEGER,"
            " INSPECTIONTYPE INTEGER,"
            " FUELMAIN INTEGER DEFAULT 0,"
            " FUELALTERNATIVE INTEGER DEFAULT 0,"
            " INSPECTIONSTATUS SMALLINT,"
            " INSPECTIONDATE TIMESTAMP,"
            " MECHANIC INTEGER,"
            " ODOMETER INTEGER,"
            " RESULT SMALLINT,"
            " CONSTRAINT PK_INSPECTIONSME PRIMARY KEY (ID))"),
        QStringLiteral(
            "CREATE TABLE JOBS ("
            " ID INTEGER NOT NULL,"
            " PROTOCOLNUMBER VARCHAR(20),"
            " REGISTRATIONNUMBER VARCHAR(10),"
            " VEHICLEMARK VARCHAR(40),"
            " TECHNICIAN INTEGER,"
            " INSPECTIONSTATUS SMALLINT,"
            " BEGINDATE TIMESTAMP,"
            " ENDDATE TIMESTAMP,"
            " SME SMALLINT DEFAULT 0,"
            " CONSTRAINT PK_JOBS PRIMARY KEY (ID))"),
        QStringLiteral(
            "CREATE TABLE LABELRECORDS ("
            " ID INTEGER NOT NULL,"
            " LABELNUMBER VARCHAR(20),"
            " INSPECTION INTEGER,"
            " LABELDATE TIMESTAMP,"
            " USERID INTEGER,"
            " STORNO SMALLINT DEFAULT 0,"
            " CONSTRAINT PK_LABELRECORDS PRIMARY KEY (ID))"),
        QStringLiteral(
            "CREATE TABLE DEFECT ("
            " ID INTEGER NOT NULL,"
            " CODE VARCHAR(20),"
            " POPIS VARCHAR(255),"
            " PLATNE SMALLINT DEFAULT 1,"
            " CONSTRAINT PK_DEFECT PRIMARY KEY (ID))"),
        QStringLiteral(
            "CREATE TABLE VEHICLETESTINGSTATION ("
            " ID INTEGER NOT NULL,"
            " VTSNUMBER VARCHAR(10),"
            " NONPUBLIC SMALLINT,"
            " PROVOZOVATEL VARCHAR(100),"
            " STREET VARCHAR(60),"
            " CITY VARCHAR(50),"
            " POSTCODE VARCHAR(10),"
            " PHONE VARCHAR(20),"
            " FAX VARCHAR(20),"
            " EMAIL VARCHAR(60),"
            " ICO VARCHAR(12),"
            " DIC VARCHAR(14),"
            " STKSME SMALLINT,"
            " EMISSIONNUMBER VARCHAR(10),"
            " VALIDFROM DATE,"
            " VALIDTO DATE,"
            " ACTIVE_ SMALLINT DEFAULT 1,"
            " EDITLOCKED SMALLINT DEFAULT 0,"
            " PLATNE SMALLINT DEFAULT 1,"
            " CREATEDBYID INTEGER,"
            " CREATEDDATE TIMESTAMP,"
            " MODIFYBYID INTEGER,"
            " MODIFICATIONDATE TIMESTAMP,"
            " CONSTRAINT PK_VEHICLETESTINGSTATION PRIMARY KEY (ID))"),
        QStringLiteral(
            "CREATE TABLE VTSTYPE ("
            " ID INTEGER NOT NULL,"
            " CODE VARCHAR(10),"
            " NAME VARCHAR(60),"
            " PLATNE SMALLINT DEFAULT 1,"
            " CONSTRAINT PK_VTSTYPE PRIMARY KEY (ID))"),
        QStringLiteral(
            "CREATE TABLE VTS2VTSTYPE ("
            " ID INTEGER NOT NULL,"
            " VTS INTEGER,"
            " VTSTYPE INTEGER,"
            " PLATNE SMALLINT DEFAULT 1,"
            " CONSTRAINT PK_VTS2VTSTYPE PRIMARY KEY (ID))"),
        // The receipts upgrade links jobs to inspections by protocol number.
        QStringLiteral("CREATE INDEX I_JOBS_PROTOCOLNUMBER ON JOBS (PROTOCOLNUMBER)"),
        QStringLiteral("CREATE INDEX I_INSPECTION_PROTOCOLNUMBER ON INSPECTION (PROTOCOLNUMBER)"),
        QStringLiteral("CREATE INDEX I_INSPECTIONSME_PROTOCOLNUMBER ON INSPECTIONSME (PROTOCOLNUMBER)"),
    };
    // Returns a reference to the static list, so callers iterate the same strings on every call
    // and never copy it.
    return tables;
}

// Rows with id 0 mean "none" throughout the program; the document queries join
// items to Vehicle, VehicleMark, VehicleMarkType and VehicleCategory by inner
// joins and the price list joins ETSLicence for "any fuel", so every one of
// those rows must exist. The administrator row 0 starts with platne 0: that is
// the first-start state the login looks for.
const QStringList& placeholderRows()
{
    // Each insert names only some columns, so the rest take their DEFAULT or stay NULL. For
    // example, the vehicle row 0 gets COUNTRY NULL and REGISTRATIONDATE NULL. These statements
    // need the tables from baseTables to be committed already, which createStationBase ensures.
    static const QStringList rows = {
        QStringLiteral(
            "INSERT INTO CUSTOMER (ID, FIRSTNAME, LASTNAME, STREET, CITY, POSTCODE, ICO, DIC, ACTIVE_)"
            " VALUES (0, '', '', '', '', '', '', '', 1)"),
        QStringLiteral("INSERT INTO VEHICLETYPE (ID, CODE, NAME, EMISSIONREQUIRED) VALUES (0, '', '', 0)"),
        QStringLiteral(
            "INSERT INTO VEHICLECATEGORY (ID, CODE, NAME, ORDERNUMBER, MAXVALIDITYPERIOD, STK, SME)"
            " VALUES (0, '', '-', 0, -1, 0, 0)"),
        QStringLiteral("INSERT INTO VEHICLEMARK (ID, NAME, STK, SME) VALUES (0, '', 0, 0)"),
        QStringLiteral("INSERT INTO VEHICLEMARKTYPE (ID, VEHICLEMARK, NAME, STK, SME) VALUES (0, 0, '', 0, 0)"),
        QStringLiteral(
            "INSERT INTO VEHICLE (ID, REGISTRATIONNUMBER, VIN, MARK, MARKTYPE, CATEGORY, TYPE_, DESIGN)"
            " VALUES (0, '', '', 0, 0, 0, 0, 0)"),
        QStringLiteral("INSERT INTO ETSLICENCE (ID, CODE, NAME, TYPE_, PLATNE) VALUES (0, '---', '---', '', 1)"),
        QStringLiteral(
            "INSERT INTO USER_ (ID, USERLEVEL, LOCKED, PLATNE, STK, SME, EDITLOCKED)"
            " VALUES (0, 0, 0, 0, 0, 0, 1)"),
    };
    // Same pattern as baseTables: one static list, returned by reference.
    return rows;
}

} // namespace

// Expects a connection to a database that does not yet have these tables. Each table and index is
// executed on its own, with no explicit transaction around it, and the placeholder rows are
// written only after all of them.
void createStationBase(db::Connection& connection)
{
    // Firebird applies metadata at commit, so each table is committed on its
    // own before the rows that need it are written.
    for (const QString& statement : baseTables())
        connection.executeImmediate(statement);

    // The transaction is opened only after every CREATE statement has run, so the inserts inside
    // it see committed tables.
    db::Transaction transaction(connection);
    for (const QString& statement : placeholderRows())
        connection.executeImmediate(statement);
    // If an insert throws, this commit is never reached, so the placeholder rows are never
    // committed as a partial set.
    transaction.commit();
}

// All of the option checks come first, so invalid options throw std::invalid_argument before
// anything is written to the database.
void create(db::Firebird& firebird, const CreateOptions& options,
            const std::function<void(const QString&)>& log)
{
    // For example, 0 and 2 pass, but 1 is rejected, and so is anything above
    // db::schema::kRequiredStationVersion.
    if (!isValidStationVersion(options.stationVersion))
        throw std::invalid_argument("station version must be 0 or 2 to 30");
    // The accepted range is 0 up to and including db::schema::kRequiredReceiptsVersion, and a
    // negative value is rejected.
    if (options.receiptsVersion < 0 || options.receiptsVersion > db::schema::kRequiredReceiptsVersion)
        throw std::invalid_argument("receipts version must be 0 to 20");

    // The log callback is optional, so say checks that it is set before each call. The lambda
    // captures log by reference, which holds because it is used only inside create.
    const auto say = [&log](const QString& line) {
        if (log)
            log(line);
    };

    // The base tables are always created, whether or not demo data or an upgrade is requested.
    say(QStringLiteral("Station tables (version 0)"));
    // Connection index 0 is used for the base tables, and only this step uses an explicit
    // connection.
    createStationBase(firebird.connection(0));

    // One DemoData object is built even without demo data, so the same object serves both the
    // code-list step before the upgrade and the fill steps after it. Its methods run only when
    // options.demo is set.
    DemoData demo(firebird);
    if (options.demo) {
        say(QStringLiteral("Demo code lists"));
        // The code lists are filled at version 0, before any upgrade step runs.
        demo.fillCodeLists();
    }

    // The upgrade is skipped only when both versions are 0. For example, 0/5 still runs it for the
    // receipts alone, while 0/0 leaves the base tables as they are.
    if (options.stationVersion > 0 || options.receiptsVersion > 0) {
        say(QStringLiteral("Upgrade to station version %1, receipts version %2")
                .arg(options.stationVersion)
                .arg(options.receiptsVersion));
        // ProgressLog receives the same callback, which may be empty, and the upgrade reports its
        // progress through a pointer to this object.
        ProgressLog progress(log);
        // Both target versions are passed, so a single call brings the station and receipts
        // schemas to the requested levels.
        const db::schema::UpgradeResult result = db::schema::upgrade(
            firebird, &progress, options.stationVersion, options.receiptsVersion);
        // A failure is turned into db::Error, naming the last section the upgrade reached and its
        // message.
        if (result.failed)
            throw db::Error(QStringLiteral("Upgrade failed in section \"%1\": %2")
                                .arg(result.lastSection, result.error));
        // An upgrade that reports no failure but stops at other versions is still an error. For
        // example, asking for 12/20 and getting 10/20 throws, because the steps below are chosen
        // by the requested versions, not by the ones actually reached.
        if (result.stationVersion != options.stationVersion
            || result.receiptsVersion != options.receiptsVersion)
            throw db::Error(QStringLiteral("Upgrade ended at versions %1/%2 instead of %3/%4")
                                .arg(result.stationVersion)
                                .arg(result.receiptsVersion)
                                .arg(options.stationVersion)
                                .arg(options.receiptsVersion));
    }

    // All the remaining demo steps run after the upgrade, so they write into the upgraded schema.
    if (options.demo) {
        say(QStringLiteral("Demo station: users, customers, vehicles, inspections"));
        // The station data (users, customers, vehicles, inspections) is written for every accepted
        // version pair whenever demo is set.
        demo.fillStation();
        // The receipts demo needs exactly the required receipts version. A lower receipts version
        // skips it, together with the history and the latest documents. The station version is not
        // checked here.
        if (options.receiptsVersion == db::schema::kRequiredReceiptsVersion) {
            say(QStringLiteral("Demo receipts: suppliers, price list, terminals"));
            // This writes the suppliers and the price list, which the ScaleFill header lists as
            // prerequisites of the bulk history.
            demo.fillReceipts();
            // When scale is 0 or negative, no history is written and the demo goes straight to the
            // latest documents.
            if (options.scale > 0) {
                say(QStringLiteral("History of %1 documents").arg(options.scale));
                // The ScaleFill object is a temporary that lives only for this call. Its own log
                // lines go to the same callback, and fill writes exactly options.scale documents,
                // invoices included, throwing db::Error on failure. According to the ScaleFill
                // header, it leaves each supplier's series counter on the next free number, so the
                // documents written next continue those series.
                ScaleFill(firebird, log).fill(options.scale);
            }
            // The latest documents are written last, after any bulk history, so their dates and
            // series numbers come after the history's.
            say(QStringLiteral("Demo documents and invoices of the last days"));
            // This runs whether or not a history was written.
            demo.fillIssued();
        } else {
            // The skip is only reported; it is not an error, so create still returns normally with
            // the station demo in place.
            say(QStringLiteral("Demo receipts skipped: they need receipts version %1")
                    .arg(db::schema::kRequiredReceiptsVersion));
        }
    }
}

// create uses this to check the station version, and the check is public so callers can validate
// input before creating a database.
bool isValidStationVersion(int version)
{
    // Version 1 is the only value between 0 and the required version that is rejected. For
    // example, 0 gives true, 1 gives false, 2 gives true, kRequiredStationVersion gives true, and
    // one above it gives false. Negative values fail both tests.
    return version == 0 || (version >= 2 && version <= db::schema::kRequiredStationVersion);
}

} // namespace stationdb
