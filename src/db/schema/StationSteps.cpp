/*
 * Builds the chain of station schema steps and hands it out through stationSteps(), which builds
 * it once and keeps it. Each step goes from one station version to the next through named sections
 * of actions. Most actions come from helpers declared elsewhere (addColumn, createTable, sql,
 * createIndex, keepColumnsLast, custom). This file's own helpers wrap custom() around queries that
 * look at the database before changing it: they insert only missing rows, widen only narrower
 * columns, and create the common account only when absent. addColumnBeforeReceipts ties these
 * steps to ReceiptsTables, so that the columns the receipts steps add to JOBS and USER_ stay last.
 */
#include "db/schema/Step.h"

#include "db/schema/ReceiptsTables.h"

#include "db/Connection.h"
#include "db/Query.h"

#include <QRegularExpression>

namespace db::schema {

namespace {

// The common account of the station applications (step 10 -> 11).
constexpr char kCommonAccountUserName[] = "uzivatel";
// The database-wide setting that holds the common account's password hash
// (32 hexadecimal digits, the form the login compares).
constexpr char kCommonAccountHashSetting[] = "CommonAccountPasswordHash";
// Used when the setting is missing or not a hash: a random value that is the
// digest of no known password, so the account cannot be used until an
// administrator gives it a password.
constexpr char kDefaultCommonAccountHash[] = "30D5BFB1C8E9425A7F88E892B2026EBC";
// The mechanic code of the trial account that early installations carried;
// it must no longer sign measurements.
constexpr char kLockedMechanicCode[] = "999999";

// The setting is trimmed and upper-cased, then accepted only if exactly 32 hexadecimal digits
// remain. A lower-case hash with surrounding spaces passes. An empty value (setting missing), 31
// digits or any other character falls back to kDefaultCommonAccountHash.
QString commonAccountHash(const QString& configured)
{
    // Compiled once and anchored at both ends, so the whole string must match and not just part of
    // it.
    static const QRegularExpression hex(QStringLiteral("^[0-9A-F]{32}$"));
    const QString candidate = configured.trimmed().toUpper();
    return hex.match(candidate).hasMatch() ? candidate : QString::fromLatin1(kDefaultCommonAccountHash);
}

// The station applications' own rights rows (ids 1 to 12); the program's rows
// follow from id 13 on (receipts steps).
struct StationRight
{
    // Stored in USERLEVEL.ID, and checked by insertStationRights to decide whether the row is
    // missing.
    int id;
    // Written to the USERLEVEL column. Each row has its own power of two.
    int bit;
    // Written to LEVELCODE.
    const char* text;
    // Written to the SME column: 1 for the rows that belong to the SME application.
    int sme;
};

// The bits are not in id order: ids 11 and 12 carry 32 and 1024. Step 21->22 later deletes the
// rows with bits 4 and 8192 (ids 3 and 8).
constexpr StationRight kStationRights[] = {
    {1, 1, "provádění technických prohlídek", 0},
    {2, 2, "tisk protokolů STK", 0},
    {3, 4, "administrace Orvix-STK", 0},
    {4, 8, "evidence kontrolních nálepek STK", 0},
    {5, 16, "statistiky STK", 0},
    {6, 2048, "měření emisí", 1},
    {7, 4096, "tisk protokolů SME", 1},
    {8, 8192, "administrace Orvix-SME", 1},
    {9, 16384, "evidence měřicích přístrojů", 1},
    {10, 32768, "statistiky SME", 1},
    {11, 32, "archiv protokolů STK", 0},
    {12, 1024, "archiv protokolů SME", 1},
};

// Inserts a row only when no row with that id exists, so that a step that is
// run again after an interruption does not stop at a duplicate key.
QString insertMissing(const QString& table, int id, const QString& columns, const QString& values)
{
    // QString::arg fills the lowest placeholder first: table goes into %1, id into %2, and columns
    // and values into %3 and %4. RDB$DATABASE has a single row, so at most one row is inserted.
    // Values go in verbatim as SQL literals. For example, the 13->14 call gives "INSERT INTO
    // MERICIPRISTROJ (ID, NAZEV, ...) SELECT 0, '---', ... FROM RDB$DATABASE WHERE NOT EXISTS
    // (SELECT 1 FROM MERICIPRISTROJ WHERE ID=0)".
    return QStringLiteral("INSERT INTO %1 (ID, %3) SELECT %2, %4 FROM RDB$DATABASE"
                          " WHERE NOT EXISTS (SELECT 1 FROM %1 WHERE ID=%2)")
        .arg(table)
        .arg(id)
        .arg(columns, values);
}

// Widens a text column to the given length. A station whose column is already
// as wide or wider keeps it: Firebird refuses to shorten a column, and the
// step must not fail on a database that is ahead of it.
Action widenColumn(const QString& table, const QString& column, int length)
{
    // Built once and used both as the action's description and as the statement that is run.
    const QString statement =
        QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE VARCHAR(%3)").arg(table, column).arg(length);
    // Everything is captured by value, because the action runs later, when the step executes, not
    // when the chain is built.
    return custom(statement, Action::Kind::Ddl, [table, column, length, statement](StepContext& ctx) {
        db::Query query(ctx.connection());
        // Reads the declared character length of the column from Firebird's system tables, through
        // the column's field source.
        query.setSql(QStringLiteral("SELECT f.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS rf"
                                    " JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME=rf.RDB$FIELD_SOURCE"
                                    " WHERE rf.RDB$RELATION_NAME=:tableName AND rf.RDB$FIELD_NAME=:columnName"));
        query.prepare();
        query.setParam(QStringLiteral("tableName"), table);
        query.setParam(QStringLiteral("columnName"), column);
        query.open();
        // When no row is found, 0 is used, so the ALTER is still attempted and any error about a
        // missing table or column comes from Firebird itself.
        const int current = query.eof() ? 0 : query.field(0).asInt();
        query.close();
        // For example, an ENGINETYPE of 60 is widened to 100, while one of 120 is left alone.
        // Likewise a VERZEOBD already at 80 when step 27->28 runs keeps 80.
        if (current < length)
            ctx.exec(statement);
    });
}

// A column of a station table that the receipts steps extend as well: the
// receipts' columns there stay last, where a station that had all its own
// steps before the receipts tables came has them.
Action addColumnBeforeReceipts(const QString& table, const QString& column, const QString& type)
{
    // Both actions are built once here, then run in order: the new column first, then the tail
    // columns moved back to the end behind it.
    const Action add = addColumn(table, column, type);
    // For USER_ the tail is UCTENKY; for JOBS it is VEHICLE then DOKLAD.
    const Action last = keepColumnsLast(table, ReceiptsTables::stationTableTail(table));
    // The combined action is described by the add alone, so the extra reordering does not show in
    // its description.
    return custom(add.description, Action::Kind::Ddl, [add, last](StepContext& ctx) {
        add.run(ctx);
        last.run(ctx);
    });
}

Action insertStationRights()
{
    // One prepared statement runs once per kStationRights entry. Because of NOT EXISTS, rows
    // already present keep their current bit and text. The casts give each parameter a type, which
    // a parameter in a select list otherwise lacks.
    return custom(QStringLiteral("INSERT INTO USERLEVEL rows 1 to 12"), Action::Kind::Dml,
                  [](StepContext& ctx) {
                      db::Query query(ctx.connection());
                      query.setSql(QStringLiteral(
                          "INSERT INTO USERLEVEL (ID, USERLEVEL, LEVELCODE, SME)"
                          " SELECT CAST(:id AS INTEGER), CAST(:bit AS INTEGER),"
                          " CAST(:text AS VARCHAR(80)), CAST(:sme AS SMALLINT) FROM RDB$DATABASE"
                          " WHERE NOT EXISTS (SELECT 1 FROM USERLEVEL WHERE ID=:id)"));
                      query.prepare();
                      for (const StationRight& right : kStationRights) {
                          query.setParam(QStringLiteral("id"), right.id);
                          query.setParam(QStringLiteral("bit"), right.bit);
                          // The texts contain accented letters and are decoded as UTF-8.
                          query.setParam(QStringLiteral("text"), QString::fromUtf8(right.text));
                          query.setParam(QStringLiteral("sme"), right.sme);
                          query.execute();
                      }
                  });
}

// The common account of the station applications. Its password hash is a
// database-wide setting so that no installation ships with a known password;
// without the setting the account gets a hash that no known password matches
// and stays unusable until an administrator sets a password.
Action createCommonAccount()
{
    // Three statements run in turn on one Query, which is cleared between them. An existing
    // account is left untouched, its password included.
    return custom(QStringLiteral("INSERT INTO USER_ common account"), Action::Kind::Dml,
                  [](StepContext& ctx) {
                      db::Query query(ctx.connection());
                      query.setSql(QStringLiteral("SELECT ID FROM USER_ WHERE USERNAME=:username"));
                      query.prepare();
                      query.setParam(QStringLiteral("username"), QString::fromLatin1(kCommonAccountUserName));
                      query.open();
                      // The account counts as present if any row has exactly this user name.
                      const bool exists = !query.eof();
                      query.close();
                      if (exists)
                          return;

                      query.clear();
                      query.setSql(QStringLiteral("SELECT HODNOTA FROM USERSETTING WHERE PROMENNA=:key"));
                      query.prepare();
                      query.setParam(QStringLiteral("key"), QString::fromLatin1(kCommonAccountHashSetting));
                      query.open();
                      // A missing setting row gives an empty string, which commonAccountHash
                      // replaces with the default hash.
                      const QString configured = query.eof() ? QString() : query.field(0).asString();
                      query.close();

                      query.clear();
                      query.setSql(QStringLiteral(
                          "INSERT INTO USER_ (ID, USERNAME, PASSWORD, USERLEVEL, FIRSTNAME, LASTNAME,"
                          " LOCKED, PLATNE, STK, SME, EDITLOCKED, CREATEDBYID, CREATEDDATE)"
                          " VALUES ((SELECT COALESCE(MAX(ID), 0) + 1 FROM USER_), :username, :password,"
                          " 0, :firstName, :lastName, 0, 1, 1, 1, 1, 0, CURRENT_TIMESTAMP)"));
                      query.prepare();
                      query.setParam(QStringLiteral("username"), QString::fromLatin1(kCommonAccountUserName));
                      // The PASSWORD column receives a hash, never a password in clear text.
                      query.setParam(QStringLiteral("password"), commonAccountHash(configured));
                      query.setParam(QStringLiteral("firstName"), QStringLiteral("aplikace"));
                      query.setParam(QStringLiteral("lastName"), QStringLiteral("uživatel"));
                      query.execute();
                  });
}

std::vector<Step> buildStationSteps()
{
    std::vector<Step> steps;

    // The steps run from 0 to 2, then 2 to 3, and on up to 30, each starting where the previous
    // one ends. In every step here the third number equals the number of sections listed.
    steps.push_back({0, 2, 12, {
        {QStringLiteral("Vizuální kontrola"), {
            addColumn("INSPECTIONSME", "VISUALCHECK", "SMALLINT DEFAULT 0"),
        }},
        {QStringLiteral("Požadavek fotografií"), {
            addColumn("INSPECTIONSME", "PHOTOREQUIRED", "SMALLINT DEFAULT 0"),
        }},
        {QStringLiteral("Teplota motoru na SME"), {
            addColumn("INSPECTIONSME", "ENGINETEMPERATURE", "NUMERIC(5,1)"),
        }},
        {QStringLiteral("Měření zážehových motorů"), {
            createTable("MERENIZAZEH",
                        "ID INTEGER NOT NULL, INSPECTIONSME INTEGER, OTACKYVOLNOBEH INTEGER,"
                        " CO NUMERIC(6,3), CO2 NUMERIC(6,3), HC INTEGER, O2 NUMERIC(6,3),"
                        " LAMBDA NUMERIC(6,3), OTACKYZVYSENE INTEGER, COZVYSENE NUMERIC(6,3),"
                        " LAMBDAZVYSENE NUMERIC(6,3), VYSLEDEK SMALLINT,"
                        " CONSTRAINT PK_MERENIZAZEH PRIMARY KEY (ID)"),
        }},
        {QStringLiteral("Měření vznětových motorů"), {
            createTable("MERENIVZNET",
                        "ID INTEGER NOT NULL, INSPECTIONSME INTEGER, OTACKYVOLNOBEH INTEGER,"
                        " OTACKYPREBEH INTEGER, KOURIVOST1 NUMERIC(6,3), KOURIVOST2 NUMERIC(6,3),"
                        " KOURIVOST3 NUMERIC(6,3), KOURIVOST4 NUMERIC(6,3), PRUMER NUMERIC(6,3),"
                        " VYSLEDEK SMALLINT, CONSTRAINT PK_MERENIVZNET PRIMARY KEY (ID)"),
        }},
        {QStringLiteral("Limity vznětových motorů"), {
            createTable("LIMITYVZNET",
                        "ID INTEGER NOT NULL, VEHICLE INTEGER, OTACKYVOLNOBEHMIN INTEGER,"
                        " OTACKYVOLNOBEHMAX INTEGER, OTACKYPREBEHMIN INTEGER, OTACKYPREBEHMAX INTEGER,"
                        " KOURIVOSTLIMIT NUMERIC(6,3), CONSTRAINT PK_LIMITYVZNET PRIMARY KEY (ID)"),
        }},
        {QStringLiteral("Plynové nádrže LPG/CNG"), {
            createTable("NADRZE",
                        "ID INTEGER NOT NULL, VEHICLE INTEGER, TYP VARCHAR(3), VYROBNICISLO VARCHAR(30),"
                        " DATUMVYROBY DATE, PLATNOST DATE, CONSTRAINT PK_NADRZE PRIMARY KEY (ID)"),
        }},
        {QStringLiteral("Měřící přístroje SME"), {
            createTable("MERICIPRISTROJ",
                        "ID INTEGER NOT NULL, NAZEV VARCHAR(60), VYROBCE VARCHAR(60),"
                        " VYROBNICISLO VARCHAR(30), TYP SMALLINT, KALIBRACE DATE,"
                        " PLATNE SMALLINT DEFAULT 1, CONSTRAINT PK_MERICIPRISTROJ PRIMARY KEY (ID)"),
        }},
        {QStringLiteral("Dekódování Readiness"), {
            createTable("READINESS",
                        "ID INTEGER NOT NULL, INSPECTIONSME INTEGER, KOD VARCHAR(10), STAV SMALLINT,"
                        " CONSTRAINT PK_READINESS PRIMARY KEY (ID)"),
        }},
        {QStringLiteral("Kontrolní součty CVN/CALID"), {
            createTable("CALIDCVN",
                        "ID INTEGER NOT NULL, INSPECTIONSME INTEGER, MODUL VARCHAR(10),"
                        " CALID VARCHAR(20), CVN VARCHAR(10), CONSTRAINT PK_CALIDCVN PRIMARY KEY (ID)"),
        }},
        {QStringLiteral("Lambda sondy"), {
            createTable("SONDA",
                        "ID INTEGER NOT NULL, INSPECTIONSME INTEGER, CISLO SMALLINT,"
                        " NAPETIMIN NUMERIC(5,3), NAPETIMAX NUMERIC(5,3),"
                        " CONSTRAINT PK_SONDA PRIMARY KEY (ID)"),
        }},
        {QStringLiteral("Dekódování DTC"), {
            createTable("DTC",
                        "ID INTEGER NOT NULL, INSPECTIONSME INTEGER, KOD VARCHAR(10), STAV SMALLINT,"
                        " CONSTRAINT PK_DTC PRIMARY KEY (ID)"),
        }},
    }});

    // A single section adds the result column to READINESS, which was created in step 0->2.
    steps.push_back({2, 3, 1, {
        {QStringLiteral("Výsledky Readiness"), {
            addColumn("READINESS", "VYSLEDEK", "SMALLINT"),
        }},
    }});

    steps.push_back({3, 4, 3, {
        {QStringLiteral("Popis závady z OBD"), {
            addColumn("DTC", "POPIS", "VARCHAR(100)"),
            addColumn("READINESS", "POPIS", "VARCHAR(100)"),
        }},
        {QStringLiteral("Vyčtení VIN z OBD"), {
            addColumn("INSPECTIONSME", "VINOBD", "VARCHAR(20)"),
        }},
        {QStringLiteral("Ujetá vzdálenost DTC"), {
            addColumn("DTC", "VZDALENOST", "INTEGER"),
        }},
    }});

    steps.push_back({4, 5, 2, {
        {QStringLiteral("Readiness kódy"), {
            addColumn("READINESS", "SKUPINA", "VARCHAR(20)"),
        }},
        {QStringLiteral("Limity vznětový motor"), {
            addColumn("LIMITYVZNET", "KOURIVOSTLIMITTURBO", "NUMERIC(6,3)"),
        }},
    }});

    // The UPDATE after each added column sets 1 in any rows still NULL, so that old rows read like
    // new ones.
    steps.push_back({5, 6, 3, {
        {QStringLiteral("Sonda pro 2. výfuk"), {
            addColumn("SONDA", "VYFUK", "SMALLINT DEFAULT 1"),
            sql("UPDATE SONDA SET VYFUK=1 WHERE VYFUK IS NULL"),
        }},
        {QStringLiteral("Výsledek pro 2.výfuk"), {
            addColumn("MERENIZAZEH", "VYSLEDEK2", "SMALLINT"),
        }},
        {QStringLiteral("Otáčky a výsledky 2. výfuku"), {
            addColumn("MERENIZAZEH", "OTACKYVOLNOBEH2", "INTEGER"),
            addColumn("MERENIZAZEH", "COVYFUK2", "NUMERIC(6,3)"),
            addColumn("MERENIZAZEH", "LAMBDAVYFUK2", "NUMERIC(6,3)"),
        }},
    }});

    steps.push_back({6, 7, 1, {
        {QStringLiteral("Druhý výfuk vozidel"), {
            addColumn("DTC", "VYFUK", "SMALLINT DEFAULT 1"),
            sql("UPDATE DTC SET VYFUK=1 WHERE VYFUK IS NULL"),
        }},
    }});

    // Existing label records are set to 0, not NULL.
    steps.push_back({7, 8, 1, {
        {QStringLiteral("Vylepení KN na SME"), {
            addColumn("LABELRECORDS", "SME", "SMALLINT DEFAULT 0"),
            sql("UPDATE LABELRECORDS SET SME=0 WHERE SME IS NULL"),
        }},
    }});

    // widenColumn leaves the column alone on a station where ENGINETYPE is already 100 or wider.
    steps.push_back({8, 9, 1, {
        {QStringLiteral("Typ motoru"), {
            widenColumn("VEHICLE", "ENGINETYPE", 100),
        }},
    }});

    // Treats a NULL or blank code as none. For example, a TECHNICIANCODE of '  ' trims to '' and
    // gives STK=0, while 'A12' gives STK=1. Rows with ID 0 or below are not changed.
    steps.push_back({9, 10, 1, {
        {QStringLiteral("Uživatelé pro STK/SME"), {
            sql("UPDATE USER_ SET"
                " STK=CASE WHEN COALESCE(TRIM(TECHNICIANCODE), '')<>'' THEN 1 ELSE 0 END,"
                " SME=CASE WHEN COALESCE(TRIM(MECHANICCODE), '')<>'' THEN 1 ELSE 0 END"
                " WHERE ID>0"),
        }},
    }});

    // The common account is created in its own section, after the two INSPECTIONSME columns.
    steps.push_back(
        {10,
         11,
         4,
         {
             {QStringLiteral("Rozlišení STK/SME"),
              {
                  addColumn("INSPECTIONSME", "STKSME", "SMALLINT DEFAULT 1"),
                  sql("UPDATE INSPECTIONSME SET STKSME=1 WHERE STKSME IS NULL"),
              }},
             {QStringLiteral("Nenačtené KN"),
              {
                  addColumn("INSPECTIONSME", "KNNENACTENO", "SMALLINT DEFAULT 0"),
              }},
             {QStringLiteral("Účet \"bežného\" uživatele"),
              {
                  createCommonAccount(),
              }},
             {QStringLiteral("Platnost přístupu uživatelů"),
              {
                  sql("UPDATE USER_ SET VALIDFROM=COALESCE(VALIDFROM, CAST(CREATEDDATE AS DATE), CURRENT_DATE),"
                      " VALIDTO=COALESCE(VALIDTO, DATE '2099-12-31') WHERE SME=1"),
                  sql(QStringLiteral("UPDATE USER_ SET LOCKED=1 WHERE MECHANICCODE='%1'")
                          .arg(QString::fromLatin1(kLockedMechanicCode))),
                  sql("UPDATE USER_ SET FIRSTNAME='aplikace', LASTNAME='správce' WHERE USERNAME='admin'"),
              }},
         }});

    // BIN_OR adds bit 2048 (right 6) and keeps every other bit; a NULL USERLEVEL counts as 0. For
    // example, 5 becomes 2053.
    steps.push_back({11, 12, 7, {
        {QStringLiteral("Index vylepených KN"), {
            createIndex("I_LABELRECORDS_LABELNUMBER", "LABELRECORDS", "LABELNUMBER"),
        }},
        {QStringLiteral("Rok narození technika"), {
            sql("UPDATE USER_ SET BIRTHYEAR=NULL WHERE BIRTHYEAR<1900"),
        }},
        {QStringLiteral("Přístupová práva mechanika SME"), {
            sql("UPDATE USER_ SET USERLEVEL=BIN_OR(COALESCE(USERLEVEL, 0), 2048)"
                " WHERE SME=1 AND COALESCE(TRIM(MECHANICCODE), '')<>''"),
        }},
        {QStringLiteral("Uživatelské přístupy"), {
            insertStationRights(),
        }},
        {QStringLiteral("Nenačtené KN"), {
            sql("UPDATE INSPECTIONSME SET KNNENACTENO=0 WHERE KNNENACTENO IS NULL"),
        }},
        {QStringLiteral("KN stornovaných protokolů"), {
            addColumn("LABELRECORDS", "PROTOCOLSTORNO", "SMALLINT DEFAULT 0"),
        }},
        {QStringLiteral("Pohyby vylepení KN"), {
            addColumn("LABELRECORDS", "POHYB", "SMALLINT DEFAULT 0"),
        }},
    }});

    // LASTLABEL goes in before UCTENKY, so USER_ still ends with the receipts column.
    steps.push_back({12, 13, 1, {
        {QStringLiteral("Poslední vylepená KN"), {
            addColumnBeforeReceipts("USER_", "LASTLABEL", "VARCHAR(20)"),
        }},
    }});

    // Adds the placeholder row ID 0, named '---', only when no row 0 exists.
    steps.push_back({13, 14, 2, {
        {QStringLiteral("Měřící přístroje SME"), {
            sql(insertMissing("MERICIPRISTROJ", 0, "NAZEV, VYROBCE, VYROBNICISLO, TYP, PLATNE",
                              "'---', '', '', 0, 1")),
        }},
        {QStringLiteral("Popis DTC"), {
            widenColumn("DTC", "POPIS", 200),
        }},
    }});

    // Both text columns are widened only if narrower; the two POZNAMKA columns are new.
    steps.push_back({14, 15, 4, {
        {QStringLiteral("Popis závady"), {
            widenColumn("DEFECT", "POPIS", 1000),
        }},
        {QStringLiteral("Kategorie vozidel"), {
            widenColumn("VEHICLECATEGORY", "CODE", 5),
        }},
        {QStringLiteral("Prohlídky SME"), {
            addColumn("INSPECTIONSME", "POZNAMKA", "VARCHAR(255)"),
        }},
        {QStringLiteral("Prohlídky STK"), {
            addColumn("INSPECTION", "POZNAMKA", "VARCHAR(255)"),
        }},
    }});

    // Empties the name of the row with ID 0.
    steps.push_back({15, 16, 1, {
        {QStringLiteral("Kategorie vozidel"), {
            sql("UPDATE VEHICLECATEGORY SET NAME='' WHERE ID=0"),
        }},
    }});

    // The UPDATE runs before the insert, so the new row 0 keeps PLATNE 0. A row 0 that already
    // existed with NULL gets 1.
    steps.push_back({16, 17, 1, {
        {QStringLiteral("Státy registrace vozidla"), {
            addColumn("VEHICLECOUNTRY", "PLATNE", "SMALLINT DEFAULT 1"),
            sql("UPDATE VEHICLECOUNTRY SET PLATNE=1 WHERE PLATNE IS NULL"),
            sql(insertMissing("VEHICLECOUNTRY", 0, "CODE, NAME, PLATNE", "'', '', 0")),
        }},
    }});

    // Inserts the empty row ID 0 of ENGINEMANUFACTURER, which step 19->20 then sets as the value
    // for existing vehicles.
    steps.push_back({17, 18, 4, {
        {QStringLiteral("Výrobce motoru vozidla"), {
            sql(insertMissing("ENGINEMANUFACTURER", 0, "CODE, NAME", "'', ''")),
        }},
        {QStringLiteral("Kontrolní součet uložených fotografií"), {
            addColumnBeforeReceipts("JOBS", "PHOTOCHECKSUM", "VARCHAR(64)"),
        }},
    }});

    // Goes before UCTENKY in USER_, like the other station columns of that table.
    steps.push_back({18, 19, 1, {
        {QStringLiteral("Přihlašovací jméno do ISTP"), {
            addColumnBeforeReceipts("USER_", "ISTPUSERNAME", "VARCHAR(30)"),
        }},
    }});

    // Existing vehicles get 0, the ID of the empty row that step 17->18 inserts.
    steps.push_back({19, 20, 1, {
        {QStringLiteral("Odkaz na výrobce motoru"), {
            addColumn("VEHICLE", "ENGINEMANUFACTURER", "INTEGER DEFAULT 0"),
            sql("UPDATE VEHICLE SET ENGINEMANUFACTURER=0 WHERE ENGINEMANUFACTURER IS NULL"),
        }},
    }});

    // Fills the two station flags with 0 where they are NULL, before the new columns and the
    // USER2VTS table are added.
    steps.push_back({20, 21, 4, {
        {QStringLiteral("Tisk záznamníku u SME"), {
            addColumn("INSPECTIONSME", "TISKZAZNAMNIKU", "SMALLINT DEFAULT 0"),
        }},
        {QStringLiteral("Příznaky stanice STK/SME"), {
            sql("UPDATE VEHICLETESTINGSTATION SET NONPUBLIC=0 WHERE NONPUBLIC IS NULL"),
            sql("UPDATE VEHICLETESTINGSTATION SET STKSME=0 WHERE STKSME IS NULL"),
        }},
        {QStringLiteral("Doplnění informací k STK/SME"), {
            addColumn("VEHICLETESTINGSTATION", "WWW", "VARCHAR(100)"),
            addColumn("VEHICLETESTINGSTATION", "DATABOXID", "VARCHAR(10)"),
        }},
        {QStringLiteral("Vazby uživatelů a stanic"), {
            createTable("USER2VTS",
                        "ID INTEGER NOT NULL, USER_ INTEGER, VTS INTEGER, PLATNE SMALLINT DEFAULT 1,"
                        " CONSTRAINT PK_USER2VTS PRIMARY KEY (ID)"),
        }},
    }});

    // INSPECTIONSTART is filled from INSPECTIONDATE before the durations are computed. A NULL end
    // makes DATEDIFF NULL and COALESCE turns it into 0. For example, a start at 10:00:00 and an
    // end at 10:25:30 give 1530.
    steps.push_back({21, 22, 5, {
        {QStringLiteral("Časy úkonů prohlídky u SME"), {
            addColumn("INSPECTIONSME", "INSPECTIONSTART", "TIMESTAMP"),
            addColumn("INSPECTIONSME", "INSPECTIONEND", "TIMESTAMP"),
            sql("UPDATE INSPECTIONSME SET INSPECTIONSTART=INSPECTIONDATE WHERE INSPECTIONSTART IS NULL"),
        }},
        {QStringLiteral("Doplnění délky prohlídky na SME"), {
            addColumn("INSPECTIONSME", "INSPECTIONDURATION", "INTEGER"),
            // Older inspections have no end time: their duration is unknown, 0.
            sql("UPDATE INSPECTIONSME SET INSPECTIONDURATION="
                "COALESCE(DATEDIFF(SECOND FROM INSPECTIONSTART TO INSPECTIONEND), 0)"
                " WHERE INSPECTIONDURATION IS NULL"),
        }},
        {QStringLiteral("Časy úkonů prohlídky u STK"), {
            addColumn("INSPECTION", "INSPECTIONSTART", "TIMESTAMP"),
            addColumn("INSPECTION", "INSPECTIONEND", "TIMESTAMP"),
            sql("UPDATE INSPECTION SET INSPECTIONSTART=INSPECTIONDATE WHERE INSPECTIONSTART IS NULL"),
        }},
        {QStringLiteral("Doplnění délky prohlídky na STK"), {
            addColumn("INSPECTION", "INSPECTIONDURATION", "INTEGER"),
            sql("UPDATE INSPECTION SET INSPECTIONDURATION="
                "COALESCE(DATEDIFF(SECOND FROM INSPECTIONSTART TO INSPECTIONEND), 0)"
                " WHERE INSPECTIONDURATION IS NULL"),
        }},
        {QStringLiteral("Úprava popisu přístupových práv"), {
            sql("UPDATE USERLEVEL SET LEVELCODE='provádění technických prohlídek vozidel' WHERE ID=1"),
            sql("UPDATE USERLEVEL SET LEVELCODE='měření emisí vozidel' WHERE ID=6"),
            // Administration of the station applications is granted by the
            // administrator bits themselves, never chosen from the rights list.
            sql("DELETE FROM USERLEVEL WHERE USERLEVEL IN (4, 8192) AND SME IN (0, 1)"),
        }},
    }});

    // Five separate sections, each adding one column to one table.
    steps.push_back({22, 23, 5, {
        {QStringLiteral("Měření emisí zážeh"), {
            addColumn("MERENIZAZEH", "TEPLOTAOLEJE", "NUMERIC(5,1)"),
        }},
        {QStringLiteral("Měření emisí vznět 1/2"), {
            addColumn("LIMITYVZNET", "KOURIVOSTLIMITEURO6", "NUMERIC(6,3)"),
        }},
        {QStringLiteral("Měření emisí vznět 2/2"), {
            addColumn("MERENIVZNET", "TEPLOTAOLEJE", "NUMERIC(5,1)"),
        }},
        {QStringLiteral("Readiness"), {
            addColumn("READINESS", "POCETCYKLU", "INTEGER"),
        }},
        {QStringLiteral("Třídy DTC"), {
            addColumn("DTC", "TRIDA", "VARCHAR(2)"),
        }},
    }});

    steps.push_back({23, 24, 1, {
        {QStringLiteral("Readiness"), {
            addColumn("READINESS", "PODPOROVANO", "SMALLINT DEFAULT 1"),
        }},
    }});

    steps.push_back({24, 25, 1, {
        {QStringLiteral("Readiness"), {
            addColumn("READINESS", "DOKONCENO", "SMALLINT DEFAULT 0"),
        }},
    }});

    steps.push_back({25, 26, 1, {
        {QStringLiteral("Měřicí přístroj"), {
            addColumn("MERICIPRISTROJ", "VERZEOBD", "VARCHAR(20)"),
        }},
    }});

    // A new table, keyed by ID like the others.
    steps.push_back({26, 27, 1, {
        {QStringLiteral("OBD - hodnoty PID"), {
            createTable("OBD_PID",
                        "ID INTEGER NOT NULL, INSPECTIONSME INTEGER, PID VARCHAR(10), POPIS VARCHAR(100),"
                        " HODNOTA VARCHAR(50), JEDNOTKA VARCHAR(20), CONSTRAINT PK_OBD_PID PRIMARY KEY (ID)"),
        }},
    }});

    // Widened to 50 here and to 80 in step 29->30. widenColumn skips either one if the column is
    // already as wide.
    steps.push_back({27, 28, 1, {
        {QStringLiteral("Verze OBD - delší název"), {
            widenColumn("MERICIPRISTROJ", "VERZEOBD", 50),
        }},
    }});

    // Each call moves UCTENKY back to the end, so USER_ ends ..., KODUZIVATELETK, KODMETK,
    // UCTENKY.
    steps.push_back({28, 29, 1, {
        {QStringLiteral("Kód uživatele a ME v rámci TK"), {
            addColumnBeforeReceipts("USER_", "KODUZIVATELETK", "VARCHAR(10)"),
            addColumnBeforeReceipts("USER_", "KODMETK", "VARCHAR(10)"),
        }},
    }});

    steps.push_back({29, 30, 1, {
        {QStringLiteral("Verze OBD - delší název"), {
            widenColumn("MERICIPRISTROJ", "VERZEOBD", 80),
        }},
    }});

    return steps;
}

} // namespace

// Built on the first call and kept for the program's lifetime. The initialisation of a
// function-local static is thread-safe in C++11.
const std::vector<Step>& stationSteps()
{
    static const std::vector<Step> steps = buildStationSteps();
    return steps;
}

} // namespace db::schema
