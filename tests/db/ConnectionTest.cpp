/*
 * Integration tests of the database layer against a live test database, each run once embedded and
 * once through the server. SetUp creates two tables in a fresh TestDatabase and connects
 * m_connection for the mode. Each test writes through db::Query, reads the data back and checks
 * text encoding, type conversion, exact decimals, named parameters, LIKE patterns, transactions,
 * cursors, error details and statement tracing. Tests share no state, because each fixture owns
 * its own database.
 */
#include "db/Connection.h"
#include "db/LikePattern.h"
#include "db/Query.h"
#include "db/StatementTrace.h"

#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using common::Money;
using testsupport::TestDatabase;

// Holds Czech accented letters in both cases, so any loss on the windows-1250 path shows up.
const QString kCzech = QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy ČŘŠŽÝÁÍÉŮÚĚŤĎŇ");

// Fixture parameterized by mode. Each test gets its own TestDatabase and its own connection.
class ConnectionTest : public testing::TestWithParam<TestDatabase::Mode>
{
protected:
    void SetUp() override
    {
        // texts has string, CHAR, UTF8, text-blob and binary-blob columns; vals has one column per
        // scalar type. Both exist before m_connection connects.
        m_database.execute({
            QStringLiteral("CREATE TABLE texts (id INTEGER NOT NULL PRIMARY KEY, v VARCHAR(100), c CHAR(6),"
                           " u VARCHAR(100) CHARACTER SET UTF8, memo BLOB SUB_TYPE TEXT, data BLOB SUB_TYPE BINARY)"),
            QStringLiteral("CREATE TABLE vals (id INTEGER NOT NULL PRIMARY KEY, s SMALLINT, i INTEGER, b BIGINT,"
                           " amount DECIMAL(18,2), d DATE, t TIME, ts TIMESTAMP, flag BOOLEAN)"),
        });
        // GetParam selects the embedded or server parameters of the same database.
        m_connection.connect(m_database.params(GetParam()));
    }

    // Reads through m_connection, so inside an open Transaction it counts rows that are not yet
    // committed.
    int count(const QString& table)
    {
        db::Query query(m_connection);
        query.setSql(QStringLiteral("SELECT COUNT(*) AS n FROM ") + table);
        query.open();
        return query.field(QStringLiteral("n")).asInt();
    }

    // Declared before m_connection, so the connection is destroyed first and the database after
    // it.
    TestDatabase m_database;
    db::Connection m_connection;
};

TEST_P(ConnectionTest, CzechTextRoundTripsThroughWin1250)
{
    db::Query insert(m_connection);
    // add appends lines to the statement. :text appears three times, and one setParam fills every
    // position.
    insert.add(QStringLiteral("INSERT INTO texts (id, v, c, u, memo)"))
        .add(QStringLiteral("VALUES (1, :text, :short, :text, :text)"));
    insert.prepare();
    insert.setParam(QStringLiteral("text"), kCzech);
    insert.setParam(QStringLiteral("short"), QStringLiteral("Žluť"));
    // execute returns the number of rows affected.
    EXPECT_EQ(insert.execute(), 1);

    db::Query select(m_connection);
    // Casting v to OCTETS returns the stored bytes unconverted, which the raw checks below
    // compare.
    select.setSql(QStringLiteral("SELECT v, c, u, memo, CAST(v AS VARCHAR(100) CHARACTER SET OCTETS) AS raw,"
                                 " 'Kč' AS literal FROM texts WHERE v = :text"));
    select.setParam(QStringLiteral("text"), kCzech);
    select.open();
    ASSERT_FALSE(select.eof());
    EXPECT_EQ(select.field(QStringLiteral("v")).asString(), kCzech);
    // The field is asked for as "C" and the column c is found, so field lookup ignores case.
    EXPECT_EQ(select.field(QStringLiteral("C")).asString(), QStringLiteral("Žluť  "));   // CHAR keeps its padding
    EXPECT_EQ(select.field(QStringLiteral("u")).asString(), kCzech);
    EXPECT_EQ(select.field(QStringLiteral("memo")).asString(), kCzech);
    EXPECT_EQ(select.field(QStringLiteral("literal")).asString(), QStringLiteral("Kč"));
    // Stored as windows-1250 bytes: "ř" is 0xF8 there, two bytes in UTF-8.
    const QByteArray raw = select.field(QStringLiteral("raw")).asBytes();
    EXPECT_EQ(raw.size(), kCzech.size());
    EXPECT_EQ(raw.mid(1, 2), QByteArray("\xF8\xED"));
    // There is only one row, so next moves straight to eof.
    select.next();
    EXPECT_TRUE(select.eof());
}

