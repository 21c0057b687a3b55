/*
 * Exercises db::Firebird against a scratch database from TestDatabase, opened either embedded or
 * through a local server. The areas covered are id reservation by placeholder rows, the checks on
 * table, column and order names, lookup of a row by column value, key/value user settings and
 * index existence. It also checks the error codes and cause texts from failed opens, and
 * reconnection after an attachment is deleted through MON$ATTACHMENTS. The fixture creates the
 * tables before every test. Most tests then call open(), while some first call methods before
 * opening to see the not-connected behaviour. count() uses its own connection, so it only sees
 * rows that are committed.
 */
#include "db/Firebird.h"

#include "support/ClosedPort.h"
#include "support/TestDatabase.h"

#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <vector>

namespace {

using testsupport::TestDatabase;

class FirebirdTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The tables exist before m_firebird connects. UserSetting's promenna and hodnota are the
        // columns the settings methods use, as the count on promenna below relies on.
        m_database.execute({
            QStringLiteral("CREATE TABLE Vehicle (id INTEGER NOT NULL PRIMARY KEY, registrationNumber VARCHAR(20))"),
            QStringLiteral("CREATE TABLE UserSetting (promenna VARCHAR(50), hodnota VARCHAR(250))"),
        });
        // Set before any test opens the database, so it governs every reconnection the tests below
        // provoke.
        m_firebird.setReconnectWait(1);
    }

    void open(TestDatabase::Mode mode = TestDatabase::Mode::Embedded)
    {
        m_database.open(m_firebird, mode);
    }

    // A separate Connection keeps the count independent of m_firebird's state and of its
    // uncommitted transactions; the result is the first column of the first row.
    int count(const QString& sql)
    {
        db::Connection connection;
        connection.connect(m_database.params());
        db::Query query(connection);
        query.setSql(sql);
        query.open();
        return query.field(0).asInt();
    }

    // Declared before m_firebird, so m_firebird is destroyed first, while the database it uses
    // still exists.
    TestDatabase m_database;
    db::Firebird m_firebird;
};

TEST_F(FirebirdTest, ReserveIdTakesLargestPlusOneOrTheMinimum)
{
    // Ids already present, the minimum passed to reserveID, and the id it must return.
    struct Case
    {
        std::vector<int> existing;
        int minimum;
        int expected;
    };
    // For {4, 12} with minimum 0, the largest is 12, giving 13. For {12} with minimum 9000000, 13
    // is below the minimum, giving 9000000. For {12, 9000005}, the largest plus one is 9000006,
    // which is above the minimum.
    const Case cases[] = {
        {{}, 0, 1},
        {{}, 9000000, 9000000},
        {{4, 12}, 0, 13},
        {{12}, 9000000, 9000000},
        {{12, 9000005}, 9000000, 9000006},
    };
    open();
    db::Connection& connection = m_firebird.connection();
    for (const Case& c : cases) {
        // Clearing per case removes the previous case's placeholder row, which would otherwise
        // count as an existing id.
        connection.executeImmediate(QStringLiteral("DELETE FROM Vehicle"));
        for (int id : c.existing)
            connection.executeImmediate(QStringLiteral("INSERT INTO Vehicle (id) VALUES (%1)").arg(id));
        EXPECT_EQ(m_firebird.reserveID(QStringLiteral("Vehicle"), c.minimum), c.expected);
        // The placeholder row holds the id for everybody at once.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Vehicle WHERE id = %1 AND registrationNumber IS NULL")
                            .arg(c.expected)),
                  1);
    }
}

// Never opened, so reserveID tries one connection to a missing file, counts it, records NotOpened
// and answers -1 instead of throwing.
TEST_F(FirebirdTest, ReserveIdWithoutConnectionReturnsMinusOne)
{
    m_firebird.setClientLibrary(TestDatabase::clientLibrary());
    m_firebird.settings().embedded = true;
    m_firebird.settings().databasePath = m_database.path() + QStringLiteral(".missing");
    EXPECT_EQ(m_firebird.reserveID(QStringLiteral("Vehicle")), -1);
    EXPECT_EQ(m_firebird.getReConnections(), 1);
    EXPECT_EQ(m_firebird.lastError(), db::Firebird::NotOpened);
}

