/*
 * Defines the receipts tables as static data and derives DDL fragments, column types and column
 * positions from it. build() lists every table once in its final column order, each column tagged
 * with the receipts version that has it (1 when the entry gives no third value). tables() builds
 * that vector on first use and keeps it, and table(), createDdl(), type() and position() all
 * search it. An unknown table or column, or a column not yet present at the asked version, throws
 * std::logic_error instead of giving a default. stationTableTail answers separately for the
 * station tables JOBS and USER_.
 */
#include "db/schema/ReceiptsTables.h"

#include <stdexcept>

namespace db::schema {

namespace {

// Firebird wants the default before the collation.
QString text(int length, const QString& defaultValue = {})
{
    // The default must come as a ready SQL literal, quotes included. For example, text(10) gives
    // "VARCHAR(10) CHARACTER SET WIN1250 COLLATE WIN1250" and text(1, "'N'") gives "VARCHAR(1)
    // CHARACTER SET WIN1250 DEFAULT 'N' COLLATE WIN1250". An empty default adds nothing, so this
    // helper cannot write a DEFAULT of an empty string.
    return QStringLiteral("VARCHAR(%1) CHARACTER SET WIN1250%2 COLLATE WIN1250")
        .arg(length)
        .arg(defaultValue.isEmpty() ? QString() : QStringLiteral(" DEFAULT ") + defaultValue);
}

// No character set or collation is written, so the column takes the database's default character
// set, unlike the columns made by text().
QString plainText(int length)
{
    return QStringLiteral("VARCHAR(%1)").arg(length);
}

// NOT NULL is needed because createDdl always adds a primary key on ID, and Firebird requires key
// columns to be NOT NULL.
const QString kId = QStringLiteral("INTEGER NOT NULL");
const QString kInt = QStringLiteral("INTEGER");
const QString kSmall = QStringLiteral("SMALLINT");
const QString kDate = QStringLiteral("DATE");
const QString kMoney = QStringLiteral("DECIMAL(18,2)");

// The value is appended verbatim. For example, withDefault(kSmall, "0") gives "SMALLINT DEFAULT
// 0", and "NULL" gives an explicit "INTEGER DEFAULT NULL".
QString withDefault(const QString& type, const QString& value)
{
    return type + QStringLiteral(" DEFAULT ") + value;
}

// The order inside each table is the final column order. A column with a later version stays at
// its final place in the list, which is what lets position() count the columns a table has at any
// version.
std::vector<ReceiptsTables::Table> build()
{
    // Typed defaults reused by many columns, built once per call of build().
    const QString small0 = withDefault(kSmall, QStringLiteral("0"));
    const QString small1 = withDefault(kSmall, QStringLiteral("1"));
    const QString int0 = withDefault(kInt, QStringLiteral("0"));
    const QString int1 = withDefault(kInt, QStringLiteral("1"));
    const QString small3 = withDefault(kSmall, QStringLiteral("3"));
    return {
        {QStringLiteral("UCTENKYDOKLAD"),
         {{"ID", kId},
          {"DODAVATEL", kInt},
          {"CUSTOMER", kInt},
          {"OPERATOR", kInt},
          {"PLATBA", kInt},
          {"KARTAUHRAZENO", small0, 14},
          {"FAKTUROVANO", small0},
          {"FORMAUHRADY", small0},
          {"OBJEDNAVKA", int0},
          {"VARSYMBOL", text(10)},
          {"KONSTSYMBOL", plainText(4), 19},
          {"VIDITELNE", small1},
          {"DATUM", kDate},
          {"CAS", QStringLiteral("TIME")},
          {"FADATUMPLNENI", kDate, 16},
          {"FAVYSTAVENA", kDate},
          {"FASPLATNA", kDate},
          {"FATEXT", int0},
          {"DOKLAD", text(30)},
          {"CELKEM", plainText(18)},
          {"CELKEMFLOAT", kMoney},
          {"STORNO", kSmall},
          {"REGZNACKA", text(8)},
          {"FAUHRAZENA", kDate, 10},
          {"FAZAPLACENO", text(18), 10},
          {"FAZAPLACENOFLOAT", kMoney, 10},
          {"FAPLNEUHRAZENO", small0, 10}}},
        {QStringLiteral("UCTENKYUKON"),
         {{"ID", kId},
          {"SELECTED", small1},
          {"PORADI", small0, 2},
          {"DOKLAD", kInt},
          {"PODKLADFA", kInt},
          {"VEHICLE", kInt},
          {"DATUM", kDate},
          {"POPISUKONU", kInt},
          {"SAZBADPH", kInt},
          {"CENABEZDPH", text(18)},
          {"DPH", text(18)},
          {"CENASDPH", text(18)},
          {"CENABEZDPHFLOAT", kMoney},
          {"DPHFLOAT", kMoney},
          {"CENASDPHFLOAT", kMoney},
          {"FATEXT", small0, 2},
          {"KATEGORIE", kInt, 4}}},
        {QStringLiteral("UCTENKYCENIK"),
         {{"ID", kId},
          {"KATEGORIECENIKU", kInt},
          {"POPISUKONU", kInt},
          {"SAZBADPH", kInt},
          {"DODAVATEL", kInt},
          {"VEHICLECATEGORY", kInt},
          {"CENABEZDPH", text(18)},
          {"DPH", text(18)},
          {"CENASDPH", text(18)},
          {"CENABEZDPHFLOAT", kMoney},
          {"DPHFLOAT", kMoney},
          {"CENASDPHFLOAT", kMoney},
          {"INSPECTIONTYPE", int0},
          {"INSPECTIONRANGE", int0},
          {"SME", small0},
          {"PLATNE", small1},
          {"FUELMAIN", int0},
          {"FUELALTERNATIVE", int0}}},
        {QStringLiteral("UCTENKYPOPISUKONU"), {{"ID", kId}, {"POPIS", text(80)}, {"PLATNE", small1}}},
        {QStringLiteral("UCTENKYSAZBADPH"), {{"ID", kId}, {"POPIS", text(8)}, {"SAZBA", kInt}, {"PLATNE", small1}}},
        {QStringLiteral("UCTENKYKATEGORIE"), {{"ID", kId}, {"POPIS", text(60)}, {"PLATNE", kSmall}}},
        {QStringLiteral("UCTENKYDODAVATEL"),
         {{"ID", kId},
          {"POPIS", text(80), 7},
          {"NAZEV", text(100)},
          {"ADRESA", text(100)},
          {"OBEC", text(60)},
          {"PSC", text(5)},
          {"ICO", text(8)},
          {"DIC", text(12)},
          {"TELEFON", text(13)},
          {"EMAIL", text(50)},
          {"PLATCEDPH", small0},
          {"NEPLATCEDPHTEXT", text(30), 9},
          {"HOTPOVOLENO", small1},
          {"HOTPREFIX", text(8)},
          {"HOTCISLO", int1},
          {"HOTCISLODELKA", small3},
          {"HOTSUFIX", text(8)},
          {"HOTZAOKROUHLENI", small0},
          {"HOTCISLOPROTOKOL", small0, 12},
          {"FAKPOVOLENO", small1},
          {"PODKLADFAPREFIX", text(8)},
          {"PODKLADFACISLO", int1},
          {"PODKLADFADELKA", small3},
          {"PODKLADFASUFIX", text(8)},
          {"FAKPREFIX", text(8)},
          {"FAKCISLO", int1},
          {"FAKCISLODELKA", small3},
          {"FAKSUFIX", text(8)},
          {"UCETUSTAV", text(60)},
          {"UCETPREFIX", text(6)},
          {"UCETCISLO", text(10)},
          {"UCETBANKA", text(4)},
          {"UCETKONSTSYMBOL", text(4)},
          {"UCETSPLATNOST", withDefault(kInt, QStringLiteral("14"))},
          {"UCETTEXTOR", text(200)},
          {"TISK2DOKLADY", small1},
          {"TISKPOCETKOPII", small1},
          {"TISKPODKLADFA", small1},
          {"TISK2PODKLADYFA", small1},
          {"TISKJMENOOPERATORA", small1, 6},
          {"ZAKAZNIKDUPLICO", small0},
          {"BARVA", text(20)},
          {"LOGO", QStringLiteral("BLOB SUB_TYPE 0 SEGMENT SIZE 80")},
          {"LOGOEXT", text(5)},
          {"PLATNE", small1},
          {"STK", withDefault(kInt, QStringLiteral("NULL")), 18},
          {"SME", withDefault(kInt, QStringLiteral("NULL")), 18}}},
        {QStringLiteral("UCTENKYUSER2DODAVATEL"),
         {{"ID", kId, 2}, {"USER_", kInt, 2}, {"DODAVATEL", kInt, 2}, {"PLATNE", kSmall, 2}}},
        {QStringLiteral("UCTENKYOBJEDNAVKY"), {{"ID", kId}, {"POPIS", text(60)}}},
        {QStringLiteral("UCTENKYFATEXTY"), {{"ID", kId}, {"POPIS", text(160)}}},
        {QStringLiteral("UCTENKYTERMINAL"),
         {{"ID", kId, 15},
          {"USETERMINAL", small0, 15},
          {"PROFILE", small0, 15},
          {"COMPORT", int1, 15},
          {"COMSPEED", withDefault(kInt, QStringLiteral("9600")), 15},
          {"COMDATABIT", withDefault(kSmall, QStringLiteral("8")), 15},
          {"COMSTOPBIT", small1, 15},
          {"COMPARITY", text(1, QStringLiteral("'N'")), 15},
          {"ETHHOST", text(15, QStringLiteral("'127.0.0.1'")), 15},
          {"ETHPORT", withDefault(kInt, QStringLiteral("2050")), 15},
          {"TIMECONFIRM", withDefault(kInt, QStringLiteral("15000")), 15},
          {"TIMERESPONSE", withDefault(kInt, QStringLiteral("60000")), 15},
          {"ARCHIVEPACKAGER", text(255), 15},
          {"ARCHIVEPARAMS", text(255), 15},
          {"ARCHIVEPATH", text(255, QStringLiteral("'\\Archiv'")), 15},
          {"LOGLOGGING", small1, 15},
          {"LOGLEVEL", text(10, QStringLiteral("'ERROR'")), 15},
          {"LOGPATH", text(255, QStringLiteral("'.\\Log'")), 15},
          {"LOGMAXSIZE", withDefault(kInt, QStringLiteral("1024")), 15},
          {"LOGHISTORY", withDefault(kInt, QStringLiteral("10")), 15},
          {"POSPROTOCOL", text(2, QStringLiteral("'B0'")), 15},
          {"POSDEVICE", small0, 15},
          {"POSCODEPAGE", int1, 15},
          {"POSPRINTING", withDefault(kInt, QStringLiteral("2")), 15},
          {"SIMULATION", small0, 15},
          {"CREDITNUM", int0, 15},
          {"CREDITSUM", withDefault(QStringLiteral("BIGINT"), QStringLiteral("0")), 15},
          {"DEBITNUM", int0, 15},
          {"DEBITSUM", withDefault(QStringLiteral("BIGINT"), QStringLiteral("0")), 15},
          {"CASHBACKNUM", int0, 15},
          {"CASHBACKSUM", withDefault(QStringLiteral("BIGINT"), QStringLiteral("0")), 15}}},
    };
}

// Linear search by exact, case-sensitive name. It throws rather than return a placeholder, because
// callers use the reference straight away.
const ReceiptsTables::Column& findColumn(const ReceiptsTables::Table& table, const QString& column)
{
    for (const ReceiptsTables::Column& c : table.columns)
        if (c.name == column)
            return c;
    throw std::logic_error("unknown receipts column " + column.toStdString());
}

} // namespace

// Built on the first call. The initialisation of a function-local static is thread-safe in C++11,
// and the returned reference stays valid for the life of the program.
const std::vector<ReceiptsTables::Table>& ReceiptsTables::tables()
{
    static const std::vector<Table> all = build();
    return all;
}

// The first table whose name matches exactly, case included, is returned. A name not listed
// throws.
const ReceiptsTables::Table& ReceiptsTables::table(const QString& name)
{
    for (const Table& t : tables())
        if (t.name == name)
            return t;
    throw std::logic_error("unknown receipts table " + name.toStdString());
}

// Only the column list is produced, without CREATE TABLE or the parentheses. For example,
// UCTENKYUSER2DODAVATEL at version 1 has no columns yet (all its columns have since 2), so the
// result is only "CONSTRAINT PK_UCTENKYUSER2DODAVATEL PRIMARY KEY (ID)". At version 2 it starts
// "ID INTEGER NOT NULL, USER_ INTEGER, DODAVATEL INTEGER, PLATNE SMALLINT, ".
QString ReceiptsTables::createDdl(const QString& name, int version)
{
    QStringList parts;
    for (const Column& c : table(name).columns)
        if (c.since <= version)
            parts << c.name + QLatin1Char(' ') + c.type;
    // The key constraint is added whatever the version, named PK_ followed by the table name.
    parts << QStringLiteral("CONSTRAINT PK_%1 PRIMARY KEY (ID)").arg(name);
    return parts.join(QStringLiteral(", "));
}

// The type does not depend on the version: a column's DDL is the same in every step that uses it.
QString ReceiptsTables::type(const QString& name, const QString& column)
{
    return findColumn(table(name), column).type;
}

// Only columns present at the version are counted. For example, in UCTENKYUKON at version 1, ID is
// 1, SELECTED is 2, PORADI (since 2) is skipped and DOKLAD is 3. At version 2, DOKLAD is 4.
int ReceiptsTables::position(const QString& name, const QString& column, int version)
{
    int position = 0;
    for (const Column& c : table(name).columns) {
        if (c.since > version)
            continue;
        ++position;
        if (c.name == column)
            return position;
    }
    // This is reached both for an unknown column and for one whose since version is later than the
    // version asked.
    throw std::logic_error("column " + column.toStdString() + " not present at that version");
}

// The table name is compared case-insensitively. JOBS gives VEHICLE then DOKLAD, USER_ gives
// UCTENKY, and any other table gives an empty list.
QStringList ReceiptsTables::stationTableTail(const QString& table)
{
    if (table.compare(QLatin1String("JOBS"), Qt::CaseInsensitive) == 0)
        return {QStringLiteral("VEHICLE"), QStringLiteral("DOKLAD")};
    if (table.compare(QLatin1String("USER_"), Qt::CaseInsensitive) == 0)
        return {QStringLiteral("UCTENKY")};
    return {};
}

} // namespace db::schema