TEST_P(ConnectionTest, ValuesOfEveryTypeRoundTrip)
{
    // i*7 modulo 256 runs through every byte value, because 7 is odd; 100000 bytes repeat that
    // cycle.
    QByteArray binary(100000, '\0');
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char(i * 7);
    // A leap day with milliseconds, which must survive the TIMESTAMP round trip.
    const QDateTime stamp(QDate(2024, 2, 29), QTime(23, 59, 58, 123));

    db::Query insert(m_connection);
    insert.setSql(QStringLiteral("INSERT INTO vals (id, s, i, b, amount, d, t, ts, flag)"
                                 " VALUES (:id, :s, :i, :b, :amount, :d, :t, :ts, :flag)"));
    insert.setParam(QStringLiteral("id"), 1);
    insert.setParam(QStringLiteral("s"), -5);
    // The 32-bit maximum and a value beyond 32 bits check both integer widths.
    insert.setParam(QStringLiteral("i"), 2147483647);
    insert.setParam(QStringLiteral("b"), qint64(9000000000123LL));
    // Money goes in as a QVariant of the custom type; -1234567,89 fits DECIMAL(18,2).
    insert.setParam(QStringLiteral("amount"), QVariant::fromValue(Money::fromCents(-123456789)));
    insert.setParam(QStringLiteral("d"), QDate(1858, 11, 16));
    insert.setParam(QStringLiteral("t"), QTime(13, 45, 30, 250));
    insert.setParam(QStringLiteral("ts"), stamp);
    insert.setParam(QStringLiteral("flag"), true);
    insert.execute();
    // The second row reuses the statement: only id changes, and every other column is set to NULL.
    insert.setParam(QStringLiteral("id"), 2);
    for (const char* name : {"s", "i", "b", "amount", "d", "t", "ts", "flag"})
        insert.setNull(QString::fromLatin1(name));
    insert.execute();

    db::Query blob(m_connection);
    blob.setSql(QStringLiteral("INSERT INTO texts (id, data) VALUES (1, :data)"));
    blob.setParam(QStringLiteral("data"), binary);
    blob.execute();

    // Values of another type are converted by the server to the declared one.
    db::Query converted(m_connection);
    converted.setSql(QStringLiteral("INSERT INTO texts (id, v, c) VALUES (:id, :number, :flag)"));
    // id is passed as the text "2", a number goes to VARCHAR and a bool to CHAR; the checks below
    // read the converted values.
    converted.setParam(QStringLiteral("id"), QStringLiteral("2"));
    converted.setParam(QStringLiteral("number"), 12345);
    converted.setParam(QStringLiteral("flag"), false);
    converted.execute();
    db::Query back(m_connection);
    back.setSql(QStringLiteral("SELECT v, c FROM texts WHERE id = 2"));
    back.open();
    EXPECT_EQ(back.field(QStringLiteral("v")).asString(), QStringLiteral("12345"));
    // Trimmed because CHAR(6) pads; false arrives as "0".
    EXPECT_EQ(back.field(QStringLiteral("c")).asString().trimmed(), QStringLiteral("0"));

    db::Query select(m_connection);
    // The LEFT JOIN puts the blob of texts row 1 on vals row 1. Row 2 joins the converted texts
    // row, whose data is NULL.
    select.setSql(QStringLiteral("SELECT v.*, x.data FROM vals v LEFT JOIN texts x ON x.id = v.id ORDER BY v.id"));
    select.open();
    ASSERT_FALSE(select.eof());
    EXPECT_EQ(select.field(QStringLiteral("s")).asInt(), -5);
    EXPECT_EQ(select.field(QStringLiteral("i")).asInt(), 2147483647);
    EXPECT_EQ(select.field(QStringLiteral("b")).asInt64(), 9000000000123LL);
    EXPECT_EQ(select.field(QStringLiteral("amount")).asMoney(), Money::fromCents(-123456789));
    EXPECT_EQ(select.field(QStringLiteral("d")).asDate(), QDate(1858, 11, 16));
    EXPECT_EQ(select.field(QStringLiteral("t")).asTime(), QTime(13, 45, 30, 250));
    EXPECT_EQ(select.field(QStringLiteral("ts")).asDateTime(), stamp);
    EXPECT_EQ(select.field(QStringLiteral("flag")).asVariant(), QVariant(true));
    EXPECT_EQ(select.field(QStringLiteral("data")).asBytes(), binary);
    select.next();
    ASSERT_FALSE(select.eof());
    // Starts at 1 to skip id. Every other column of row 2, including the joined data, is NULL.
    for (int i = 1; i < select.fieldCount(); ++i)
        EXPECT_TRUE(select.field(i).isNull()) << select.fieldName(i).toStdString();
    select.next();
    EXPECT_TRUE(select.eof());
}

