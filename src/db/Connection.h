#pragma once

#include "db/ConnectFailure.h"
#include "db/Error.h"

#include <QString>

#include <memory>

namespace db {

class ClientLibrary;
class Query;
class StatementTrace;

// Parameters of one attachment.
struct ConnectionParams
{
    QString clientLibrary;           // full path of libfbclient.so
    QString host = QStringLiteral("localhost");
    quint16 port = 3050;
    QString database;                // path of the database file as the server sees it
    QString user = QStringLiteral("SYSDBA");
    QString password;
    QString charset = QStringLiteral("WIN1250");
    bool embedded = false;           // open the file through the embedded engine, no server
    int connectTimeoutSeconds = 5;
    int pageSize = 8192;             // used when a database is created
};

// One attachment to a Firebird database through the client library loaded at
// run time. Every statement runs in its own read-committed transaction that is
// committed at once (autocommit), unless an explicit Transaction scope is open
// on the connection: then every statement of the connection runs in it.
class Connection
{
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Attaches; throws Error (Firebird's message). An open attachment is
    // closed first. A failure is kept as failure().
    void connect(const ConnectionParams& params);
    // Creates a new database file (charset from params) and attaches to it; throws Error.
    void createDatabase(const ConnectionParams& params);
    // Detaches; never throws. Open statements of the connection become unusable.
    void disconnect() noexcept;
    // Detaches and drops the database file; throws Error.
    void dropDatabase();

    bool isConnected() const;
    // Why the connection is not attached: the last failed attach, or Cause::None
    // after a successful one or a close. A statement run without an attachment
    // throws an Error that names it.
    const ConnectFailure& failure() const;
    // For a failure found before the connection was tried (no client library).
    void setFailure(const ConnectFailure& failure);
    // A server round trip; false when not connected or the server does not answer.
    bool ping();

    const ConnectionParams& params() const;
    // The encoding name used for texts of this connection ("windows-1250").
    QString textEncoding() const;

    // Runs one statement without parameters (DDL or DML); returns the rows affected.
    int executeImmediate(const QString& sql);

    // Records every statement and transaction of the connection into trace
    // until it is set to nullptr; the trace must outlive that.
    void setTrace(StatementTrace* trace);

    // Explicit transaction scope (see Transaction). Nested begin() is an error.
    bool inTransaction() const;
    void begin();
    void commit();
    void rollback() noexcept;

    struct Impl;
    Impl* impl() const { return m_impl.get(); }

private:
    std::unique_ptr<Impl> m_impl;
};

// RAII scope of an explicit transaction: everything run on the connection
// between construction and commit() is stored together; leaving the scope
// without commit() rolls it back. When the attachment ends inside the scope
// (a lost connection and a re-connection), the server has rolled the work
// back: until the scope ends every statement on the connection throws Error,
// and so does commit(), so that nothing of the operation is stored piecemeal.
class Transaction
{
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Connection& m_connection;
    bool m_done = false;
};

} // namespace db
