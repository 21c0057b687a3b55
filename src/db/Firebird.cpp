/*
 * Runs six connection slots, each owning a Connection, two shared queries and a cache of prepared
 * statements keyed by their SQL text. openDatabase checks the client library file, stores host and
 * path, closes, then connects, and records lastError. The after-connect handler runs only for slot
 * 0. checkDBConn pings and, on failure, re-connects between waits. The slot 0 services go through
 * Slot::statement; they splice only validated identifiers into SQL and pass every value as a
 * parameter.
 */
#include "db/Firebird.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <chrono>
#include <map>
#include <thread>

namespace db {

namespace {

// Table and column names are spliced into statements, so only plain
// identifiers are accepted: outside text can never change a statement.
void requireIdentifier(const QString& name)
{
    // Only unquoted names qualify, starting with a letter and followed by letters, digits, _ or $.
    // "Order_2" passes; "a b", "x;--" and quoted names throw.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    if (!plain.match(name).hasMatch())
        throw Error(QStringLiteral("Not a plain SQL identifier: \"%1\"").arg(name));
}

// An ORDER BY list: identifiers, each optionally followed by ASC or DESC.
void requireOrderList(const QString& order)
{
    // Accepts a list such as "name, id desc", matched case-insensitively. Expressions such as
    // "LOWER(name)" throw.
    static const QRegularExpression list(QStringLiteral(
        "^\\s*[A-Za-z][A-Za-z0-9_$]*(\\s+(ASC|DESC))?(\\s*,\\s*[A-Za-z][A-Za-z0-9_$]*(\\s+(ASC|DESC))?)*\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    if (!list.match(order).hasMatch())
        throw Error(QStringLiteral("Not a plain SQL column list: \"%1\"").arg(order));
}

} // namespace

// connection is declared before both queries, so it is built before them and destroyed after every
// Query of the slot, cached statements included.
struct Firebird::Slot
{
    SlotSettings settings;
    Connection connection;
    Query sqlQuery{connection};
    Query tempQuery{connection};
    // The module's own statements, prepared once and kept by their SQL text.
    std::map<QString, std::unique_ptr<Query>> statements;

    Query& statement(const QString& sql)
    {
        // operator[] inserts an empty pointer on first use, so each distinct SQL text is prepared
        // once. The map grows by one entry for every new text, for example each table, column and
        // order combination of getFieldIndex.
        auto& query = statements[sql];
        if (!query) {
            query = std::make_unique<Query>(connection);
            query->setSql(sql);
        }
        // Closed before being handed out, so each caller starts from a closed statement whatever a
        // previous use left open.
        query->close();
        return *query;
    }
};

Firebird::Firebird()
{
    for (auto& slot : m_slots)
        slot = std::make_unique<Slot>();
}

Firebird::~Firebird() = default;

SlotSettings& Firebird::settings(int slot)
{
    if (slot < 0 || slot >= kSlotCount)
        throw Error(QStringLiteral("No connection slot %1").arg(slot));
    return m_slots[std::size_t(slot)]->settings;
}

void Firebird::setClientLibrary(const QString& path)
{
    for (auto& slot : m_slots)
        slot->settings.clientLibrary = path;
}

QString Firebird::errorText(int code)
{
    switch (code) {
    case NoErrors: return QStringLiteral("No Errors");
    case NotOpened: return QStringLiteral("Database not opened");
    case LibraryNotDefined: return QStringLiteral("Open Database: Library not defined");
    case LibraryNotFound: return QStringLiteral("Open Database: Library not found");
    default: return {};
    }
}

namespace {

ConnectionParams paramsOf(const SlotSettings& s)
{
    ConnectionParams params;
    params.clientLibrary = s.clientLibrary;
    params.host = s.hostName;
    params.port = s.port;
    params.database = s.databasePath;
    params.user = s.userName;
    params.password = s.password;
    params.charset = s.codePage;
    params.embedded = s.embedded;
    params.pageSize = s.pageSize;
    return params;
}

} // namespace

int Firebird::openDatabase(const QString& host, const QString& databasePath, int slot)
{
    SlotSettings& s = settings(slot);
    // An empty path gives LibraryNotDefined and a path that is not an existing file gives
    // LibraryNotFound. In both cases the stored host and path stay unchanged.
    if (s.clientLibrary.isEmpty() || !QFileInfo(s.clientLibrary).isFile()) {
        s.lastError = s.clientLibrary.isEmpty() ? LibraryNotDefined : LibraryNotFound;
        // An open connection stays as it is and keeps working.
        Connection& c = connection(slot);
        // The failure is recorded only when there is no live attachment, so failure() keeps
        // describing an open connection truthfully.
        if (!c.isConnected())
            c.setFailure(ConnectFailure::library(s.clientLibrary, errorText(s.lastError)));
        return s.lastError;
    }

    s.hostName = host;
    s.databasePath = databasePath;
    s.reconnections = 0;
    // closeDatabase is a no-op when nothing is open. Otherwise, for slot 0, it fires the
    // after-disconnect handler before the new attach.
    closeDatabase(slot);
    try {
        connection(slot).connect(paramsOf(s));
    } catch (const Error&) {
        // The Error is swallowed; its details stay readable through connectFailure(), and the
        // caller only sees NotOpened.
        return s.lastError = NotOpened;
    }
    s.lastError = NoErrors;
    if (slot == 0 && m_afterConnect)
        m_afterConnect();
    return s.lastError;
}

void Firebird::closeDatabase(int slot)
{
    Connection& c = connection(slot);
    if (!c.isConnected())
        return;
    c.disconnect();
    if (slot == 0 && m_afterDisconnect)
        m_afterDisconnect();
}

bool Firebird::isDatabaseOpen(int slot) const
{
    if (slot < 0 || slot >= kSlotCount)
        return false;
    // Out-of-range slots give false here, whereas settings() and connection() throw.
    return m_slots[std::size_t(slot)]->connection.isConnected();
}

bool Firebird::isConnected(int slot)
{
    return connection(slot).ping();
}

void Firebird::reConnect(int slot)
{
    SlotSettings& s = settings(slot);
    // The counter rises before the attempt, so failed attempts are counted too.
    ++s.reconnections;
    const auto wait = std::chrono::milliseconds(m_reconnectWaitMs);
    closeDatabase(slot);
    // The first wait comes before connecting and a second one after a success, each
    // m_reconnectWaitMs long (500 by default). A failed connect returns after the first wait, with
    // lastError set to NotOpened and no handler called.
    std::this_thread::sleep_for(wait);
    try {
        connection(slot).connect(paramsOf(s));
    } catch (const Error&) {
        s.lastError = NotOpened;
        return;
    }
    std::this_thread::sleep_for(wait);
    s.lastError = NoErrors;
    if (slot == 0 && m_afterConnect)
        m_afterConnect();
}

bool Firebird::checkDBConn(int slot)
{
    if (isConnected(slot))
        return true;
    reConnect(slot);
    // false means only that the connection was not live at the check. Whether the re-connection
    // worked shows in isDatabaseOpen or lastError.
    return false;
}

int Firebird::getReConnections(int slot) const
{
    if (slot < 0 || slot >= kSlotCount)
        return 0;
    return m_slots[std::size_t(slot)]->settings.reconnections;
}

int Firebird::lastError(int slot) const
{
    if (slot < 0 || slot >= kSlotCount)
        return 0;
    return m_slots[std::size_t(slot)]->settings.lastError;
}

const ConnectFailure& Firebird::connectFailure(int slot) const
{
    // A static empty failure lets out-of-range slots still get a valid reference.
    static const ConnectFailure none;
    if (slot < 0 || slot >= kSlotCount)
        return none;
    return m_slots[std::size_t(slot)]->connection.failure();
}

void Firebird::setAfterConnect(std::function<void()> handler)
{
    m_afterConnect = std::move(handler);
}

void Firebird::setAfterDisconnect(std::function<void()> handler)
{
    m_afterDisconnect = std::move(handler);
}

void Firebird::setReConn(std::function<void()> handler)
{
    m_reConn = std::move(handler);
}

void Firebird::reConn()
{
    // A set handler replaces the default check entirely.
    if (m_reConn)
        m_reConn();
    else
        checkDBConn(0);
}

int Firebird::reserveID(const QString& table, int minimum)
{
    requireIdentifier(table);
    checkDBConn(0);
    // checkDBConn may have re-connected. -1 means slot 0 is still closed.
    if (!isDatabaseOpen(0))
        return -1;
    Slot& slot = *m_slots[0];

    Query& max = slot.statement(QStringLiteral("SELECT MAX(id) AS idx FROM ") + table);
    max.open();
    const Field largest = max.field(QStringLiteral("idx"));
    // If MAX(id) is 41 the candidate is 42; an empty table gives NULL and so 1. With minimum 100,
    // a candidate of 42 becomes 100.
    qint64 candidate = largest.isNull() ? 1 : largest.asInt64() + 1;
    max.close();
    if (minimum > 0 && candidate < minimum)
        candidate = minimum;

    Query& insert = slot.statement(QStringLiteral("INSERT INTO ") + table + QStringLiteral("(id) VALUES (:id)"));
    insert.setParam(QStringLiteral("id"), candidate);
    // Inserting a row with just the id claims the number. In autocommit it is stored at once;
    // inside an open Transaction it is stored with that scope.
    insert.execute();
    return int(candidate);
}

int Firebird::getFieldIndex(const QString& table, const QString& column, const QString& order,
                            const QString& value)
{
    requireIdentifier(table);
    requireIdentifier(column);
    QString sql = QStringLiteral("SELECT * FROM ") + table + QStringLiteral("\nWHERE ") + column
        + QStringLiteral("=:value");
    if (!order.isEmpty()) {
        requireOrderList(order);
        sql += QStringLiteral("\nORDER BY ") + order;
    }
    Query& query = m_slots[0]->statement(sql);
    query.setParam(QStringLiteral("value"), value);
    query.open();
    // Only the first row counts, after ORDER BY when given. No match gives 0, and the table must
    // have an id column.
    const int id = query.eof() ? 0 : query.field(QStringLiteral("id")).asInt();
    query.close();
    return id;
}

bool Firebird::indexExists(const QString& name)
{
    SlotSettings& s = settings(0);
    // Unlike the other services, this one records NotOpened in lastError.
    if (!isDatabaseOpen(0)) {
        s.lastError = NotOpened;
        return false;
    }
    Query& query = m_slots[0]->statement(
        QStringLiteral("SELECT RDB$INDEX_NAME FROM RDB$INDICES\nWHERE RDB$INDEX_NAME = :index"));
    // Upper-cased because unquoted names are stored upper case in the catalogue.
    query.setParam(QStringLiteral("index"), name.toUpper());
    query.open();
    const bool exists = !query.eof();
    query.close();
    s.lastError = NoErrors;
    return exists;
}

QString Firebird::getUserSetting(const QString& key, const QString& defaultValue)
{
    if (!isDatabaseOpen(0))
        return defaultValue;
    Query& query = m_slots[0]->statement(QStringLiteral("SELECT * FROM UserSetting WHERE promenna=:promenna"));
    query.setParam(QStringLiteral("promenna"), key);
    query.open();
    const QString value = query.eof() ? defaultValue : query.field(QStringLiteral("hodnota")).asString();
    query.close();
    return value;
}

int Firebird::getUserSetting(const QString& key, int defaultValue)
{
    if (!isDatabaseOpen(0))
        return defaultValue;
    Query& query = m_slots[0]->statement(QStringLiteral("SELECT * FROM UserSetting WHERE promenna=:promenna"));
    query.setParam(QStringLiteral("promenna"), key);
    query.open();
    bool ok = false;
    // A missing row or a value that does not parse (for example "abc") leaves ok false, so
    // defaultValue is returned.
    const int value = query.eof() ? 0 : query.field(QStringLiteral("hodnota")).asString().toInt(&ok);
    query.close();
    return ok ? value : defaultValue;
}

void Firebird::setUserSetting(const QString& key, const QString& value)
{
    if (!isDatabaseOpen(0))
        return;
    Slot& slot = *m_slots[0];
    Query& select = slot.statement(QStringLiteral("SELECT * FROM UserSetting WHERE promenna=:promenna"));
    select.setParam(QStringLiteral("promenna"), key);
    select.open();
    // Existence decides between UPDATE and INSERT, so a key is never inserted twice by this
    // method.
    const bool exists = !select.eof();
    select.close();

    Query& write = exists
        ? slot.statement(QStringLiteral("UPDATE UserSetting\nSET hodnota=:hodnota WHERE promenna=:promenna"))
        : slot.statement(QStringLiteral("INSERT INTO UserSetting\n(promenna, hodnota) VALUES (:promenna, :hodnota)"));
    write.setParam(QStringLiteral("promenna"), key);
    write.setParam(QStringLiteral("hodnota"), value);
    write.execute();
}

void Firebird::setUserSetting(const QString& key, int value)
{
    // Stored as decimal text, which the int overload of getUserSetting parses back.
    setUserSetting(key, QString::number(value));
}

Connection& Firebird::connection(int slot)
{
    if (slot < 0 || slot >= kSlotCount)
        throw Error(QStringLiteral("No connection slot %1").arg(slot));
    return m_slots[std::size_t(slot)]->connection;
}

Query& Firebird::sqlQuery()
{
    return m_slots[0]->sqlQuery;
}

Query& Firebird::tempQuery()
{
    return m_slots[0]->tempQuery;
}

void Firebird::releaseStatements()
{
    // Destroys the cached Query objects; later calls to statement() prepare them anew. sqlQuery
    // and tempQuery are not affected.
    m_slots[0]->statements.clear();
}

void Firebird::setReconnectWait(int milliseconds)
{
    // The same value is used for both waits of reConnect.
    m_reconnectWaitMs = milliseconds;
}

} // namespace db
