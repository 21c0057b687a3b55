#pragma once

#include "db/StatementTrace.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>

namespace Firebird {
class IAttachment;
class IMaster;
class IMessageMetadata;
class IStatement;
class IStatus;
class ITransaction;
class ThrowStatusWrapper;
} // namespace Firebird

namespace bench {

// The work of a statement trace done again on an attachment of its own,
// straight through the Firebird OO API: the same statements, values,
// transactions, prepares and rows fetched, with nothing of the database
// layer between (no named parameters, no conversion of the rows read).
// Values go as text and the server converts them to the declared types.
class RawReplay
{
public:
    // target: a file for the embedded engine or "host/port:file".
    RawReplay(const QString& clientLibrary, const QByteArray& target, const QByteArray& password);
    ~RawReplay();
    RawReplay(const RawReplay&) = delete;
    RawReplay& operator=(const RawReplay&) = delete;

    // Prepares the statements the trace used without preparing them, as the
    // layer had them prepared before it; not part of a timed run.
    void prepareReused(const db::StatementTrace& trace);
    // Runs the trace's steps. Throws std::runtime_error with the server's
    // message, or when a statement changes other rows than it did in the trace.
    void run(const db::StatementTrace& trace);

private:
    struct Statement;

    Statement& statement(const db::TracedStep& step, Firebird::ITransaction* tra);
    void bind(Statement& s, const db::TracedStep& step);
    Firebird::ITransaction* start(bool readOnly);
    void prepare(Statement& s, const QString& sql, Firebird::ITransaction* tra);
    void rollback(Firebird::ITransaction* scope) noexcept;

    void* m_library = nullptr;
    Firebird::IMaster* m_master = nullptr;
    Firebird::IStatus* m_statusObject = nullptr;
    std::unique_ptr<Firebird::ThrowStatusWrapper> m_status;
    Firebird::IAttachment* m_attachment = nullptr;
    std::map<QString, std::unique_ptr<Statement>> m_statements; // by SQL text
};

} // namespace bench
