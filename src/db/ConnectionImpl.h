#pragma once

#include "db/ClientLibrary.h"
#include "db/ConnectFailure.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "db/StatementTrace.h"

#include <QByteArray>
#include <QString>

#include <firebird/Interface.h>

#include <memory>
#include <set>

namespace db {

// The attachment behind a Connection, shared with the statements of the
// connection (Query) inside the database layer.
struct Connection::Impl
{
    ~Impl();

    ConnectionParams params;
    std::shared_ptr<ClientLibrary> library;
    QString encoding = QStringLiteral("windows-1250");
    Firebird::IAttachment* attachment = nullptr;
    Firebird::ITransaction* transaction = nullptr;   // the explicit scope, when open
    // The explicit scope ended with the attachment (the server rolled it back).
    // Until the scope is closed every statement fails, so that nothing of the
    // operation is stored piecemeal in autocommit on the new attachment.
    bool transactionLost = false;
    std::set<Query::Impl*> queries;                  // statements to release before detaching
    ConnectFailure failure;                          // why the last attach failed; cleared by success or a close
    StatementTrace* trace = nullptr;                 // see Connection::setTrace

    // Records a transaction step when a trace is set.
    void traceTransaction(TracedStep::Kind kind);

    // Throws Error when the connection is not attached or its explicit scope
    // was lost; `sql` names the statement.
    void requireAttached(const QString& sql) const;

    // The status objects of the loaded library: `status()` throws FbException on
    // errors, `quiet()` only records them (clean-up paths that must not throw).
    Firebird::ThrowStatusWrapper& status();
    Firebird::CheckStatusWrapper& quiet();
    Error error(const Firebird::FbException& e, const QString& sql) const;

    // Autocommit transactions: read-write for statements, read-only for cursors.
    Firebird::ITransaction* startTransaction(bool readOnly);
    void commit(Firebird::ITransaction*& transaction);            // throws FbException
    void rollback(Firebird::ITransaction*& transaction) noexcept;

    QByteArray encode(const QString& text) const;
    QString decode(const QByteArray& bytes) const;

    void useLibrary(const QString& path);
    void attach(const ConnectionParams& newParams, bool create);
    void releaseAll() noexcept;
    void disposeStatus() noexcept;
    QByteArray connectionString() const;

private:
    Firebird::IStatus* m_statusObject = nullptr;
    Firebird::IStatus* m_quietObject = nullptr;
    std::unique_ptr<Firebird::ThrowStatusWrapper> m_status;
    std::unique_ptr<Firebird::CheckStatusWrapper> m_quiet;
};

} // namespace db