TEST_F(FirebirdTest, NamesThatAreNotPlainIdentifiersAreRefused)
{
    open();
    // Text that would smuggle extra SQL into the statement if the table name were pasted in.
    const QString hostile = QStringLiteral("Vehicle (id) VALUES (5); DELETE FROM Vehicle --");
    EXPECT_THROW(m_firebird.reserveID(hostile), db::Error);
    // Even a quoted identifier is refused; only plain names pass.
    EXPECT_THROW(m_firebird.reserveID(QStringLiteral("\"Vehicle\"")), db::Error);
    EXPECT_THROW(m_firebird.getFieldIndex(hostile, QStringLiteral("id"), {}, QStringLiteral("1")), db::Error);
    EXPECT_THROW(m_firebird.getFieldIndex(QStringLiteral("Vehicle"), QStringLiteral("id=id OR 1"), {},
                                          QStringLiteral("1")),
                 db::Error);
    EXPECT_THROW(m_firebird.getFieldIndex(QStringLiteral("Vehicle"), QStringLiteral("id"),
                                          QStringLiteral("id; DROP TABLE Vehicle"), QStringLiteral("1")),
                 db::Error);
    // A comma list with DESC is a valid order; on the empty table the answer is 0, the value used
    // for "no match".
    EXPECT_EQ(m_firebird.getFieldIndex(QStringLiteral("Vehicle"), QStringLiteral("id"),
                                       QStringLiteral("registrationNumber DESC, id"), QStringLiteral("1")),
              0);
}

// The result is the id of the first row whose column equals the value in the given order. With no
// order either match may come first, and no match gives 0.
TEST_F(FirebirdTest, GetFieldIndexReturnsFirstRowInOrder)
{
    open();
    m_database.execute({QStringLiteral("INSERT INTO Vehicle VALUES (1, '1A2 3456')"),
                        QStringLiteral("INSERT INTO Vehicle VALUES (2, 'XYZ')"),
                        QStringLiteral("INSERT INTO Vehicle VALUES (3, '1A2 3456')")});
    const QString table = QStringLiteral("Vehicle");
    const QString column = QStringLiteral("registrationNumber");
    EXPECT_EQ(m_firebird.getFieldIndex(table, column, QStringLiteral("id DESC"), QStringLiteral("1A2 3456")), 3);
    EXPECT_EQ(m_firebird.getFieldIndex(table, column, QStringLiteral("id"), QStringLiteral("1A2 3456")), 1);
    const int unordered = m_firebird.getFieldIndex(table, column, {}, QStringLiteral("1A2 3456"));
    EXPECT_TRUE(unordered == 1 || unordered == 3) << unordered;
    EXPECT_EQ(m_firebird.getFieldIndex(table, column, {}, QStringLiteral("nic")), 0);
    // The value is given as text even for the integer id column.
    EXPECT_EQ(m_firebird.getFieldIndex(table, QStringLiteral("id"), {}, QStringLiteral("2")), 2);

    // Its prepared statements keep the table in use until released.
    EXPECT_THROW(m_firebird.connection().executeImmediate(QStringLiteral("DROP TABLE Vehicle")), db::Error);
    // Dropping the table only works after the prepared statements are released.
    m_firebird.releaseStatements();
    m_firebird.connection().executeImmediate(QStringLiteral("DROP TABLE Vehicle"));
}