TEST_P(ConnectionTest, DecimalSumsAreExact)
{
    db::Query insert(m_connection);
    insert.setSql(QStringLiteral("INSERT INTO vals (id, amount) VALUES (:id, :amount)"));
    insert.prepare();
    Money expected;
    // id%3 gives 0 → 0,10, 1 → 0,20 and 2 → 999999,99. Thirty rows hold ten of each, so the total
    // is 10000002,90.
    for (int id = 1; id <= 30; ++id) {
        // 0,10 and 0,20 have no exact binary form; a float sum drifts.
        const Money amount = Money::fromCents(id % 3 == 0 ? 10 : id % 3 == 1 ? 20 : 99999999);
        expected += amount;
        insert.setParam(QStringLiteral("id"), id);
        insert.setParam(QStringLiteral("amount"), QVariant::fromValue(amount));
        insert.execute();
    }
    db::Query sum(m_connection);
    // The NUMERIC(10,2) literal checks that a column other than the table's also reads as Money.
    sum.setSql(QStringLiteral("SELECT SUM(amount) AS total, CAST(1234.5 AS NUMERIC(10,2)) AS plain FROM vals"));
    sum.open();
    EXPECT_EQ(sum.field(QStringLiteral("total")).asMoney(), expected);
    // The text form of the sum equals Money::toText, so it is written with a decimal comma.
    EXPECT_EQ(sum.field(QStringLiteral("total")).asString(), expected.toText());
    EXPECT_EQ(sum.field(QStringLiteral("plain")).asMoney(), Money::fromCents(123450));
}

TEST_P(ConnectionTest, NamedParametersBindEveryPositionAndIgnoreQuotesAndComments)
{
    db::Query insert(m_connection);
    // :same, :SAME and the name "Same" set below are one parameter, because names ignore case.
    insert.setSql(QStringLiteral("INSERT INTO texts (id, v, u) VALUES (:id, :same, :SAME)"));
    insert.setParam(QStringLiteral("id"), 1);
    insert.setParam(QStringLiteral("Same"), QStringLiteral("dvakrát"));
    insert.execute();

    db::Query select(m_connection);
    select.add(QStringLiteral("SELECT v, u, ':x' AS lit -- :y"))
        .add(QStringLiteral("FROM texts /* :z */ WHERE id = :id AND v = ':x' || '' OR id = :id"));
    EXPECT_EQ(select.paramNames(), QStringList{QStringLiteral("id")});
    select.setParam(QStringLiteral("id"), 1);
    select.open();
    ASSERT_FALSE(select.eof());
    EXPECT_EQ(select.field(QStringLiteral("v")).asString(), QStringLiteral("dvakrát"));
    EXPECT_EQ(select.field(QStringLiteral("u")).asString(), QStringLiteral("dvakrát"));
    EXPECT_EQ(select.field(QStringLiteral("lit")).asString(), QStringLiteral(":x"));
    // An unknown parameter name and an absent field both throw db::Error.
    EXPECT_THROW(select.setParam(QStringLiteral("y"), 1), db::Error);
    EXPECT_THROW(select.field(QStringLiteral("nothing")), db::Error);
}

