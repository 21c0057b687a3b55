/*
 * Tests the receipts part of the schema upgrade on a Firebird database from UpgradeFixture:
 * createStation sets the starting station and receipts versions, upgrade runs the steps from
 * there, and the database is read back as text, with rows as fields joined by '|' and NULL shown
 * as <null>. Table and index definitions are compared as strings that the ReceiptsSchema helpers
 * rebuild from the system tables, so the expected forms must be written exactly as those helpers
 * print them. The data tests seed rows first and check how the steps link, fill, rename or add
 * rows, and that a repeated step adds nothing.
 */
#include "UpgradeFixture.h"

#include "db/schema/AmountColumns.h"

#include "common/Money.h"

#include <QMap>

using db::schema::upgrade;
using db::schema::UpgradeResult;

namespace {

// Builds a QString from a UTF-8 literal; used for every expected text with accented characters.
QString u(const char* text)
{
    return QString::fromUtf8(text);
}

// The receipts tables as they must end: every column in its position with its
// type, collation and default.
const QMap<QString, QStringList>& expectedTables()
{
    // Each entry reads NAME TYPE, then NOT NULL, COLLATE name and the stored default text when
    // present, exactly as columns() prints them, in column-position order. Amounts come as pairs:
    // a VARCHAR(18) text column and a DECIMAL(18,2) column with the same name plus FLOAT, such as
    // CELKEM and CELKEMFLOAT. The map is built on the first call and shared by every test after
    // it.
    static const QMap<QString, QStringList> tables = {
        {"UCTENKYDOKLAD",
         {"ID INTEGER NOT NULL", "DODAVATEL INTEGER", "CUSTOMER INTEGER", "OPERATOR INTEGER", "PLATBA INTEGER",
          "KARTAUHRAZENO SMALLINT DEFAULT 0", "FAKTUROVANO SMALLINT DEFAULT 0", "FORMAUHRADY SMALLINT DEFAULT 0",
          "OBJEDNAVKA INTEGER DEFAULT 0", "VARSYMBOL VARCHAR(10) COLLATE WIN1250", "KONSTSYMBOL VARCHAR(4)",
          "VIDITELNE SMALLINT DEFAULT 1", "DATUM DATE", "CAS TIME", "FADATUMPLNENI DATE", "FAVYSTAVENA DATE",
          "FASPLATNA DATE", "FATEXT INTEGER DEFAULT 0", "DOKLAD VARCHAR(30) COLLATE WIN1250", "CELKEM VARCHAR(18)",
          "CELKEMFLOAT DECIMAL(18,2)", "STORNO SMALLINT", "REGZNACKA VARCHAR(8) COLLATE WIN1250", "FAUHRAZENA DATE",
          "FAZAPLACENO VARCHAR(18) COLLATE WIN1250", "FAZAPLACENOFLOAT DECIMAL(18,2)",
          "FAPLNEUHRAZENO SMALLINT DEFAULT 0"}},
        {"UCTENKYUKON",
         {"ID INTEGER NOT NULL", "SELECTED SMALLINT DEFAULT 1", "PORADI SMALLINT DEFAULT 0", "DOKLAD INTEGER",
          "PODKLADFA INTEGER", "VEHICLE INTEGER", "DATUM DATE", "POPISUKONU INTEGER", "SAZBADPH INTEGER",
          "CENABEZDPH VARCHAR(18) COLLATE WIN1250", "DPH VARCHAR(18) COLLATE WIN1250",
          "CENASDPH VARCHAR(18) COLLATE WIN1250", "CENABEZDPHFLOAT DECIMAL(18,2)", "DPHFLOAT DECIMAL(18,2)",
          "CENASDPHFLOAT DECIMAL(18,2)", "FATEXT SMALLINT DEFAULT 0", "KATEGORIE INTEGER"}},
        {"UCTENKYCENIK",
         {"ID INTEGER NOT NULL", "KATEGORIECENIKU INTEGER", "POPISUKONU INTEGER", "SAZBADPH INTEGER",
          "DODAVATEL INTEGER", "VEHICLECATEGORY INTEGER", "CENABEZDPH VARCHAR(18) COLLATE WIN1250",
          "DPH VARCHAR(18) COLLATE WIN1250", "CENASDPH VARCHAR(18) COLLATE WIN1250",
          "CENABEZDPHFLOAT DECIMAL(18,2)", "DPHFLOAT DECIMAL(18,2)", "CENASDPHFLOAT DECIMAL(18,2)",
          "INSPECTIONTYPE INTEGER DEFAULT 0", "INSPECTIONRANGE INTEGER DEFAULT 0", "SME SMALLINT DEFAULT 0",
          "PLATNE SMALLINT DEFAULT 1", "FUELMAIN INTEGER DEFAULT 0", "FUELALTERNATIVE INTEGER DEFAULT 0"}},
        {"UCTENKYPOPISUKONU",
         {"ID INTEGER NOT NULL", "POPIS VARCHAR(80) COLLATE WIN1250", "PLATNE SMALLINT DEFAULT 1"}},
        {"UCTENKYSAZBADPH",
         {"ID INTEGER NOT NULL", "POPIS VARCHAR(8) COLLATE WIN1250", "SAZBA INTEGER", "PLATNE SMALLINT DEFAULT 1"}},
        {"UCTENKYKATEGORIE", {"ID INTEGER NOT NULL", "POPIS VARCHAR(60) COLLATE WIN1250", "PLATNE SMALLINT"}},
        {"UCTENKYDODAVATEL",
         {"ID INTEGER NOT NULL",
          "POPIS VARCHAR(80) COLLATE WIN1250",
          "NAZEV VARCHAR(100) COLLATE WIN1250",
          "ADRESA VARCHAR(100) COLLATE WIN1250",
          "OBEC VARCHAR(60) COLLATE WIN1250",
          "PSC VARCHAR(5) COLLATE WIN1250",
          "ICO VARCHAR(8) COLLATE WIN1250",
          "DIC VARCHAR(12) COLLATE WIN1250",
          "TELEFON VARCHAR(13) COLLATE WIN1250",
          "EMAIL VARCHAR(50) COLLATE WIN1250",
          "PLATCEDPH SMALLINT DEFAULT 0",
          "NEPLATCEDPHTEXT VARCHAR(30) COLLATE WIN1250",
          "HOTPOVOLENO SMALLINT DEFAULT 1",
          "HOTPREFIX VARCHAR(8) COLLATE WIN1250",
          "HOTCISLO INTEGER DEFAULT 1",
          "HOTCISLODELKA SMALLINT DEFAULT 3",
          "HOTSUFIX VARCHAR(8) COLLATE WIN1250",
          "HOTZAOKROUHLENI SMALLINT DEFAULT 0",
          "HOTCISLOPROTOKOL SMALLINT DEFAULT 0",
          "FAKPOVOLENO SMALLINT DEFAULT 1",
          "PODKLADFAPREFIX VARCHAR(8) COLLATE WIN1250",
          "PODKLADFACISLO INTEGER DEFAULT 1",
          "PODKLADFADELKA SMALLINT DEFAULT 3",
          "PODKLADFASUFIX VARCHAR(8) COLLATE WIN1250",
          "FAKPREFIX VARCHAR(8) COLLATE WIN1250",
          "FAKCISLO INTEGER DEFAULT 1",
          "FAKCISLODELKA SMALLINT DEFAULT 3",
          "FAKSUFIX VARCHAR(8) COLLATE WIN1250",
          "UCETUSTAV VARCHAR(60) COLLATE WIN1250",
          "UCETPREFIX VARCHAR(6) COLLATE WIN1250",
          "UCETCISLO VARCHAR(10) COLLATE WIN1250",
          "UCETBANKA VARCHAR(4) COLLATE WIN1250",
          "UCETKONSTSYMBOL VARCHAR(4) COLLATE WIN1250",
          "UCETSPLATNOST INTEGER DEFAULT 14",
          "UCETTEXTOR VARCHAR(200) COLLATE WIN1250",
          "TISK2DOKLADY SMALLINT DEFAULT 1",
          "TISKPOCETKOPII SMALLINT DEFAULT 1",
          "TISKPODKLADFA SMALLINT DEFAULT 1",
          "TISK2PODKLADYFA SMALLINT DEFAULT 1",
          "TISKJMENOOPERATORA SMALLINT DEFAULT 1",
          "ZAKAZNIKDUPLICO SMALLINT DEFAULT 0",
          "BARVA VARCHAR(20) COLLATE WIN1250",
          "LOGO BLOB SUB_TYPE 0 SEGMENT SIZE 80",
          "LOGOEXT VARCHAR(5) COLLATE WIN1250",
          "PLATNE SMALLINT DEFAULT 1",
          "STK INTEGER DEFAULT NULL",
          "SME INTEGER DEFAULT NULL"}},
        {"UCTENKYUSER2DODAVATEL", {"ID INTEGER NOT NULL", "USER_ INTEGER", "DODAVATEL INTEGER", "PLATNE SMALLINT"}},
        {"UCTENKYOBJEDNAVKY", {"ID INTEGER NOT NULL", "POPIS VARCHAR(60) COLLATE WIN1250"}},
        {"UCTENKYFATEXTY", {"ID INTEGER NOT NULL", "POPIS VARCHAR(160) COLLATE WIN1250"}},
        {"UCTENKYTERMINAL",
         {"ID INTEGER NOT NULL",
          "USETERMINAL SMALLINT DEFAULT 0",
          "PROFILE SMALLINT DEFAULT 0",
          "COMPORT INTEGER DEFAULT 1",
          "COMSPEED INTEGER DEFAULT 9600",
          "COMDATABIT SMALLINT DEFAULT 8",
          "COMSTOPBIT SMALLINT DEFAULT 1",
          "COMPARITY VARCHAR(1) COLLATE WIN1250 DEFAULT 'N'",
          "ETHHOST VARCHAR(15) COLLATE WIN1250 DEFAULT '127.0.0.1'",
          "ETHPORT INTEGER DEFAULT 2050",
          "TIMECONFIRM INTEGER DEFAULT 15000",
          "TIMERESPONSE INTEGER DEFAULT 60000",
          "ARCHIVEPACKAGER VARCHAR(255) COLLATE WIN1250",
          "ARCHIVEPARAMS VARCHAR(255) COLLATE WIN1250",
          "ARCHIVEPATH VARCHAR(255) COLLATE WIN1250 DEFAULT '\\Archiv'",
          "LOGLOGGING SMALLINT DEFAULT 1",
          "LOGLEVEL VARCHAR(10) COLLATE WIN1250 DEFAULT 'ERROR'",
          "LOGPATH VARCHAR(255) COLLATE WIN1250 DEFAULT '.\\Log'",
          "LOGMAXSIZE INTEGER DEFAULT 1024",
          "LOGHISTORY INTEGER DEFAULT 10",
          "POSPROTOCOL VARCHAR(2) COLLATE WIN1250 DEFAULT 'B0'",
          "POSDEVICE SMALLINT DEFAULT 0",
          "POSCODEPAGE INTEGER DEFAULT 1",
          "POSPRINTING INTEGER DEFAULT 2",
          "SIMULATION SMALLINT DEFAULT 0",
          "CREDITNUM INTEGER DEFAULT 0",
          "CREDITSUM BIGINT DEFAULT 0",
          "DEBITNUM INTEGER DEFAULT 0",
          "DEBITSUM BIGINT DEFAULT 0",
          "CASHBACKNUM INTEGER DEFAULT 0",
          "CASHBACKSUM BIGINT DEFAULT 0"}},
    };
    return tables;
}

const QStringList& expectedIndexes()
{
    // Sorted by index name, the order indexes() returns. No entry carries the DESC/UNIQUE mark, so
    // an index that turns descending or unique fails the comparison. I_VEHICLE_ID is listed
    // although it lies outside the I_UCTENKY prefix, because indexes() also picks it by name.
    static const QStringList indexes = {
        "I_UCTENKYCENIK_KATEGORIECENIKU UCTENKYCENIK (KATEGORIECENIKU)",
        "I_UCTENKYCENIK_POPISUKONU UCTENKYCENIK (POPISUKONU)",
        "I_UCTENKYDODAVATEL_SME UCTENKYDODAVATEL (SME)",
        "I_UCTENKYDODAVATEL_STK UCTENKYDODAVATEL (STK)",
        "I_UCTENKYDOKLAD_CDFS UCTENKYDOKLAD (CUSTOMER, DODAVATEL, FAKTUROVANO, STORNO)",
        "I_UCTENKYDOKLAD_CUSTOMER UCTENKYDOKLAD (CUSTOMER)",
        "I_UCTENKYDOKLAD_DATUM UCTENKYDOKLAD (DATUM)",
        "I_UCTENKYDOKLAD_DODAVATEL UCTENKYDOKLAD (DODAVATEL)",
        "I_UCTENKYDOKLAD_ID UCTENKYDOKLAD (ID)",
        "I_UCTENKYDOKLAD_PLATBA UCTENKYDOKLAD (PLATBA)",
        "I_UCTENKYPOPISUKONU_ID UCTENKYPOPISUKONU (ID)",
        "I_UCTENKYUKON_DOKLAD UCTENKYUKON (DOKLAD)",
        "I_UCTENKYUKON_PODKLAD_SELECTED UCTENKYUKON (PODKLADFA, SELECTED)",
        "I_UCTENKYUKON_POPISUKONU UCTENKYUKON (POPISUKONU)",
        "I_UCTENKYUKON_SELECTED_DOKLAD UCTENKYUKON (SELECTED, DOKLAD)",
        "I_UCTENKYUKON_SELECTED_PORADI UCTENKYUKON (SELECTED, PORADI)",
        "I_UCTENKYUKON_VEHICLE UCTENKYUKON (VEHICLE)",
        "I_VEHICLE_ID VEHICLE (ID)",
    };
    return indexes;
}

// Every receipts section caption, in the order the steps list them.
// clang-format off
const QStringList& receiptsCaptions()
{
    // Holds 40 captions with repeats: Vydané doklady, Provedené úkony and Vazby účtenka -
    // kategorie ceny each appear twice. The test compares sorted lists, so each repeat must be
    // reported that many times.
    static const QStringList captions = {
        u("Vydané doklady"), u("Ceník úkonů"), u("Provedené úkony"), u("Popis provedených úkonů"),
        u("Sazby DPH"), u("Zápis sazeb DPH"), u("Kategorie vozidel"), u("Kategorie účtenek"),
        u("Dodavatelé služeb"), u("Aktivní prohlídky"), u("Vazby účtenek a všech prohlídek"),
        u("Vazby účtenek a prohlídek SME"), u("Vazby účtenek a prohlídek STK"), u("Rozlišení STK/SME"),
        u("Druh prohlídek pro SME"), u("Provedené úkony"), u("Velikost názvu/adresy zákazníka"),
        u("Texty na fakturách"), u("Vazby uživatel-dodavatel"), u("Pořadí úkonu na faktuře"),
        u("Email zákazníka"), u("Přístupová práva"), u("Popisy úkonů"), u("Vazby účtenka - kategorie ceny"),
        u("Vazby účtenka - kategorie ceny"), u("Tisk jména operátora..."), u("Popis dodavatele služeb"),
        u("Úprava přístupových úrovní"), u("Úprava pro neplátce DPH"), u("Úprava pro kontrolu plateb"),
        u("Tvorba dokladu Orvix-Reader"), u("Úprava pro číslování dokladů"), u("Úprava pro párování dokladů"),
        u("Podpora platebního terminálu."), u("Nastavení platebního terminálu."), u("Vydané doklady"),
        u("Indexy pro zrychlení práce"), u("Dodavatel - číslo STK/SME"), u("Konstantní symbol"),
        u("Sazba DPH 12 %"),
    };
    return captions;
}
// clang-format on

QStringList sorted(QStringList list)
{
    // Takes the list by value so the caller's copy keeps its order; used to compare captions as a
    // multiset.
    list.sort();
    return list;
}

// Adds readers of the Firebird system tables that print columns and indexes in the forms used by
// expectedTables and expectedIndexes.
class ReceiptsSchema : public UpgradeFixture
{
protected:
    // One column as its DDL would declare it, read back from the catalogue.
    QStringList columns(const QString& table)
    {
        // Reads one row per column of the table: name, type code, subtype, precision, scale,
        // character length, segment length, null flag, collation and default source. The collation
        // join matches both collation id and character set id, since collation ids are numbered
        // per character set. A column with no collation id of its own gets a NULL collation name
        // and so no COLLATE part.
        db::Query query(firebird.connection(0));
        query.setSql(
            "SELECT rf.RDB$FIELD_NAME, f.RDB$FIELD_TYPE, f.RDB$FIELD_SUB_TYPE, f.RDB$FIELD_PRECISION,"
            " f.RDB$FIELD_SCALE, f.RDB$CHARACTER_LENGTH, f.RDB$SEGMENT_LENGTH, rf.RDB$NULL_FLAG,"
            " c.RDB$COLLATION_NAME, rf.RDB$DEFAULT_SOURCE"
            " FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE"
            " LEFT JOIN RDB$COLLATIONS c ON c.RDB$COLLATION_ID = rf.RDB$COLLATION_ID"
            "   AND c.RDB$CHARACTER_SET_ID = f.RDB$CHARACTER_SET_ID"
            " WHERE rf.RDB$RELATION_NAME = :t ORDER BY rf.RDB$FIELD_POSITION");
        query.prepare();
        query.setParam("t", table);
        QStringList result;
        // Rows come in RDB$FIELD_POSITION order, so a column in the wrong place fails even when
        // its definition is right.
        for (query.open(); !query.eof(); query.next()) {
            QString type;
            const int scale = query.field(4).asInt();
            // Maps the type codes this schema uses to their DDL names; any other code prints as
            // type N, which no expected entry contains.
            switch (query.field(1).asInt()) {
            case 7: type = "SMALLINT"; break;
            case 8: type = "INTEGER"; break;
            case 12: type = "DATE"; break;
            case 13: type = "TIME"; break;
            case 16:
                // Code 16 covers both BIGINT and scaled decimals. A negative scale gives
                // DECIMAL(precision,-scale), so precision 18 with scale -2 prints DECIMAL(18,2),
                // while scale 0 prints BIGINT.
                type = scale < 0 ? QString("DECIMAL(%1,%2)").arg(query.field(3).asInt()).arg(-scale)
                                 : QString("BIGINT");
                break;
            // Uses the character length, so a VARCHAR(100) column reads as 100 whatever byte width
            // its character set needs.
            case 37: type = QString("VARCHAR(%1)").arg(query.field(5).asInt()); break;
            case 261:
                // Blobs print with subtype and segment size, as in LOGO BLOB SUB_TYPE 0 SEGMENT
                // SIZE 80.
                type = QString("BLOB SUB_TYPE %1 SEGMENT SIZE %2").arg(query.field(2).asInt()).arg(query.field(6).asInt());
                break;
            default: type = QString("type %1").arg(query.field(1).asInt());
            }
            // Catalogue names are space-padded, so each text field is trimmed before use.
            QString column = query.field(0).asString().trimmed() + ' ' + type;
            // Only a null flag of 1 adds NOT NULL.
            if (query.field(7).asInt() == 1)
                column += " NOT NULL";
            if (!query.field(8).isNull())
                column += " COLLATE " + query.field(8).asString().trimmed();
            // The default source is the stored DEFAULT clause, such as DEFAULT 0, and is appended
            // whole.
            if (!query.field(9).isNull())
                column += ' ' + query.field(9).asString().trimmed();
            result << column;
        }
        query.close();
        return result;
    }