TEST_F(FirebirdTest, UserSettings)
{
    // Before open, get returns the default, and set silently writes nothing, as the count after
    // opening shows.
    EXPECT_EQ(m_firebird.getUserSetting(QStringLiteral("DBVer"), QStringLiteral("x")), QStringLiteral("x"));
    m_firebird.setUserSetting(QStringLiteral("DBVer"), 30);   // not connected: nothing written
    open();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM UserSetting")), 0);

    EXPECT_EQ(m_firebird.getUserSetting(QStringLiteral("missing"), QString()), QString());
    EXPECT_EQ(m_firebird.getUserSetting(QStringLiteral("missing"), QStringLiteral("výchozí")),
              QStringLiteral("výchozí"));
    EXPECT_EQ(m_firebird.getUserSetting(QStringLiteral("missing"), 60), 60);

    m_firebird.setUserSetting(QStringLiteral("text"), QStringLiteral("abc"));
    // The stored text is not a number, so the integer overload falls back to its default.
    EXPECT_EQ(m_firebird.getUserSetting(QStringLiteral("text"), 7), 7);

    m_firebird.setUserSetting(QStringLiteral("DBVer"), 29);
    // Setting an existing key updates its row rather than adding a second one, hence the count of
    // 1.
    m_firebird.setUserSetting(QStringLiteral("DBVer"), 30);
    EXPECT_EQ(m_firebird.getUserSetting(QStringLiteral("DBVer"), 0), 30);
    EXPECT_EQ(m_firebird.getUserSetting(QStringLiteral("dbver"), 0), 0);   // keys compare exactly
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM UserSetting WHERE promenna = 'DBVer'")), 1);

    // An empty value is stored and returned instead of the default, so stored-but-empty differs
    // from missing.
    m_firebird.setUserSetting(QStringLiteral("empty"), QString());
    EXPECT_EQ(m_firebird.getUserSetting(QStringLiteral("empty"), QStringLiteral("d")), QString());
}

TEST_F(FirebirdTest, IndexExists)
{
    // Without a connection the answer is false and lastError records NotOpened.
    EXPECT_FALSE(m_firebird.indexExists(QStringLiteral("IX_X")));
    EXPECT_EQ(m_firebird.lastError(), db::Firebird::NotOpened);
    open();
    m_database.execute({QStringLiteral("CREATE INDEX ix_vehicle_rz ON Vehicle (registrationNumber)")});
    // Created as ix_vehicle_rz and found as ix_Vehicle_RZ, so the name matches regardless of case.
    EXPECT_TRUE(m_firebird.indexExists(QStringLiteral("ix_Vehicle_RZ")));
    EXPECT_EQ(m_firebird.lastError(), db::Firebird::NoErrors);
    EXPECT_FALSE(m_firebird.indexExists(QStringLiteral("ix_none")));
}

// Library problems are caught before the current connection is touched. A failed openDatabase
// leaves the database open and the stored path unchanged, and it fires no after-disconnect
// callback.
TEST_F(FirebirdTest, OpenChecksTheClientLibraryBeforeTouchingTheConnection)
{
    int connects = 0;
    int disconnects = 0;
    m_firebird.setAfterConnect([&] { ++connects; });
    m_firebird.setAfterDisconnect([&] { ++disconnects; });
    open();
    EXPECT_EQ(connects, 1);
    const QString path = m_database.path();

    struct Case
    {
        QString library;
        int expected;
    };
    const Case cases[] = {
        {QString(), db::Firebird::LibraryNotDefined},
        {QStringLiteral("/nonexistent/libfbclient.so.2"), db::Firebird::LibraryNotFound},
        {QStringLiteral("/usr/lib"), db::Firebird::LibraryNotFound},
    };
    for (const Case& c : cases) {
        m_firebird.setClientLibrary(c.library);
        EXPECT_EQ(m_firebird.openDatabase(QStringLiteral("elsewhere"), QStringLiteral("/no/such.fdb")), c.expected);
        EXPECT_EQ(m_firebird.lastError(), c.expected);
        EXPECT_EQ(db::Firebird::errorText(c.expected).startsWith(QStringLiteral("Open Database: Library")), true);
        EXPECT_TRUE(m_firebird.isDatabaseOpen());
        EXPECT_EQ(m_firebird.settings().databasePath, path);
    }
    EXPECT_EQ(disconnects, 0);
    // With the library restored, the untouched connection still works; the fresh table gives id 1.
    m_firebird.setClientLibrary(TestDatabase::clientLibrary());
    EXPECT_TRUE(m_firebird.isConnected());
    EXPECT_EQ(m_firebird.reserveID(QStringLiteral("Vehicle")), 1);

    // A database that cannot be opened: error 1, closed, no after-connect.
    EXPECT_EQ(m_firebird.openDatabase(QStringLiteral("localhost"), path + QStringLiteral(".missing")),
              db::Firebird::NotOpened);
    // A real open attempt first disconnects the current database, firing after-disconnect once.
    // The failure then means after-connect does not fire.
    EXPECT_EQ(disconnects, 1);
    EXPECT_EQ(connects, 1);
    EXPECT_FALSE(m_firebird.isDatabaseOpen());
    EXPECT_FALSE(m_firebird.isConnected());
    // Closing an already closed database does not fire after-disconnect again.
    m_firebird.closeDatabase();
    EXPECT_EQ(disconnects, 1);
}