// A search text longer than the columns it is compared with finds nothing
// instead of failing with "string right truncation"; kCzech letters and the
// wildcard characters of the text match themselves.
TEST_P(ConnectionTest, LikePatternOfAnyLengthSearchesShortColumns)
{
    db::Query insert(m_connection);
    insert.setSql(QStringLiteral("INSERT INTO texts (id, v, c) VALUES (:id, :v, :c)"));
    // Row 1 holds a literal % and Žluť; row 2 holds 501 and an underscore in c. Each wildcard
    // character can therefore match only itself.
    const std::pair<QString, QString> rows[] = {{QStringLiteral("Sleva 50% kůň"), QStringLiteral("Žluť")},
                                                {QStringLiteral("Sleva 501 kůň"), QStringLiteral("a_b")}};
    int id = 0;
    for (const auto& [v, c] : rows) {
        insert.setParam(QStringLiteral("id"), ++id);
        insert.setParam(QStringLiteral("v"), v);
        insert.setParam(QStringLiteral("c"), c);
        insert.execute();
    }

    db::Query search(m_connection);
    // condition builds the test for one column against parameter p, and the same p serves both
    // columns.
    search.add(QStringLiteral("SELECT id FROM texts WHERE ")
               + db::LikePattern::condition(QStringLiteral("UPPER(c)"), QStringLiteral("p")));
    search.add(QStringLiteral("OR ") + db::LikePattern::condition(QStringLiteral("UPPER(v)"), QStringLiteral("p")));
    search.add(QStringLiteral("ORDER BY id"));
    // Each call rebinds p, collects every id and closes the cursor, so the next open starts over.
    const auto found = [&search](const QString& text) {
        search.setParam(QStringLiteral("p"), db::LikePattern::contains(text.toUpper()));
        QList<int> ids;
        for (search.open(); !search.eof(); search.next())
            ids << search.field(0).asInt();
        search.close();
        return ids;
    };
    // Long texts and a run of kWidth*2 percent signs return no rows and raise no error.
    EXPECT_EQ(found(QString(19, u'a')), QList<int>{});
    EXPECT_EQ(found(QString(db::LikePattern::kWidth * 2, u'%')), QList<int>{});
    // "luť" finds Žluť in c. "50%" matches row 1 only, not "501", and "_" matches only the a_b of
    // row 2.
    EXPECT_EQ(found(QStringLiteral("luť")), QList<int>{1});
    EXPECT_EQ(found(QStringLiteral("50%")), QList<int>{1});
    EXPECT_EQ(found(QStringLiteral("_")), QList<int>{2});
    // The upper-cased search text matches UPPER(v) in both rows.
    EXPECT_EQ(found(QStringLiteral("KŮŇ")), (QList<int>{1, 2}));
}

TEST_P(ConnectionTest, ExplicitTransactionStoresAllOrNothing)
{
    db::Query insert(m_connection);
    insert.setSql(QStringLiteral("INSERT INTO texts (id) VALUES (:id)"));
    insert.prepare();
    {
        // No commit is made in this scope, so the destructor ends the transaction without storing
        // anything, as the zero count after the block shows.
        db::Transaction transaction(m_connection);
        for (int id : {1, 2}) {
            insert.setParam(QStringLiteral("id"), id);
            insert.execute();
        }
        EXPECT_EQ(count(QStringLiteral("texts")), 2);   // seen inside the scope
        // A second connection sees none of the uncommitted rows.
        db::Connection other;
        other.connect(m_database.params(GetParam()));
        db::Query outside(other);
        outside.setSql(QStringLiteral("SELECT COUNT(*) FROM texts"));
        outside.open();
        EXPECT_EQ(outside.field(0).asInt(), 0);
    }
    EXPECT_FALSE(m_connection.inTransaction());
    EXPECT_EQ(count(QStringLiteral("texts")), 0);

    {
        db::Transaction transaction(m_connection);
        insert.setParam(QStringLiteral("id"), 3);
        insert.execute();
        // Committed explicitly, so id 3 outlives the scope.
        transaction.commit();
    }
    // The statement prepared before stays usable after the commit.
    insert.setParam(QStringLiteral("id"), 4);
    // Outside any Transaction the insert of id 4 also lands; the count then sees ids 3 and 4.
    insert.execute();
    EXPECT_EQ(count(QStringLiteral("texts")), 2);
}

