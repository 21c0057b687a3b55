/*
 * Builds the ordered list of schema steps that bring the receipts tables of a station database
 * from one version to the next, each step holding titled groups of actions. Small helpers turn
 * statements into Actions through custom, pairing a description and a Kind with a function that
 * later receives a StepContext for its connection, its exec and its rowDone progress tick. Data
 * helpers drive db::Query as setSql, prepare, setParam, then execute, or open, eof, next and
 * close. The list is built once, weighted by target version and handed out by receiptsSteps.
 */
#include "db/schema/Step.h"

#include "db/schema/ReceiptsTables.h"

#include "db/Query.h"
#include "settings/Prava.h"

#include <QVariant>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

namespace db::schema {

namespace {

using Params = std::vector<std::pair<QString, QVariant>>;

// A data statement with bound values: Czech texts travel as parameters so
// that the connection's character set conversion applies to them.
Action dml(const QString& statement, Params params = {})
{
    // Each run makes a fresh Query on the step's connection, so the Action keeps only the
    // statement text and the name/value pairs, both captured by copy and bound after prepare in
    // the order given.
    return custom(statement, Action::Kind::Dml, [statement, params](StepContext& context) {
        db::Query query(context.connection());
        query.setSql(statement);
        query.prepare();
        // Each name is the placeholder as written in the statement, without its colon.
        for (const auto& [name, value] : params)
            query.setParam(name, value);
        query.execute();
    });
}

// Inserts a fixed row unless a row with its id is there already (a station
// database may carry the placeholder rows of its own).
Action insertMissing(const QString& table, const QString& columns, const QString& values, int id,
                     Params params = {})
{
    // RDB$DATABASE has exactly one row, so the SELECT yields one row to insert, or none when NOT
    // EXISTS finds the id; e.g. table UserLevel with id 13 inserts only if no UserLevel row has id
    // 13, whatever its other columns hold. The id is formatted into the text, while :name
    // placeholders inside values are bound from params.
    return dml(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM RDB$DATABASE"
                              " WHERE NOT EXISTS (SELECT 1 FROM %1 WHERE id = %4)")
                   .arg(table, columns, values)
                   .arg(id),
               std::move(params));
}

Action createReceiptsTable(const QString& table, int version)
{
    // The version picks which definition ReceiptsTables gives for the table; the Action is an
    // ordinary createTable with that DDL.
    return createTable(table, ReceiptsTables::createDdl(table, version));
}

// Adds a receipts column and moves it to its place among the columns the
// table has at that version.
Action addReceiptsColumn(const QString& table, const QString& column, int version)
{
    // Both the type and the position are read from ReceiptsTables, keyed by table, column and
    // version, so no column definition is spelled out in the steps.
    return addColumn(table, column, ReceiptsTables::type(table, column),
                     ReceiptsTables::position(table, column, version));
}

// Widens a text column of a station table; a column that is already wide
// enough is left alone (narrowing would fail and lose nothing useful).
Action widenText(const QString& table, const QString& column, int length)
{
    // The same text serves as the Action's description and as the DDL run when widening is needed;
    // e.g. CUSTOMER, LASTNAME, 100 gives ALTER TABLE CUSTOMER ALTER COLUMN LASTNAME TYPE
    // VARCHAR(100).
    const QString statement =
        QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE VARCHAR(%3)").arg(table, column).arg(length);
    return custom(statement, Action::Kind::Ddl, [table, column, length, statement](StepContext& context) {
        db::Query query(context.connection());
        // The system tables hold unquoted names in upper case, so table and column must come in
        // upper case, as in every call below, or no row is found.
        query.setSql(QStringLiteral(
            "SELECT f.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS rf"
            " JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE"
            " WHERE rf.RDB$RELATION_NAME = :t AND rf.RDB$FIELD_NAME = :c"));
        query.prepare();
        query.setParam(QStringLiteral("t"), table);
        query.setParam(QStringLiteral("c"), column);
        query.open();
        // No row, as for a missing column, reads as 0 and so still leads to the ALTER; e.g. a
        // current length of 60 against 100 runs it, while 100 or 120 leaves the column as it is.
        const int current = query.eof() ? 0 : query.field(0).asInt();
        query.close();
        if (current < length)
            context.exec(statement);
    });
}

// One vehicle category code with the Czech description written to its popis column.
struct CategoryText
{
    QString code;
    QString popis;
};

// Descriptions of the vehicle categories, in the order they are applied:
// a longer code comes after the shorter one it begins with and overrides it.
std::vector<CategoryText> categoryTexts()
{
    std::vector<CategoryText> texts;
    // Gives every code of the list the same description, one entry per code, in list order.
    const auto add = [&texts](std::initializer_list<const char*> codes, const QString& popis) {
        for (const char* code : codes)
            texts.push_back({QString::fromLatin1(code), popis});
    };
    // The first entry; its code is three characters long, so it gets the update of that prefix
    // length.
    add({"---"}, QStringLiteral("Všechny kategorie vozidel"));
    add({"C1", "C2", "C3", "C4", "C5"}, QStringLiteral("Pásové traktory"));
    add({"L"}, QStringLiteral("Motocykl"));
    // L1 to L5 each get a description built from their own code; e.g. digit 3 yields code L3 with
    // a description ending in L3. They come after L, so they overwrite what the prefix update of L
    // wrote to them.
    for (int digit = 1; digit <= 5; ++digit)
        texts.push_back({QStringLiteral("L%1").arg(digit), QStringLiteral("Motocykl kategorie L%1").arg(digit)});
    add({"L6"}, QStringLiteral("Lehké čtyřkolky (hmotnost do 350 kg)"));
    add({"L7"}, QStringLiteral("Čtyřkolky jiné, než kategorie L6"));
    add({"LA"}, QStringLiteral("Dvoukolový moped"));
    add({"LB"}, QStringLiteral("Tříkolové mopedy nebo lehké čtyřkolky"));
    add({"LC"}, QStringLiteral("Motocykl dvoukolový"));
    add({"LD"}, QStringLiteral("Motocykl s postranním vozíkem"));
    add({"LE"}, QStringLiteral("Motorové tříkolky a čtyřkolky"));
    add({"LM"}, QStringLiteral("Motokolo - jízdní kolo s trvale zabudovaným motorem"));
    add({"M1"}, QStringLiteral("Osobní automobil (hmotnost do 3.500 kg)"));
    add({"M2"}, QStringLiteral("Autobus (hmotnost do 5.000 kg)"));
    add({"M3"}, QStringLiteral("Autobus (hmotnost nad 5.000 kg)"));
    add({"N1"}, QStringLiteral("Nákladní automobil (hmotnost do 3.500 kg)"));
    add({"N2"}, QStringLiteral("Nákladní automobil (hmotnost od 3.500 do 12.000 kg)"));
    add({"N3"}, QStringLiteral("Nákladní automobil (hmotnost nad 12.000 kg)"));
    add({"O1"}, QStringLiteral("Přípojné vozidlo (hmotnost do 750 kg)"));
    add({"O2"}, QStringLiteral("Přípojné vozidlo (hmotnost od 750 do 3.500 kg)"));
    add({"O3"}, QStringLiteral("Přípojné vozidlo (hmotnost od 3.500 do 10.000 kg)"));
    add({"O4"}, QStringLiteral("Přípojné vozidlo (hmotnost nad 10.000 kg)"));
    add({"OT"}, QStringLiteral("Přípojné vozidlo traktoru"));
    add({"R"}, QStringLiteral("Ostatní vozidla"));
    add({"R1", "R2", "R3", "R4"}, QStringLiteral("Zemědělské nebo lesní přípojné vozidlo"));
    add({"S"}, QStringLiteral("Pracovní stroj"));
    add({"S1", "S2"}, QStringLiteral("Výměnný tažený stroj"));
    add({"SN"}, QStringLiteral("Pracovní stroj nesený"));
    add({"SS"}, QStringLiteral("Pracovní stroj samojízdný"));
    add({"T"}, QStringLiteral("Traktor"));
    add({"T1", "T2", "T3", "T4", "T5"}, QStringLiteral("Kolové traktory"));
    add({"Z"}, QStringLiteral("Ostatní vozidla jinde nezařazená"));
    return texts;
}

// For each category text in order, a code that exists has its description written to every row
// whose code begins with it, and a missing code is inserted as a new row. The lookup, maximum and
// insert queries are prepared once and rebound on each pass; each open is closed before the query
// is used again.
void fillCategoryTexts(StepContext& context)
{
    db::Connection& connection = context.connection();
    db::Query exists(connection);
    // The stored code is upper-cased before comparing, so a row stored as l1 counts as found for
    // L1.
    exists.setSql(QStringLiteral("SELECT 1 FROM VehicleCategory WHERE UPPER(code)=:kategorie"));
    exists.prepare();
    db::Query maxId(connection);
    maxId.setSql(QStringLiteral("SELECT MAX(id) AS idx FROM VehicleCategory"));
    maxId.prepare();
    db::Query insert(connection);
    insert.setSql(QStringLiteral(
        "INSERT INTO VehicleCategory (id, code, name, orderNumber, maxValidityPeriod, stk, sme, popis)"
        " VALUES (:id, :code, :name, 0, -1, 0, 0, :popis)"));
    insert.prepare();
    // One prepared update per prefix length.
    std::map<int, std::unique_ptr<db::Query>> updates;

    for (const CategoryText& text : categoryTexts()) {
        const QString code = text.code.toUpper();
        // The same prepared query is rebound with each code; eof right after open means no row
        // matched.
        exists.setParam(QStringLiteral("kategorie"), code);
        exists.open();
        const bool found = !exists.eof();
        exists.close();
        if (found) {
            // Updates are keyed by the code's length because the length is part of the SQL text;
            // with these codes the lengths are 1, 2 and 3, so at most three updates are prepared.
            // E.g. code L rewrites every code starting with L, and L1 to L5, L6 and the others
            // then overwrite their own rows.
            auto& update = updates[code.size()];
            if (!update) {
                update = std::make_unique<db::Query>(connection);
                update->setSql(QStringLiteral("UPDATE VehicleCategory SET popis=:popis WHERE"
                                              " UPPER(SUBSTRING(code FROM 1 FOR %1))=:kategorie")
                                   .arg(code.size()));
                update->prepare();
            }
            update->setParam(QStringLiteral("popis"), text.popis);
            update->setParam(QStringLiteral("kategorie"), code);
            update->execute();
        } else {
            maxId.open();
            // New rows start at 9000000 at least: a largest id of 120 gives 9000000, and the next
            // missing code then gets 9000001. The maximum is read afresh for each insert, so it
            // sees the rows this loop added.
            const int id = std::max(maxId.field(0).asInt() + 1, 9000000);
            maxId.close();
            insert.setParam(QStringLiteral("id"), id);
            insert.setParam(QStringLiteral("code"), code);
            // code holds the upper-cased form the lookups compare against, name the code as
            // listed.
            insert.setParam(QStringLiteral("name"), text.code);
            insert.setParam(QStringLiteral("popis"), text.popis);
            insert.execute();
        }
        // One progress tick per category text, whether it was updated or inserted.
        context.rowDone();
    }
}

// Fills Jobs.inspectionID from the inspections with the same protocol number.
Action linkJobs(const QString& inspectionTable, int sme)
{
    // Pairs every inspection of that table with the jobs of the same protocol number and that sme
    // value; a job matching several inspections appears once per match.
    const QString select = QStringLiteral("SELECT i.id, j.id AS jid FROM %1 i, Jobs j"
                                          " WHERE i.protocolNumber=j.protocolNumber AND j.sme=%2")
                               .arg(inspectionTable)
                               .arg(sme);
    return custom(select, Action::Kind::Dml, [select](StepContext& context) {
        db::Query query(context.connection());
        query.setSql(select);
        query.prepare();
        // All pairs are read and the cursor closed before any update, so no cursor over Jobs stays
        // open while Jobs is written.
        std::vector<std::pair<QVariant, QVariant>> links;
        for (query.open(); !query.eof(); query.next())
            links.emplace_back(query.field(0).asVariant(), query.field(1).asVariant());
        query.close();
        // Updating in the order of the jobs visits their pages one after the
        // other instead of at random; the stable sort keeps the last match of
        // a job the one that is written last.
        std::stable_sort(links.begin(), links.end(), [](const auto& a, const auto& b) {
            // Job ids are compared as 64-bit integers, whatever type the column value came in.
            return a.second.toLongLong() < b.second.toLongLong();
        });

        db::Query update(context.connection());
        // One prepared update serves every link, rebound for each pair.
        update.setSql(QStringLiteral("UPDATE Jobs SET inspectionID=:id WHERE id=:jid"));
        update.prepare();
        for (const auto& [id, jid] : links) {
            update.setParam(QStringLiteral("id"), id);
            update.setParam(QStringLiteral("jid"), jid);
            update.execute();
            // One progress tick per written link, so a job matched twice counts twice.
            context.rowDone();
        }
    });
}

// Gives every item the price-list category of its operation description; an
// item that matches several categories ends with the last one.
Action itemCategories(bool onlyMissing)
{
    // With onlyMissing only items whose kategorie is still NULL are read; otherwise all matches
    // are read in item order. DISTINCT drops repeated pairs, so an item matching two price-list
    // rows of one category is written once, while an item 7 matching categories A and B gives two
    // updates.
    const QString select = QStringLiteral("SELECT DISTINCT uu.id, uc.kategorieCeniku"
                                          " FROM UctenkyUkon uu, UctenkyCenik uc"
                                          " WHERE uu.popisUkonu=uc.popisUkonu")
        + (onlyMissing ? QStringLiteral(" AND uu.kategorie IS NULL") : QStringLiteral(" ORDER BY uu.id"));
    return custom(select, Action::Kind::Dml, [select](StepContext& context) {
        db::Query query(context.connection());
        query.setSql(select);
        query.prepare();
        // The IS NULL filter is applied while reading, before any update, so an item is still
        // written once per matching category in the same pass.
        std::vector<std::pair<QVariant, QVariant>> pairs;
        for (query.open(); !query.eof(); query.next())
            pairs.emplace_back(query.field(0).asVariant(), query.field(1).asVariant());
        query.close();

        db::Query update(context.connection());
        // One prepared update is rebound for every pair, with one progress tick each.
        update.setSql(QStringLiteral("UPDATE UctenkyUkon SET kategorie=:kategorie WHERE id=:id"));
        update.prepare();
        for (const auto& [id, kategorie] : pairs) {
            update.setParam(QStringLiteral("kategorie"), kategorie);
            update.setParam(QStringLiteral("id"), id);
            update.execute();
            context.rowDone();
        }
    });
}

// Whether a row of the table has that value in the column.
bool rowExists(StepContext& context, const QString& table, const QString& column, const QVariant& value)
{
    db::Query exists(context.connection());
    // Table and column are formatted into the text and only the value is bound, so each call
    // prepares its own statement.
    exists.setSql(QStringLiteral("SELECT 1 FROM %1 WHERE %2=:value").arg(table, column));
    exists.prepare();
    exists.setParam(QStringLiteral("value"), value);
    exists.open();
    const bool found = !exists.eof();
    exists.close();
    return found;
}

// The id after the largest of the table, as ReserveID gives it.
int nextId(StepContext& context, const QString& table)
{
    db::Query maxId(context.connection());
    maxId.setSql(QStringLiteral("SELECT MAX(id) AS idx FROM %1").arg(table));
    maxId.prepare();
    maxId.open();
    // E.g. a largest id of 41 gives 42.
    const int id = maxId.field(0).asInt() + 1;
    maxId.close();
    return id;
}

// Adds a right of this program under a newly reserved UserLevel id, unless
// the right is there already.
Action addRight(qint64 bit, const QString& levelCode)
{
    const QString description = QStringLiteral("UserLevel %1").arg(bit);
    return custom(description, Action::Kind::Dml, [bit, levelCode](StepContext& context) {
        // The check is by the right's value, not by id, so a right present under any id is left
        // alone.
        if (rowExists(context, QStringLiteral("UserLevel"), QStringLiteral("userLevel"), bit))
            return;
        // An id is taken only when the right is missing.
        const int id = nextId(context, QStringLiteral("UserLevel"));
        db::Query insert(context.connection());
        insert.setSql(QStringLiteral("INSERT INTO UserLevel (id, userLevel, levelCode, sme)"
                                     " VALUES (:id, :userLevel, :levelCode, 2)"));
        insert.prepare();
        insert.setParam(QStringLiteral("id"), id);
        insert.setParam(QStringLiteral("userLevel"), bit);
        insert.setParam(QStringLiteral("levelCode"), levelCode);
        insert.execute();
    });
}

// Adds a valid VAT rate of that percent under the next free id, unless the
// table holds a row of that percent already: a station that entered the rate
// by hand, or retired it, keeps its row as it is.
Action addVatRate(int percent)
{
    const QString description = QStringLiteral("UctenkySazbaDPH %1 %").arg(percent);
    return custom(description, Action::Kind::Dml, [percent](StepContext& context) {
        // Only the percent decides; an existing row of that percent keeps its platne as it is.
        if (rowExists(context, QStringLiteral("UctenkySazbaDPH"), QStringLiteral("sazba"), percent))
            return;
        const int id = nextId(context, QStringLiteral("UctenkySazbaDPH"));
        db::Query insert(context.connection());
        insert.setSql(QStringLiteral("INSERT INTO UctenkySazbaDPH (id, popis, sazba, platne)"
                                     " VALUES (:id, :popis, :sazba, 1)"));
        insert.prepare();
        insert.setParam(QStringLiteral("id"), id);
        // E.g. 12 gives popis 12 % and sazba 12.
        insert.setParam(QStringLiteral("popis"), QStringLiteral("%1 %").arg(percent));
        insert.setParam(QStringLiteral("sazba"), percent);
        insert.execute();
    });
}

Action readerAccount()
{
    // On a second run this finds the row with id -1 and only rewrites its names instead of
    // inserting.
    return custom(QStringLiteral("User_ -1"), Action::Kind::Dml, [](StepContext& context) {
        db::Query exists(context.connection());
        exists.setSql(QStringLiteral("SELECT 1 FROM User_ WHERE id=-1"));
        exists.prepare();
        exists.open();
        const bool found = !exists.eof();
        exists.close();
        db::Query write(context.connection());
        // The insert gives the account userLevel 0 and zero in every flag column; an existing row
        // keeps its flags.
        write.setSql(found ? QStringLiteral("UPDATE User_ SET firstName=:firstName, lastName=:lastName WHERE id=-1")
                           : QStringLiteral("INSERT INTO User_ (id, userLevel, firstName, lastName, platne, stk, sme, uctenky)"
                                            " VALUES (-1, 0, :firstName, :lastName, 0, 0, 0, 0)"));
        // Prepared after the choice between update and insert; both statements take the same two
        // names.
        write.prepare();
        write.setParam(QStringLiteral("firstName"), QStringLiteral("Reader"));
        write.setParam(QStringLiteral("lastName"), QStringLiteral("Orvix-"));
        write.execute();
    });
}

std::vector<Action> userLevelRows()
{
    // Nine rights, each with the Czech text stored as its levelCode.
    const std::pair<qint64, QString> rows[] = {
        {settings::pravo::kNastaveniDodavatele, QStringLiteral("nastavení dodavatele služeb")},
        {settings::pravo::kNastaveniUzivatelu, QStringLiteral("nastavení uživatelů aplikace")},
        {settings::pravo::kZobrazeniZakazniku, QStringLiteral("zobrazení fakturačních zákazníků")},
        {settings::pravo::kUpravaZakazniku, QStringLiteral("úpravám evidovaných zákazníků")},
        {settings::pravo::kZobrazeniCeniku, QStringLiteral("zobrazení ceníku služeb")},
        {settings::pravo::kUpravaCeniku, QStringLiteral("úpravám ceníku služeb")},
        {settings::pravo::kNovyDoklad, QStringLiteral("vydání nového dokladu")},
        {settings::pravo::kFakturace, QStringLiteral("fakturaci vydaných podkladů")},
        {settings::pravo::kUzaverka, QStringLiteral("tvorbě uzávěrky tržeb")},
    };
    std::vector<Action> actions;
    // Ids are handed out from 13 in the order of the rows, 13 to 21 here; since insertMissing
    // checks only the id, a row already at one of these ids is kept, even if it holds a different
    // right.
    int id = 13;
    for (const auto& [bit, levelCode] : rows) {
        actions.push_back(insertMissing(QStringLiteral("UserLevel"), QStringLiteral("id, userLevel, levelCode, sme"),
                                        QStringLiteral("%1, %2, CAST(:levelCode AS VARCHAR(100)), 2").arg(id).arg(bit),
                                        id, {{QStringLiteral("levelCode"), levelCode}}));
        ++id;
    }
    return actions;
}

// The steps are a table, laid out by hand.
// clang-format off
std::vector<Step> buildSteps()
{
    // Upper-case table names go to the DDL helpers and catalog lookups; the DML strings write
    // names unquoted in mixed case, which the server folds to upper case.
    const QString doklad = QStringLiteral("UCTENKYDOKLAD");
    const QString ukon = QStringLiteral("UCTENKYUKON");
    const QString cenik = QStringLiteral("UCTENKYCENIK");
    const QString dodavatel = QStringLiteral("UCTENKYDODAVATEL");
    // The source is UTF-8, so Czech titles and texts are decoded as UTF-8 rather than Latin-1.
    const auto s = [](const char* text) { return QString::fromUtf8(text); };

    std::vector<Step> steps;

    // From version 0 to 1: creates the base receipts tables with their indexes, seeds the four VAT
    // rates with ids 1 to 4 (the 10 % row with platne 0), fills the category texts, adds the Jobs
    // columns with doklad set to -1 and vehicle to 0 for every existing job, links jobs to both
    // inspection tables, marks the SME inspection type and adds the placeholder rows with id 0.
    steps.push_back({0, 1, 0,
         {{s("Vydané doklady"),
           {createReceiptsTable(doklad, 1),
            createIndex(s("I_UCTENKYDOKLAD_DODAVATEL"), doklad, s("DODAVATEL")),
            createIndex(s("I_UCTENKYDOKLAD_CUSTOMER"), doklad, s("CUSTOMER")),
            createIndex(s("I_UCTENKYDOKLAD_PLATBA"), doklad, s("PLATBA")),
            createIndex(s("I_UCTENKYDOKLAD_DATUM"), doklad, s("DATUM"))}},
          {s("Ceník úkonů"),
           {createReceiptsTable(cenik, 1),
            createIndex(s("I_UCTENKYCENIK_KATEGORIECENIKU"), cenik, s("KATEGORIECENIKU")),
            createIndex(s("I_UCTENKYCENIK_POPISUKONU"), cenik, s("POPISUKONU"))}},
          {s("Provedené úkony"),
           {createReceiptsTable(ukon, 1),
            createIndex(s("I_UCTENKYUKON_DOKLAD"), ukon, s("DOKLAD")),
            createIndex(s("I_UCTENKYUKON_POPISUKONU"), ukon, s("POPISUKONU"))}},
          {s("Popis provedených úkonů"), {createReceiptsTable(s("UCTENKYPOPISUKONU"), 1)}},
          {s("Sazby DPH"), {createReceiptsTable(s("UCTENKYSAZBADPH"), 1)}},
          {s("Zápis sazeb DPH"),
           {insertMissing(s("UctenkySazbaDPH"), s("id, popis, sazba, platne"), s("1, '0 %', 0, 1"), 1),
            insertMissing(s("UctenkySazbaDPH"), s("id, popis, sazba, platne"), s("2, '10 %', 10, 0"), 2),
            insertMissing(s("UctenkySazbaDPH"), s("id, popis, sazba, platne"), s("3, '15 %', 15, 1"), 3),
            insertMissing(s("UctenkySazbaDPH"), s("id, popis, sazba, platne"), s("4, '21 %', 21, 1"), 4)}},
          {s("Kategorie vozidel"),
           {addColumn(s("VEHICLECATEGORY"), s("POPIS"), s("VARCHAR(80)")),
            custom(s("VehicleCategory.popis"), Action::Kind::Dml, fillCategoryTexts)}},
          {s("Kategorie účtenek"), {createReceiptsTable(s("UCTENKYKATEGORIE"), 1)}},
          {s("Dodavatelé služeb"), {createReceiptsTable(dodavatel, 1)}},
          {s("Aktivní prohlídky"),
           {addColumn(s("JOBS"), s("VEHICLE"), s("INTEGER")),
            addColumn(s("JOBS"), s("DOKLAD"), s("INTEGER")),
            sql(s("UPDATE Jobs SET doklad=-1, vehicle=0"))}},
          {s("Vazby účtenek a všech prohlídek"), {addColumn(s("JOBS"), s("INSPECTIONID"), s("INTEGER"), 3)}},
          {s("Vazby účtenek a prohlídek SME"), {linkJobs(s("InspectionSME"), 1)}},
          {s("Vazby účtenek a prohlídek STK"), {linkJobs(s("Inspection"), 0)}},
          {s("Rozlišení STK/SME"),
           {addColumn(s("TECHINSPECTIONTYPE"), s("SME"), s("SMALLINT DEFAULT 0")),
            sql(s("UPDATE TechInspectionType SET sme=0")),
            sql(s("UPDATE TechInspectionType SET sme=1 WHERE codeVR='PERI' AND codeType='P'"))}},
          {s("Druh prohlídek pro SME"),
           {insertMissing(s("TechInspectionType"), s("id, code, editLocked, orderNumber, emissionRequired, platne, sme"),
                          s("0, 0, 1, 0, 0, 0, 0"), 0),
            insertMissing(s("TechInspectionRange"), s("id, editLocked, platne"), s("0, 1, 0"), 0)}},
          {s("Provedené úkony"), {createReceiptsTable(s("UCTENKYOBJEDNAVKY"), 1)}},
          {s("Velikost názvu/adresy zákazníka"),
           {widenText(s("CUSTOMER"), s("LASTNAME"), 100), widenText(s("CUSTOMER"), s("STREET"), 100)}},
          {s("Texty na fakturách"),
           {insertMissing(s("UctenkyObjednavky"), s("id, popis"), s("0, NULL"), 0),
            createReceiptsTable(s("UCTENKYFATEXTY"), 1),
            insertMissing(s("UctenkyFaTexty"), s("id, popis"), s("0, NULL"), 0)}}}});

    // The rights group starts with the uctenky column of User_ and its reset to 0, then takes the
    // nine UserLevel inserts, moved in one by one.
    std::vector<Action> rights = {addColumn(s("USER_"), s("UCTENKY"), s("SMALLINT DEFAULT 0")),
                                  sql(s("UPDATE User_ SET uctenky=0"))};
    for (Action& row : userLevelRows())
        rights.push_back(std::move(row));
    // From 1 to 2: user-to-supplier links, order and invoice-text columns on items set to 0, the
    // customer email column at position 11, and the rights group.
    steps.push_back({1, 2, 0,
                     {{s("Vazby uživatel-dodavatel"), {createReceiptsTable(s("UCTENKYUSER2DODAVATEL"), 2)}},
                      {s("Pořadí úkonu na faktuře"),
                       {addReceiptsColumn(ukon, s("PORADI"), 2), addReceiptsColumn(ukon, s("FATEXT"), 2),
                        sql(s("UPDATE UctenkyUkon SET poradi=0, faText=0"))}},
                      {s("Email zákazníka"), {addColumn(s("CUSTOMER"), s("EMAIL"), s("VARCHAR(60)"), 11)}},
                      {s("Přístupová práva"), std::move(rights)}}});

    // From 2 to 3: the placeholder item description with id 0 and an empty text.
    steps.push_back({2, 3, 0,
                     {{s("Popisy úkonů"),
                       {insertMissing(s("UctenkyPopisUkonu"), s("id, popis, platne"), s("0, '', 1"), 0)}}}});

    // From 3 to 4: adds kategorie to the items and then fills it for every item that matches the
    // price list.
    steps.push_back({3, 4, 0,
                     {{s("Vazby účtenka - kategorie ceny"),
                       {addReceiptsColumn(ukon, s("KATEGORIE"), 4), itemCategories(false)}}}});

    // From 4 to 5: fills kategorie again, now only where it is still NULL.
    steps.push_back({4, 5, 0, {{s("Vazby účtenka - kategorie ceny"), {itemCategories(true)}}}});

    // From 5 to 6: the new print flag is set to 1 for every existing supplier.
    steps.push_back({5, 6, 0,
                     {{s("Tisk jména operátora..."),
                       {addReceiptsColumn(dodavatel, s("TISKJMENOOPERATORA"), 6),
                        sql(s("UPDATE UctenkyDodavatel SET tiskJmenoOperatora=1"))}}}});

    // From 6 to 7: the supplier's popis starts as a copy of nazev, and a right is added under the
    // next free UserLevel id.
    steps.push_back({6, 7, 0,
                     {{s("Popis dodavatele služeb"),
                       {addReceiptsColumn(dodavatel, s("POPIS"), 7), sql(s("UPDATE UctenkyDodavatel SET popis=nazev")),
                        addRight(settings::pravo::kJineObdobi, s("výběru období staršího než 1 den"))}}}});

    // From 7 to 8: adds a right, then replaces the levelCode text of the right stored under that
    // userLevel value, with the new text bound as a parameter.
    steps.push_back({7, 8, 0,
                     {{s("Úprava přístupových úrovní"),
                       {addRight(settings::pravo::kJinyUzivatelUzaverky, s("výběru jiného uživatele při uzávěrce")),
                        dml(s("UPDATE UserLevel SET levelCode=:levelCode WHERE userLevel=134217728"),
                            {{s("levelCode"), s("výběru jiného období než dnešní den")}})}}}});

    // From 8 to 9: the new text column is filled only for suppliers with platceDPH 0; the others
    // keep it empty.
    steps.push_back({8, 9, 0,
                     {{s("Úprava pro neplátce DPH"),
                       {addReceiptsColumn(dodavatel, s("NEPLATCEDPHTEXT"), 9),
                        dml(s("UPDATE UctenkyDodavatel SET neplatceDPHText=:text WHERE platceDPH=0"),
                            {{s("text"), s("Nejsme plátci DPH")}})}}}});

    // From 9 to 10: four payment columns on documents, with faPlneUhrazeno set to 0 on every
    // existing document.
    steps.push_back({9, 10, 0,
                     {{s("Úprava pro kontrolu plateb"),
                       {addReceiptsColumn(doklad, s("FAUHRAZENA"), 10),
                        addReceiptsColumn(doklad, s("FAZAPLACENO"), 10),
                        addReceiptsColumn(doklad, s("FAZAPLACENOFLOAT"), 10),
                        addReceiptsColumn(doklad, s("FAPLNEUHRAZENO"), 10),
                        sql(s("UPDATE UctenkyDoklad SET faPlneUhrazeno=0"))}}}});

    // From 10 to 11: the account with id -1.
    steps.push_back({10, 11, 0, {{s("Tvorba dokladu Orvix-Reader"), {readerAccount()}}}});

    // From 11 to 12: the numbering column starts at 0 for every supplier.
    steps.push_back({11, 12, 0,
                     {{s("Úprava pro číslování dokladů"),
                       {addReceiptsColumn(dodavatel, s("HOTCISLOPROTOKOL"), 12),
                        sql(s("UPDATE UctenkyDodavatel SET hotCisloProtokol=0"))}}}});

    // From 12 to 13: a Jobs column at position 6, left NULL for existing jobs.
    steps.push_back({12, 13, 0,
                     {{s("Úprava pro párování dokladů"), {addColumn(s("JOBS"), s("UKONID"), s("INTEGER"), 6)}}}});

    // From 13 to 14: the card payment column is set to 0 on every existing document.
    steps.push_back({13, 14, 0,
                     {{s("Podpora platebního terminálu."),
                       {addReceiptsColumn(doklad, s("KARTAUHRAZENO"), 14),
                        sql(s("UPDATE UctenkyDoklad SET kartaUhrazeno=0"))}}}});

    // From 14 to 15: a new table for terminal settings, created from the version 15 definition.
    steps.push_back({14, 15, 0,
                     {{s("Nastavení platebního terminálu."), {createReceiptsTable(s("UCTENKYTERMINAL"), 15)}}}});

    // From 15 to 16: the new faDatumPlneni takes each document's faVystavena.
    steps.push_back({15, 16, 0,
                     {{s("Vydané doklady"),
                       {addReceiptsColumn(doklad, s("FADATUMPLNENI"), 16),
                        sql(s("UPDATE UctenkyDoklad SET faDatumPlneni=faVystavena"))}}}});

    // From 16 to 17: speed-up indexes, given weight 10 in the table below; I_UCTENKYUKON_DOKLAD
    // and I_UCTENKYUKON_POPISUKONU carry the same names as in the first step.
    steps.push_back({16, 17, 0,
         {{s("Indexy pro zrychlení práce"),
           {createIndex(s("I_UCTENKYUKON_DOKLAD"), ukon, s("DOKLAD")),
            createIndex(s("I_UCTENKYUKON_POPISUKONU"), ukon, s("POPISUKONU")),
            createIndex(s("I_UCTENKYUKON_VEHICLE"), ukon, s("VEHICLE")),
            createIndex(s("I_UCTENKYUKON_SELECTED_PORADI"), ukon, s("SELECTED, PORADI")),
            createIndex(s("I_UCTENKYUKON_SELECTED_DOKLAD"), ukon, s("SELECTED, DOKLAD")),
            createIndex(s("I_UCTENKYUKON_PODKLAD_SELECTED"), ukon, s("PODKLADFA, SELECTED")),
            createIndex(s("I_UCTENKYDOKLAD_CDFS"), doklad, s("CUSTOMER, DODAVATEL, FAKTUROVANO, STORNO")),
            createIndex(s("I_UCTENKYDOKLAD_ID"), doklad, s("ID")),
            createIndex(s("I_UCTENKYPOPISUKONU_ID"), s("UCTENKYPOPISUKONU"), s("ID")),
            createIndex(s("I_VEHICLE_ID"), s("VEHICLE"), s("ID"))}}}});

    // From 17 to 18: supplier STK and SME columns, each with its own index.
    steps.push_back({17, 18, 0,
                     {{s("Dodavatel - číslo STK/SME"),
                       {addReceiptsColumn(dodavatel, s("STK"), 18), addReceiptsColumn(dodavatel, s("SME"), 18),
                        createIndex(s("I_UCTENKYDODAVATEL_STK"), dodavatel, s("STK")),
                        createIndex(s("I_UCTENKYDODAVATEL_SME"), dodavatel, s("SME"))}}}});

    // From 18 to 19: every existing document gets konstSymbol '0308', written as text.
    steps.push_back({18, 19, 0,
                     {{s("Konstantní symbol"),
                       {addReceiptsColumn(doklad, s("KONSTSYMBOL"), 19),
                        sql(s("UPDATE UctenkyDoklad SET konstSymbol='0308'"))}}}});

    // From 19 to 20: adds the 12 % rate unless a row of that percent exists.
    steps.push_back({19, 20, 0, {{s("Sazba DPH 12 %"), {addVatRate(12)}}}});

    // Ticks of each step towards the progress maximum, by target version.
    constexpr int weights[] = {0, 72, 4, 1, 1, 1, 1, 2, 1, 2, 2, 1, 1, 1, 2, 1, 1, 10, 3, 1, 1};
    // weights has one entry per target version, 0 to 20, the first unused since no step ends at 0;
    // e.g. the step to 1 gets 72 and the step to 17 gets 10. A step to a new version needs an
    // entry here, as the lookup is not bounds-checked.
    for (Step& step : steps)
        step.weight = weights[step.to];
    return steps;
}
// clang-format on

} // namespace

const std::vector<Step>& receiptsSteps()
{
    // The local static is built on the first call only, even when first calls race, and the
    // returned reference stays valid for the rest of the program.
    static const std::vector<Step> steps = buildSteps();
    return steps;
}

} // namespace db::schema