// Each way an open can fail names its cause in Czech; a statement that meets
// the closed connection says it beside "Database not connected", with
// Firebird's own message, and never with the password.
TEST_F(FirebirdTest, FailedOpenNamesItsCauseWithFirebirdsMessage)
{
    using Cause = db::ConnectFailure::Cause;
    // The same junk file serves as an unloadable library and as a file that is not a database.
    QTemporaryFile junk(TestDatabase::folder() + QStringLiteral("/junk-XXXXXX.so"));
    ASSERT_TRUE(junk.open());
    junk.write("neither a library nor a database\n");
    junk.flush();
    const QString missing = m_database.path() + QStringLiteral(".missing");
    // A local port with nothing listening, so a server connection to it is refused.
    const quint16 closedPort = testsupport::closedLocalPort();
    const QString secret = QStringLiteral("Wrong-Secret-7");

    struct Case
    {
        const char* name;
        QString library;
        TestDatabase::Mode mode;
        quint16 port;
        QString database;
        QString password;
        int code;
        Cause cause;
        QString causeText;
        QString firebirdSays;   // a part of the detail
    };
    const QString library = TestDatabase::clientLibrary();
    const QString password = TestDatabase::sysdbaPassword();
    const auto Embedded = TestDatabase::Mode::Embedded;
    const auto Server = TestDatabase::Mode::Server;
    // Each case pairs one open failure with its return code, cause, cause text and a fragment of
    // Firebird's message.
    const Case cases[] = {
        {"no library", QString(), Embedded, 3050, m_database.path(), password, db::Firebird::LibraryNotDefined,
         Cause::LibraryNotDefined, QStringLiteral("Není nastavena klientská knihovna Firebird."),
         QStringLiteral("Library not defined")},
        {"library missing", QStringLiteral("/nonexistent/libfbclient.so.2"), Embedded, 3050, m_database.path(),
         password, db::Firebird::LibraryNotFound, Cause::LibraryNotFound,
         QStringLiteral("Klientská knihovna Firebird /nonexistent/libfbclient.so.2 nebyla nalezena."),
         QStringLiteral("Library not found")},
        {"library not loadable", junk.fileName(), Embedded, 3050, m_database.path(), password,
         db::Firebird::NotOpened, Cause::LibraryNotLoadable,
         QStringLiteral("Klientskou knihovnu Firebird %1 nelze načíst.").arg(junk.fileName()), junk.fileName()},
        {"file missing, embedded", library, Embedded, 3050, missing, password, db::Firebird::NotOpened,
         Cause::DatabaseNotFound, QStringLiteral("Databázový soubor %1 nebyl nalezen.").arg(missing),
         QStringLiteral("No such file or directory")},
        {"file missing, server", library, Server, 3050, missing, password, db::Firebird::NotOpened,
         Cause::DatabaseNotFound, QStringLiteral("Databázový soubor %1 nebyl nalezen.").arg(missing),
         QStringLiteral("No such file or directory")},
        {"not a database", library, Embedded, 3050, junk.fileName(), password, db::Firebird::NotOpened,
         Cause::DatabaseUnreadable, QStringLiteral("Databázový soubor %1 nelze otevřít.").arg(junk.fileName()),
         QStringLiteral("I/O error")},
        {"wrong password", library, Server, 3050, m_database.path(), secret, db::Firebird::NotOpened,
         Cause::WrongLogin, QStringLiteral("Databáze odmítla uživatele SYSDBA: chybné jméno nebo heslo."),
         QStringLiteral("Your user name and password are not defined")},
        {"server unreachable", library, Server, closedPort, m_database.path(), password, db::Firebird::NotOpened,
         Cause::ServerUnreachable, QStringLiteral("Databázový server 127.0.0.1:%1 není dostupný.").arg(closedPort),
         QStringLiteral("Unable to complete network request to host \"127.0.0.1\"")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh object per case, so no earlier failure or connection carries over.
        db::Firebird firebird;
        firebird.setClientLibrary(c.library);
        db::SlotSettings& s = firebird.settings();
        s.password = c.password;
        s.port = c.port;
        s.embedded = c.mode == Embedded;
        EXPECT_EQ(firebird.openDatabase(QStringLiteral("127.0.0.1"), c.database), c.code);

        const db::ConnectFailure& failure = firebird.connectFailure();
        EXPECT_EQ(failure.cause, c.cause);
        EXPECT_EQ(failure.causeText(), c.causeText);
        // The detail keeps Firebird's wording but on a single line.
        EXPECT_TRUE(failure.detail.contains(c.firebirdSays)) << failure.detail.toStdString();
        EXPECT_FALSE(failure.detail.contains(QLatin1Char('\n')));
        // Asking for a query on the failed object must throw. The message joins "Database not
        // connected: ", the cause text and the detail in parentheses.
        try {
            db::Query& query = firebird.sqlQuery();
            query.setSql(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
            query.open();
            ADD_FAILURE() << "a statement ran without a connection";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Database not connected: ") + failure.causeText()
                                       + QStringLiteral(" (") + failure.detail + QLatin1Char(')'));
            EXPECT_FALSE(e.message().contains(secret));
        }
    }

    // Closed on purpose: no failure to report, only that it is closed.
    open();
    // A successful open resets the cause to None.
    EXPECT_EQ(m_firebird.connectFailure().cause, Cause::None);
    m_firebird.closeDatabase();
    try {
        m_firebird.sqlQuery().open();
        ADD_FAILURE() << "a statement ran without a connection";
    } catch (const db::Error& e) {
        // After a deliberate close there is no detail, so no parentheses follow the cause text.
        EXPECT_EQ(e.message(), QStringLiteral("Database not connected: Databáze není připojena."));
    }
}

// A re-connection that fails is counted, leaves error 1 and keeps its cause.
TEST_F(FirebirdTest, FailedReconnectionKeepsItsCause)
{
    int connects = 0;
    m_firebird.setAfterConnect([&] { ++connects; });
    open(TestDatabase::Mode::Server);
    // Only the next reconnection uses the changed port; the open attachment is unaffected.
    m_firebird.settings().port = testsupport::closedLocalPort();
    db::Connection admin;
    admin.connect(m_database.params(TestDatabase::Mode::Server));
    // Deletes every attachment except admin's own, including m_firebird's, so the next check finds
    // the connection lost.
    admin.executeImmediate(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION"));

    // false here reports a lost connection. The reconnection to the closed port also failed, so
    // the database stays closed and after-connect is not called.
    EXPECT_FALSE(m_firebird.checkDBConn());
    EXPECT_EQ(m_firebird.getReConnections(), 1);
    EXPECT_EQ(m_firebird.lastError(), db::Firebird::NotOpened);
    EXPECT_EQ(m_firebird.connectFailure().cause, db::ConnectFailure::Cause::ServerUnreachable);
    EXPECT_FALSE(m_firebird.isDatabaseOpen());
    EXPECT_EQ(connects, 1);

    // With the port restored, checkDBConn still returns false because the connection was down.
    // This time it reconnects, clears the error and cause, and fires after-connect a second time.
    m_firebird.settings().port = 3050;
    EXPECT_FALSE(m_firebird.checkDBConn());
    EXPECT_EQ(m_firebird.getReConnections(), 2);
    EXPECT_EQ(m_firebird.lastError(), db::Firebird::NoErrors);
    EXPECT_EQ(m_firebird.connectFailure().cause, db::ConnectFailure::Cause::None);
    EXPECT_EQ(connects, 2);
}

TEST_F(FirebirdTest, LostConnectionOverTcpIsReopenedOnceAndCounted)
{
    int connects = 0;
    m_firebird.setAfterConnect([&] { ++connects; });
    open(TestDatabase::Mode::Server);
    EXPECT_EQ(m_firebird.reserveID(QStringLiteral("Vehicle")), 1);   // prepares its statements

    db::Query& query = m_firebird.sqlQuery();
    query.close();
    query.clear();
    query.add(QStringLiteral("SELECT CURRENT_CONNECTION AS me FROM RDB$DATABASE"));
    // Prepared now so the statement predates the loss and is reused after it.
    query.prepare();
    query.open();
    const qint64 me = query.field(QStringLiteral("me")).asInt64();
    query.close();

    db::Connection admin;
    admin.connect(m_database.params(TestDatabase::Mode::Server));
    db::Query kill(admin);
    kill.setSql(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :id"));
    kill.setParam(QStringLiteral("id"), me);
    // Exactly one attachment deleted: the one this object uses.
    EXPECT_EQ(kill.execute(), 1);

    // Nothing has gone to the server since the deletion, so the object still believes it is open.
    EXPECT_TRUE(m_firebird.isDatabaseOpen());   // no round trip: it cannot know yet
    try {
        query.open();
        ADD_FAILURE() << "a statement ran on a deleted attachment";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.isConnectionLost()) << e.message().toStdString();
    }
    // The first check notices the loss, reconnects and returns false. The second finds the
    // connection alive and returns true, leaving the count at 1.
    EXPECT_FALSE(m_firebird.checkDBConn());
    EXPECT_EQ(m_firebird.getReConnections(), 1);
    EXPECT_EQ(m_firebird.lastError(), db::Firebird::NoErrors);
    EXPECT_EQ(connects, 2);
    EXPECT_TRUE(m_firebird.checkDBConn());
    EXPECT_EQ(m_firebird.getReConnections(), 1);

    // Statements prepared before the loss work on the new attachment.
    query.open();
    // A different attachment id proves the statement now runs on the new attachment.
    EXPECT_NE(query.field(QStringLiteral("me")).asInt64(), me);
    query.close();
    // The placeholder for id 1 survived the loss, so the next reservation takes 2.
    EXPECT_EQ(m_firebird.reserveID(QStringLiteral("Vehicle")), 2);
}

TEST_F(FirebirdTest, TransactionLostWithTheConnectionStoresNothing)
{
    open(TestDatabase::Mode::Server);
    db::Query& query = m_firebird.sqlQuery();
    query.setSql(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));
    query.open();
    const qint64 me = query.field(0).asInt64();
    query.close();
    {
        // The reservation's placeholder row is written inside this uncommitted transaction.
        db::Transaction transaction(m_firebird.connection());
        EXPECT_EQ(m_firebird.reserveID(QStringLiteral("Vehicle")), 1);

        db::Connection admin;
        admin.connect(m_database.params(TestDatabase::Mode::Server));
        admin.executeImmediate(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = %1").arg(me));

        // The re-connection succeeds, but the rest of the operation must not
        // run in autocommit on the new attachment.
        EXPECT_THROW(m_firebird.reserveID(QStringLiteral("Vehicle")), db::Error);
        // Only one reconnection happened even though the later calls also fail.
        EXPECT_EQ(m_firebird.getReConnections(), 1);
        EXPECT_THROW(query.open(), db::Error);
        // The transaction belonged to the lost attachment, so commit cannot succeed.
        EXPECT_THROW(transaction.commit(), db::Error);
    }
    // Leaving the scope leaves the connection with no transaction open.
    EXPECT_FALSE(m_firebird.connection().inTransaction());
    // The placeholder for 1 was never committed, so the table is empty and 1 is handed out again.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Vehicle")), 0);
    EXPECT_EQ(m_firebird.reserveID(QStringLiteral("Vehicle")), 1);
}

TEST_F(FirebirdTest, SimultaneousReservationFailsOnTheKeyAndCanBeRepeated)
{
    open(TestDatabase::Mode::Server);
    db::Firebird second;
    // A second client on the same database through the server.
    m_database.open(second, TestDatabase::Mode::Server);

    // The first client's row is not committed yet when the second computes
    // the same candidate: exactly the moment two stations reserve together.
    db::Transaction first(m_firebird.connection());
    EXPECT_EQ(m_firebird.reserveID(QStringLiteral("Vehicle")), 1);
    try {
        // The second client cannot see the uncommitted row, computes id 1 too, and its insert
        // collides on the primary key.
        second.reserveID(QStringLiteral("Vehicle"));
        ADD_FAILURE() << "two clients reserved the same id";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.gdsCode(), 335544665) << e.message().toStdString();   // primary key violation
    }
    // Once the first row is committed, a repeated attempt sees 1 and takes 2; both placeholders
    // then exist.
    first.commit();
    EXPECT_EQ(second.reserveID(QStringLiteral("Vehicle")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Vehicle")), 2);
}

} // namespace