TEST_P(ConnectionTest, CursorStaysOpenWhileAnotherStatementWrites)
{
    // The rows are written through the TestDatabase before the cursor opens.
    m_database.execute({QStringLiteral("INSERT INTO texts (id, v) VALUES (1, 'a')"),
                        QStringLiteral("INSERT INTO texts (id, v) VALUES (2, 'b')"),
                        QStringLiteral("INSERT INTO texts (id, v) VALUES (3, 'c')")});
    db::Query rows(m_connection);
    rows.setSql(QStringLiteral("SELECT id FROM texts ORDER BY id"));
    db::Query update(m_connection);
    update.setSql(QStringLiteral("UPDATE texts SET v = v || 'x' WHERE id = :id"));
    QList<int> seen;
    // update runs on the same connection while rows is still fetching; all three ids must still be
    // reached.
    for (rows.open(); !rows.eof(); rows.next()) {
        seen.append(rows.field(QStringLiteral("id")).asInt());
        update.setParam(QStringLiteral("id"), seen.last());
        EXPECT_EQ(update.execute(), 1);
    }
    rows.close();
    EXPECT_EQ(seen, (QList<int>{1, 2, 3}));
    db::Query check(m_connection);
    check.setSql(QStringLiteral("SELECT LIST(v, ',') FROM texts"));
    check.open();
    // LIST gives no fixed order, so only the count and one updated value are checked.
    EXPECT_EQ(check.field(0).asString().split(u',').size(), 3);
    EXPECT_TRUE(check.field(0).asString().contains(QStringLiteral("bx")));
}

TEST_P(ConnectionTest, ErrorCarriesCodesStatusAndSql)
{
    db::Query insert(m_connection);
    const QString sql = QStringLiteral("INSERT INTO texts (id) VALUES (:id)");
    insert.setSql(sql);
    insert.setParam(QStringLiteral("id"), 7);
    // The first execute stores id 7; the second repeats it and must hit the primary key.
    insert.execute();
    try {
        insert.execute();
        FAIL() << "a duplicate key was stored";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.sql(), sql);
        // -803 is the SQL code and 335544665 the engine code. A constraint error is not a lost
        // connection.
        EXPECT_EQ(e.sqlCode(), -803);
        EXPECT_EQ(e.gdsCode(), 335544665);   // unique key violation
        EXPECT_TRUE(e.message().contains(QStringLiteral("PRIMARY"))) << e.message().toStdString();
        EXPECT_FALSE(e.isConnectionLost());
        // String arguments of the copied vector still point at readable text.
        const auto& status = e.status();
        bool sawString = false;
        // Walks the vector in clusters. Tag 0 ends it, tag 3 has two values after it and every
        // other tag has one. Tag 2 is followed by a pointer to text.
        for (std::size_t i = 0; i + 1 < status.size() && status[i] != 0; i += status[i] == 3 ? 3 : 2) {
            if (status[i] == 2) {
                sawString = true;
                EXPECT_GT(std::strlen(reinterpret_cast<const char*>(status[i + 1])), 0u);
            }
        }
        EXPECT_TRUE(sawString);
    }
    // The failed statement left nothing half done and the connection usable.
    EXPECT_EQ(count(QStringLiteral("texts")), 1);

    db::Query broken(m_connection);
    broken.setSql(QStringLiteral("SELECT nothing FROM texts"));
    // An unknown column makes open throw.
    EXPECT_THROW(broken.open(), db::Error);
}