    // The program's indexes of the receipts tables and of VEHICLE as
    // "NAME TABLE (COLUMNS)"; each must be ascending and not unique.
    QStringList indexes()
    {
        // The query gives one row per index segment; the rows of one index are gathered in
        // segments until the name changes.
        QStringList result;
        QString current;
        QStringList segments;
        const auto flush = [&] {
            // current is empty only before the first row, so the first name change emits nothing.
            if (!current.isEmpty())
                result << current + " (" + segments.join(", ") + ')';
            segments.clear();
        };
        // Ordering by index name and then segment position keeps each index's rows together and
        // its columns in key order.
        for (const QString& row :
             rows("SELECT i.RDB$INDEX_NAME, i.RDB$RELATION_NAME, COALESCE(i.RDB$INDEX_TYPE, 0),"
                  " COALESCE(i.RDB$UNIQUE_FLAG, 0), s.RDB$FIELD_NAME"
                  " FROM RDB$INDICES i JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = i.RDB$INDEX_NAME"
                  " WHERE i.RDB$INDEX_NAME STARTING WITH 'I_UCTENKY' OR i.RDB$INDEX_NAME = 'I_VEHICLE_ID'"
                  " ORDER BY i.RDB$INDEX_NAME, s.RDB$FIELD_POSITION")) {
            const QStringList parts = row.split('|');
            // Type and unique flag are read through COALESCE to 0, so only an ascending,
            // non-unique index keeps the plain key; any other index gets the DESC/UNIQUE suffix.
            const QString name = parts[0] + ' ' + parts[1] + (parts[2] == "0" && parts[3] == "0" ? "" : " DESC/UNIQUE");
            if (name != current) {
                flush();
                current = name;
            }
            segments << parts[4];
        }
        // Emits the last index, which no later name change would flush.
        flush();
        return result;
    }
};

TEST_F(ReceiptsSchema, StationAtCurrentVersionGetsTheReceiptsTablesInTheirFinalForm)
{
    // Receipts version 0 makes the upgrade run every receipts step from the start, on a station
    // already at version 30.
    createStation(30, 0);
    RecordingProgress progress;

    const UpgradeResult result = upgrade(firebird, &progress);

    // Stops here on failure and prints the error and the section that was running, since the
    // catalogue checks below would only repeat it.
    ASSERT_FALSE(result.failed) << result.error.toStdString() << " in " << result.lastSection.toStdString();
    EXPECT_EQ(result.stationVersion, 30);
    EXPECT_EQ(result.receiptsVersion, db::schema::kRequiredReceiptsVersion);
    EXPECT_EQ(progress.maximum, 109);
    // The sorted comparison ignores order but counts each caption; the next two checks pin only
    // the first and last steps.
    EXPECT_EQ(sorted(progress.sections), sorted(receiptsCaptions()));
    EXPECT_EQ(progress.sections.first(), u("Vydané doklady"));
    EXPECT_EQ(progress.sections.last(), u("Sazba DPH 12 %"));

    // Each table is compared separately and named in the failure message; QMap walks the tables in
    // key order.
    for (auto table = expectedTables().begin(); table != expectedTables().end(); ++table)
        EXPECT_EQ(columns(table.key()), table.value()) << table.key().toStdString();

    EXPECT_EQ(indexes(), expectedIndexes());

    // Station columns the receipts steps add or change, in their places.
    EXPECT_EQ(value("SELECT RDB$FIELD_POSITION FROM RDB$RELATION_FIELDS"
                    " WHERE RDB$RELATION_NAME='JOBS' AND RDB$FIELD_NAME='INSPECTIONID'"),
              "2");
    EXPECT_EQ(value("SELECT RDB$FIELD_POSITION FROM RDB$RELATION_FIELDS"
                    " WHERE RDB$RELATION_NAME='JOBS' AND RDB$FIELD_NAME='UKONID'"),
              "5");
    EXPECT_EQ(value("SELECT RDB$FIELD_POSITION FROM RDB$RELATION_FIELDS"
                    " WHERE RDB$RELATION_NAME='CUSTOMER' AND RDB$FIELD_NAME='EMAIL'"),
              "10");
    // LASTNAME and STREET of CUSTOMER must be 100 characters wide; TRIM removes the catalogue
    // padding and ORDER BY 1 fixes the row order.
    EXPECT_EQ(rows("SELECT TRIM(rf.RDB$FIELD_NAME), f.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS rf"
                   " JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE"
                   " WHERE rf.RDB$RELATION_NAME='CUSTOMER' AND rf.RDB$FIELD_NAME IN ('LASTNAME', 'STREET')"
                   " ORDER BY 1"),
              (QStringList{"LASTNAME|100", "STREET|100"}));
}

TEST_F(ReceiptsSchema, WritesTheFixedRowsOfTheReceiptsTables)
{
    // Starts straight at the required receipts version and checks the fixed rows found in the
    // tables.
    createStation(30, db::schema::kRequiredReceiptsVersion);

    // The 10 % rate is present but not valid (platne 0), and 12 % follows the other four rates
    // under id 5.
    EXPECT_EQ(rows("SELECT id, popis, sazba, platne FROM UctenkySazbaDPH ORDER BY id"),
              (QStringList{"1|0 %|0|1", "2|10 %|10|0", "3|15 %|15|1", "4|21 %|21|1", "5|12 %|12|1"}));
    // No description is an empty one, never NULL: texts built from it stay texts.
    EXPECT_EQ(rows("SELECT id, popis, platne FROM UctenkyPopisUkonu"), QStringList{"0||1"});
    // Unlike UctenkyPopisUkonu, these tables keep a NULL description in their id 0 row.
    EXPECT_EQ(rows("SELECT id, popis FROM UctenkyObjednavky"), QStringList{"0|<null>"});
    EXPECT_EQ(rows("SELECT id, popis FROM UctenkyFaTexty"), QStringList{"0|<null>"});
    EXPECT_EQ(rows("SELECT id, code, editLocked, orderNumber, emissionRequired, platne, sme"
                   " FROM TechInspectionType WHERE id=0"),
              QStringList{"0|0|1|0|0|0|0"});
    EXPECT_EQ(rows("SELECT id, editLocked, platne FROM TechInspectionRange WHERE id=0"), QStringList{"0|1|0"});
    // The id -1 user has level 0 and every flag at 0.
    EXPECT_EQ(rows("SELECT id, userLevel, firstName, lastName, platne, stk, sme, uctenky FROM User_ WHERE id=-1"),
              QStringList{"-1|0|Reader|Orvix-|0|0|0|0"});
    // Each level is one bit. Id 13 holds 524288 (2^19), and each next id doubles it up to 67108864
    // at id 20. Id 21 skips one doubling to reach 268435456, and the skipped 134217728 is one of
    // the two rights checked next.
    EXPECT_EQ(rows("SELECT id, userLevel, levelCode, sme FROM UserLevel WHERE id BETWEEN 13 AND 21 ORDER BY id"),
              (QStringList{u("13|524288|nastavení dodavatele služeb|2"), u("14|1048576|nastavení uživatelů aplikace|2"),
                           u("15|2097152|zobrazení fakturačních zákazníků|2"),
                           u("16|4194304|úpravám evidovaných zákazníků|2"), u("17|8388608|zobrazení ceníku služeb|2"),
                           u("18|16777216|úpravám ceníku služeb|2"), u("19|33554432|vydání nového dokladu|2"),
                           u("20|67108864|fakturaci vydaných podkladů|2"), u("21|268435456|tvorbě uzávěrky tržeb|2")}));
    // The two rights added later get fresh ids after the existing ones; the
    // first is renamed by the step after it.
    EXPECT_EQ(rows("SELECT userLevel, levelCode, sme FROM UserLevel WHERE userLevel IN (134217728, 536870912)"
                   " AND id > 21 ORDER BY id"),
              (QStringList{u("134217728|výběru jiného období než dnešní den|2"),
                           u("536870912|výběru jiného uživatele při uzávěrce|2")}));
}

TEST_F(ReceiptsSchema, ExistingReaderAccountIsRenamedNotDuplicated)
{
    // Starts at receipts version 10, with its own id -1 row whose level, flags and names all
    // differ from the fixed one.
    createStation(30, 10);
    exec("DELETE FROM User_ WHERE id=-1");
    exec("INSERT INTO User_ (id, userLevel, firstName, lastName, platne, stk, sme, uctenky)"
         " VALUES (-1, 4, 'X', 'Y', 1, 1, 1, 1)");

    ASSERT_FALSE(upgrade(firebird).failed);

    // Only the names are rewritten: level 4 and platne 1 stay. A single row in the result shows
    // that no second id -1 account was inserted.
    EXPECT_EQ(rows("SELECT userLevel, firstName, lastName, platne FROM User_ WHERE id=-1"),
              QStringList{"4|Reader|Orvix-|1"});
}

TEST_F(ReceiptsSchema, LinksJobsToTheirInspectionsAndRetiresThemFromBilling)
{
    // Protocol numbers pair each job with an inspection: a job with sme 0 looks only in
    // Inspection, and one with sme 1 only in InspectionSME. SAME exists in both, so job 3 gets 12
    // and job 4 gets 22. Job 5 matches nothing, and job 6, which has an SME number but sme 0,
    // finds no match in Inspection.
    createStation(30, 0);
    exec("INSERT INTO Inspection (id, protocolNumber) VALUES (11, 'STK-1')");
    exec("INSERT INTO Inspection (id, protocolNumber) VALUES (12, 'SAME')");
    exec("INSERT INTO InspectionSME (id, protocolNumber) VALUES (21, 'SME-1')");
    exec("INSERT INTO InspectionSME (id, protocolNumber) VALUES (22, 'SAME')");
    exec("INSERT INTO Jobs (id, protocolNumber, sme) VALUES (1, 'STK-1', 0)");
    exec("INSERT INTO Jobs (id, protocolNumber, sme) VALUES (2, 'SME-1', 1)");
    exec("INSERT INTO Jobs (id, protocolNumber, sme) VALUES (3, 'SAME', 0)");
    exec("INSERT INTO Jobs (id, protocolNumber, sme) VALUES (4, 'SAME', 1)");
    exec("INSERT INTO Jobs (id, protocolNumber, sme) VALUES (5, 'NONE', 0)");
    exec("INSERT INTO Jobs (id, protocolNumber, sme) VALUES (6, 'SME-1', 0)");

    ASSERT_FALSE(upgrade(firebird).failed);

    // Every job, linked or not, ends with doklad -1 and vehicle 0.
    EXPECT_EQ(rows("SELECT id, inspectionID, doklad, vehicle FROM Jobs ORDER BY id"),
              (QStringList{"1|11|-1|0", "2|21|-1|0", "3|12|-1|0", "4|22|-1|0", "5|<null>|-1|0", "6|<null>|-1|0"}));
}

TEST_F(ReceiptsSchema, RowLoopsAdvanceTheProgressByHundredRows)
{
    createStation(30, 0);
    db::Query insert(firebird.connection(0));
    insert.setSql("INSERT INTO Jobs (id, protocolNumber, sme) VALUES (:id, :p, 0)");
    insert.prepare();
    db::Query inspection(firebird.connection(0));
    inspection.setSql("INSERT INTO Inspection (id, protocolNumber) VALUES (:id, :p)");
    inspection.prepare();
    // Adds 250 jobs, each with an inspection of the same protocol number and sme 0, so every job
    // has a match to link.
    for (int id = 1; id <= 250; ++id) {
        insert.setParam("id", id);
        insert.setParam("p", QString("P%1").arg(id));
        insert.execute();
        inspection.setParam("id", id);
        inspection.setParam("p", QString("P%1").arg(id));
        inspection.execute();
    }
    RecordingProgress progress;

    ASSERT_FALSE(upgrade(firebird, &progress).failed);

    // 250 linked jobs give two full hundreds; the 48 category texts none.
    EXPECT_EQ(progress.advanced, 200);
}

TEST_F(ReceiptsSchema, DescribesVehicleCategoriesLongerCodesOverridingShorterOnes)
{
    // M1G takes the text of M1, and LX and LAB take the one for L, since none has a text of its
    // own; L1 has a longer text of its own, and the lower-case code l gets the same text as LX and
    // LAB.
    createStation(30, 0);
    exec("INSERT INTO VehicleCategory (id, code, name) VALUES (1, 'M1', 'M1')");
    exec("INSERT INTO VehicleCategory (id, code, name) VALUES (2, 'M1G', 'M1G')");
    exec("INSERT INTO VehicleCategory (id, code, name) VALUES (3, 'l', 'l')");
    exec("INSERT INTO VehicleCategory (id, code, name) VALUES (4, 'L1', 'L1')");
    exec("INSERT INTO VehicleCategory (id, code, name) VALUES (5, 'LX', 'LX')");
    exec("INSERT INTO VehicleCategory (id, code, name) VALUES (6, 'LAB', 'LAB')");

    ASSERT_FALSE(upgrade(firebird).failed);

    EXPECT_EQ(rows("SELECT id, popis FROM VehicleCategory WHERE id BETWEEN 1 AND 6 ORDER BY id"),
              (QStringList{u("1|Osobní automobil (hmotnost do 3.500 kg)"),
                           u("2|Osobní automobil (hmotnost do 3.500 kg)"), u("3|Motocykl"),
                           u("4|Motocykl kategorie L1"), u("5|Motocykl"), u("6|Motocykl")}));
    // A code with no category yet gets a new one from 9000000 up; "L" is
    // there (as "l"), so it gets none.
    EXPECT_EQ(rows("SELECT code, name, orderNumber, maxValidityPeriod, stk, sme, popis FROM VehicleCategory"
                   " WHERE code='L3'"),
              QStringList{u("L3|L3|0|-1|0|0|Motocykl kategorie L3")});
    // New categories start at 9000000, above every seeded id.
    EXPECT_EQ(value("SELECT MIN(id) FROM VehicleCategory WHERE code <> 'M1G' AND id > 6"), "9000000");
    EXPECT_EQ(value("SELECT COUNT(*) FROM VehicleCategory WHERE code='L'"), "0");
    // Every category added by the step gets a description.
    EXPECT_EQ(value("SELECT COUNT(*) FROM VehicleCategory WHERE popis IS NULL AND id > 6"), "0");
}

TEST_F(ReceiptsSchema, MarksTheEmissionInspectionType)
{
    // Only the row with codeVR PERI and codeType P is to be marked sme 1; the E row of the same
    // codeVR and the STK row stay 0.
    createStation(30, 0);
    exec("INSERT INTO TechInspectionType (id, codeVR, codeType) VALUES (1, 'PERI', 'P')");
    exec("INSERT INTO TechInspectionType (id, codeVR, codeType) VALUES (2, 'PERI', 'E')");
    exec("INSERT INTO TechInspectionType (id, codeVR, codeType) VALUES (3, 'STK', 'P')");

    ASSERT_FALSE(upgrade(firebird).failed);

    EXPECT_EQ(rows("SELECT id, sme FROM TechInspectionType WHERE id > 0 ORDER BY id"),
              (QStringList{"1|1", "2|0", "3|0"}));
}

TEST_F(ReceiptsSchema, PriceCategoriesOfItemsComeFromTheirDescriptions)
{
    // Starts at receipts version 3; the first upgrade below stops at version 4, so only the step
    // to version 4 runs.
    createStation(30, 3);
    exec("INSERT INTO UctenkyCenik (id, kategorieCeniku, popisUkonu) VALUES (1, 7, 100)");
    exec("INSERT INTO UctenkyCenik (id, kategorieCeniku, popisUkonu) VALUES (2, 8, 200)");
    exec("INSERT INTO UctenkyUkon (id, popisUkonu) VALUES (1, 100)");
    exec("INSERT INTO UctenkyUkon (id, popisUkonu) VALUES (2, 200)");
    exec("INSERT INTO UctenkyUkon (id, popisUkonu) VALUES (3, 300)");

    // Each item takes kategorieCeniku from the price row with the same popisUkonu: 100 gives 7,
    // 200 gives 8, and 300 has no price row, so it stays NULL.
    ASSERT_FALSE(upgrade(firebird, nullptr, 30, 4).failed);
    EXPECT_EQ(rows("SELECT id, kategorie FROM UctenkyUkon ORDER BY id"), (QStringList{"1|7", "2|8", "3|<null>"}));

    // The second pass only fills items that still have none.
    exec("UPDATE UctenkyUkon SET kategorie=NULL WHERE id=2");
    exec("UPDATE UctenkyUkon SET kategorie=99 WHERE id=1");
    // The upgrade to version 5 repeats the fill: item 2, cleared to NULL, gets 8 again, while item
    // 1 keeps 99 rather than 7.
    ASSERT_FALSE(upgrade(firebird, nullptr, 30, 5).failed);
    EXPECT_EQ(rows("SELECT id, kategorie FROM UctenkyUkon ORDER BY id"), (QStringList{"1|99", "2|8", "3|<null>"}));
}

TEST_F(ReceiptsSchema, LaterStepsFillTheirNewColumnsForExistingRows)
{
    // Starts at receipts version 5 with one paying and one non-paying supplier, and one receipt
    // with only faVystavena set.
    createStation(30, 5);
    exec("INSERT INTO UctenkyDodavatel (id, nazev, platceDPH) VALUES (1, 'Platce', 1)");
    exec("INSERT INTO UctenkyDodavatel (id, nazev, platceDPH) VALUES (2, 'Neplatce', 0)");
    exec("INSERT INTO UctenkyDoklad (id, faVystavena) VALUES (1, '2024-03-05')");

    ASSERT_FALSE(upgrade(firebird).failed);

    // popis is copied from nazev. Only the non-payer gets a neplatceDPHText, and the payer keeps
    // NULL. stk and sme stay NULL for both suppliers.
    EXPECT_EQ(rows("SELECT id, popis, neplatceDPHText, tiskJmenoOperatora, hotCisloProtokol, stk, sme"
                   " FROM UctenkyDodavatel ORDER BY id"),
              (QStringList{"1|Platce|<null>|1|0|<null>|<null>", u("2|Neplatce|Nejsme plátci DPH|1|0|<null>|<null>")}));
    // faDatumPlneni is taken from faVystavena, the two paid flags start at 0, and konstSymbol gets
    // the value shown.
    EXPECT_EQ(rows("SELECT faPlneUhrazeno, kartaUhrazeno, CAST(faDatumPlneni AS VARCHAR(10)), konstSymbol FROM UctenkyDoklad"),
              QStringList{"0|0|2024-03-05|0308"});
}

// The 12 % rate joins a station's rates under the next free id; the rows
// there keep their ids and values, and running the step again adds nothing.
TEST_F(ReceiptsSchema, TwelvePercentRateIsAddedUnderTheNextFreeId)
{
    // Starts just before the 12 % step. Rate 7 leaves ids 5 and 6 free, yet the new rate gets 8,
    // one above the highest id.
    createStation(30, 19);
    exec("INSERT INTO UctenkySazbaDPH (id, popis, sazba, platne) VALUES (7, '5 %', 5, 0)");
    const QStringList before = rows("SELECT id, popis, sazba, platne FROM UctenkySazbaDPH ORDER BY id");

    ASSERT_FALSE(upgrade(firebird).failed);
    EXPECT_EQ(rows("SELECT id, popis, sazba, platne FROM UctenkySazbaDPH ORDER BY id"),
              before + QStringList{"8|12 %|12|1"});

    // Setting UctenkyDBVer in UserSetting back to 19 makes the next upgrade run the step again.
    exec("UPDATE UserSetting SET hodnota='19' WHERE promenna='UctenkyDBVer'");
    ASSERT_FALSE(upgrade(firebird).failed);
    EXPECT_EQ(rows("SELECT id, sazba FROM UctenkySazbaDPH WHERE sazba=12"), QStringList{"8|12"});
}

// A station that entered 12 % itself (or retired it) keeps its row as it is.
TEST_F(ReceiptsSchema, ExistingTwelvePercentRateIsLeftAsItIs)
{
    createStation(30, 19);
    // The existing rate has a different text (12% with no space) and is retired. Even so, no
    // second 12 % row is added, and the version still reaches 20.
    exec("INSERT INTO UctenkySazbaDPH (id, popis, sazba, platne) VALUES (5, '12%', 12, 0)");
    const QStringList before = rows("SELECT id, popis, sazba, platne FROM UctenkySazbaDPH ORDER BY id");

    const UpgradeResult result = upgrade(firebird);

    ASSERT_FALSE(result.failed) << result.error.toStdString();
    EXPECT_EQ(result.receiptsVersion, 20);
    EXPECT_EQ(rows("SELECT id, popis, sazba, platne FROM UctenkySazbaDPH ORDER BY id"), before);
}

TEST_F(ReceiptsSchema, AmountPairIsWrittenFromOneValue)
{
    createStation(30, db::schema::kRequiredReceiptsVersion);
    using db::schema::AmountColumns;
    db::Query insert(firebird.connection(0));
    // AmountColumns::columns and parameters expand one amount name into its text and Float column
    // pair and the matching named parameters; bind sets both parameters from one Money.
    insert.setSql("INSERT INTO UctenkyDoklad (id, " + AmountColumns::columns("celkem") + ") VALUES (:id, "
                  + AmountColumns::parameters("celkem") + ")");
    insert.prepare();
    const struct
    {
        const char* amount;
        const char* text;
    } cases[] = {{"12,5", "12,50"}, {"1234", "1234,00"}, {"-3,1", "-3,10"}, {"0,125", "0,12"}, {"0,135", "0,14"}};
    int id = 0;
    for (const auto& c : cases) {
        insert.setParam("id", ++id);
        AmountColumns::bind(insert, "celkem", *common::Money::parse(c.amount));
        insert.execute();
    }

    QStringList expected;
    // Both columns of a row must read as the same text; the Float column is read through
    // asMoney().toText().
    for (const auto& c : cases)
        expected << QString("%1|%1").arg(c.text);
    db::Query read(firebird.connection(0));
    read.setSql("SELECT celkem, celkemFloat FROM UctenkyDoklad ORDER BY id");
    read.prepare();
    QStringList stored;
    for (read.open(); !read.eof(); read.next())
        stored << read.field(0).asString() + '|' + read.field(1).asMoney().toText();
    EXPECT_EQ(stored, expected);
    // assignment gives the SET clause that pairs each column with its same-named parameter.
    EXPECT_EQ(AmountColumns::assignment("cenaSDPH"), "cenaSDPH=:cenaSDPH, cenaSDPHFloat=:cenaSDPHFloat");
}

} // namespace