// The trace holds what went to the server: each statement as prepared, its
// values by position (a name used twice gives two), prepares only when they
// happened, the rows a cursor gave, and the explicit transactions around them.
TEST_P(ConnectionTest, TraceRecordsStatementsValuesRowsAndTransactions)
{
    db::Query insert(m_connection);
    // :n is used twice, so every execute sends three positional values.
    insert.setSql(QStringLiteral("INSERT INTO vals (id, i, b) VALUES (:id, :n, :n)"));
    insert.prepare();
    db::Query select(m_connection);
    select.setSql(QStringLiteral("SELECT id FROM vals WHERE id >= :od ORDER BY id"));

    // The trace starts after insert was prepared but before select is.
    db::StatementTrace trace;
    m_connection.setTrace(&trace);
    {
        db::Transaction transaction(m_connection);
        for (int id : {1, 2, 3}) {
            insert.setParam(QStringLiteral("id"), id);
            insert.setParam(QStringLiteral("n"), id * 10);
            insert.execute();
        }
        transaction.commit();
    }
    select.setParam(QStringLiteral("od"), 2);
    select.open();
    select.next();
    // The second next passes the last of two rows (ids 2 and 3), so reachedEnd is recorded.
    select.next(); // past the last row
    select.close();
    select.setParam(QStringLiteral("od"), 1);
    // Reopening reuses the earlier prepare, so this step reports prepared as false.
    select.open(); // one row read of three
    m_connection.executeImmediate(QStringLiteral("DELETE FROM vals WHERE id = 3"));
    // Detaching stops recording, so the later fetch and the insert of id 4 add no steps.
    m_connection.setTrace(nullptr);
    select.next(); // after the trace: not counted
    insert.setParam(QStringLiteral("id"), 4);
    insert.execute();

    using Kind = db::TracedStep::Kind;
    const auto& steps = trace.steps();
    // Eight steps: Begin, three Executes, Commit, two Opens and the Immediate.
    ASSERT_EQ(steps.size(), 8u);
    EXPECT_EQ(steps[0].kind, Kind::Begin);
    EXPECT_EQ(steps[1].kind, Kind::Execute);
    // Named parameters appear as ? in the traced SQL. steps[2] is the insert of id 2, with n sent
    // twice.
    EXPECT_EQ(steps[1].sql, QStringLiteral("INSERT INTO vals (id, i, b) VALUES (?, ?, ?)"));
    EXPECT_EQ(steps[2].values, (std::vector<QVariant>{2, 20, 20}));
    EXPECT_FALSE(steps[1].prepared); // prepared before the trace
    EXPECT_EQ(steps[4].kind, Kind::Commit);
    EXPECT_EQ(steps[5].kind, Kind::Open);
    EXPECT_TRUE(steps[5].prepared);
    EXPECT_EQ(steps[5].values, std::vector<QVariant>{2});
    // rows counts the fetched rows: 2 for ids 2 and 3. steps[6] has 1, because only the row read
    // at open came before the trace ended.
    EXPECT_EQ(steps[5].rows, 2);
    EXPECT_TRUE(steps[5].reachedEnd);
    EXPECT_FALSE(steps[6].prepared);
    EXPECT_EQ(steps[6].rows, 1);
    EXPECT_FALSE(steps[6].reachedEnd);
    EXPECT_EQ(steps[7].kind, Kind::Immediate);
    EXPECT_EQ(steps[7].affected, 1);
    EXPECT_EQ(steps[3].affected, 1);

    trace.clear();
    EXPECT_TRUE(trace.steps().empty());
}

// Each test runs twice, once per mode, and the lambda names the runs Embedded and Server.
INSTANTIATE_TEST_SUITE_P(Modes, ConnectionTest,
                         testing::Values(TestDatabase::Mode::Embedded, TestDatabase::Mode::Server),
                         [](const testing::TestParamInfo<TestDatabase::Mode>& testInfo) {
                             return testInfo.param == TestDatabase::Mode::Embedded ? "Embedded" : "Server";
                         });

} // namespace
