/*
 * Wraps one Firebird attachment, an optional explicit transaction and the open queries behind
 * Connection's pimpl. Impl holds the client library, two status objects (one throws FbException,
 * one is inspected quietly during cleanup), the parameters, the text encoding and the last
 * failure. Operations check the attachment first, turn FbException into Error with the library's
 * formatter, and record why an attach failed. releaseAll frees query handles before it rolls back
 * and detaches, and it marks a live transaction as lost so a later commit reports the loss.
 */
#include "db/Connection.h"

#include "db/ConnectionImpl.h"
#include "db/QueryImpl.h"

#include "common/TextEncoding.h"

#include <QFile>

namespace db {

namespace {

// Read committed, reading the newest committed version, and failing at once
// on a row locked by another client instead of waiting for it.
const unsigned char kWriteTpb[]
    = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_nowait};
const unsigned char kReadTpb[]
    = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_nowait};

const QString kNotConnected = QStringLiteral("Database not connected");
const QString kTransactionLost
    = QStringLiteral("The transaction was lost with the connection to the database; nothing of it was stored");

} // namespace

// --- Connection::Impl -------------------------------------------------------

Connection::Impl::~Impl()
{
    // Handles are released before the status objects go, because the rollback and detach in
    // releaseAll still use the quiet status.
    releaseAll();
    disposeStatus();
}

void Connection::Impl::disposeStatus() noexcept
{
    // The wrappers are dropped before the objects they wrap are disposed.
    m_status.reset();
    m_quiet.reset();
    if (m_statusObject)
        m_statusObject->dispose();
    if (m_quietObject)
        m_quietObject->dispose();
    m_statusObject = nullptr;
    m_quietObject = nullptr;
}

void Connection::Impl::requireAttached(const QString& sql) const
{
    // The lost transaction is checked before the attachment, so work begun before a reconnect
    // still fails with this message after connecting again.
    if (transactionLost)
        throw Error(kTransactionLost, 0, 0, {}, sql);
    // The message carries the reason of the last failed attach, or the None text when nothing
    // failed.
    if (!attachment)
        throw Error(kNotConnected + QStringLiteral(": ") + failure.text(), 0, 0, {}, sql);
}

Firebird::ThrowStatusWrapper& Connection::Impl::status()
{
    return *m_status;
}

Firebird::CheckStatusWrapper& Connection::Impl::quiet()
{
    return *m_quiet;
}

Error Connection::Impl::error(const Firebird::FbException& e, const QString& sql) const
{
    return library->makeError(e.getStatus(), sql, encoding);
}

void Connection::Impl::traceTransaction(TracedStep::Kind kind)
{
    if (trace) {
        TracedStep step;
        step.kind = kind;
        trace->add(std::move(step));
    }
}

Firebird::ITransaction* Connection::Impl::startTransaction(bool readOnly)
{
    if (readOnly)
        return attachment->startTransaction(&status(), sizeof kReadTpb, kReadTpb);
    return attachment->startTransaction(&status(), sizeof kWriteTpb, kWriteTpb);
}

// tra is cleared only after a successful commit. When commit throws, the caller still holds the
// handle and must roll it back.
void Connection::Impl::commit(Firebird::ITransaction*& tra)
{
    if (!tra)
        return;
    tra->commit(&status());
    tra = nullptr;
}

void Connection::Impl::rollback(Firebird::ITransaction*& tra) noexcept
{
    if (!tra)
        return;
    // Rollback uses the quiet status so it never throws, which lets the destructor and the error
    // paths call it.
    tra->rollback(&quiet());
    // A failed rollback (the attachment is gone) leaves the object to release.
    if (quiet().getState() & Firebird::IStatus::STATE_ERRORS)
        tra->release();
    tra = nullptr;
}

QByteArray Connection::Impl::encode(const QString& text) const
{
    return common::encodeText(text, encoding);
}

QString Connection::Impl::decode(const QByteArray& bytes) const
{
    return common::decodeText(bytes, encoding);
}

// The new library is loaded before the old status objects are disposed, so a failed load leaves
// the current library and statuses usable.
void Connection::Impl::useLibrary(const QString& path)
{
    if (library && library->path() == path)
        return;
    auto loaded = ClientLibrary::load(path);
    disposeStatus();
    library = std::move(loaded);
    m_statusObject = library->master()->getStatus();
    m_quietObject = library->master()->getStatus();
    m_status = std::make_unique<Firebird::ThrowStatusWrapper>(m_statusObject);
    m_quiet = std::make_unique<Firebird::CheckStatusWrapper>(m_quietObject);
}

QByteArray Connection::Impl::connectionString() const
{
    const QByteArray path = QFile::encodeName(params.database);
    if (params.embedded)
        return path;
    // Embedded mode opens the file path alone. Otherwise host db, port 3050 and /data/x.fdb give
    // "db/3050:/data/x.fdb".
    return QFile::encodeName(params.host) + '/' + QByteArray::number(params.port) + ':' + path;
}

void Connection::Impl::attach(const ConnectionParams& newParams, bool create)
{
    // Any previous attachment and its queries are released first, so a failed attach leaves the
    // connection closed.
    releaseAll();
    try {
        useLibrary(newParams.clientLibrary);
    } catch (const Error& e) {
        failure = ConnectFailure::library(newParams.clientLibrary, e.message());
        throw;
    }
    params = newParams;
    encoding = common::encodingForCharset(params.charset);

    const QString what = create ? QStringLiteral("CREATE DATABASE") : QStringLiteral("CONNECT");
    Firebird::IXpbBuilder* dpb = nullptr;
    try {
        // Every step uses the throwing status, so the first failure jumps to the catch, which
        // disposes the builder and records the classified failure.
        dpb = library->util()->getXpbBuilder(&status(), Firebird::IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&status(), isc_dpb_user_name, params.user.toUtf8().constData());
        dpb->insertString(&status(), isc_dpb_password, params.password.toUtf8().constData());
        dpb->insertString(&status(), isc_dpb_lc_ctype, params.charset.toLatin1().constData());
        // Dialect 3 matches SQL_DIALECT_V6, which is used when statements are prepared.
        dpb->insertInt(&status(), isc_dpb_sql_dialect, 3);
        if (params.connectTimeoutSeconds > 0)
            dpb->insertInt(&status(), isc_dpb_connect_timeout, params.connectTimeoutSeconds);
        if (create) {
            dpb->insertInt(&status(), isc_dpb_page_size, params.pageSize);
            dpb->insertString(&status(), isc_dpb_set_db_charset, params.charset.toLatin1().constData());
        }
        const QByteArray target = connectionString();
        const unsigned length = dpb->getBufferLength(&status());
        const unsigned char* buffer = dpb->getBuffer(&status());
        attachment = create
            ? library->provider()->createDatabase(&status(), target.constData(), length, buffer)
            : library->provider()->attachDatabase(&status(), target.constData(), length, buffer);
        dpb->dispose();
    } catch (const Firebird::FbException& e) {
        if (dpb)
            dpb->dispose();
        attachment = nullptr;
        Error failed = error(e, what);
        failure = ConnectFailure::fromError(failed, params);
        throw failed;
    }
    failure = {};
}

void Connection::Impl::releaseAll() noexcept
{
    // Queries lose their handles first, since those handles belong to the attachment about to go.
    for (Query::Impl* query : queries)
        query->releaseHandles();
    // An explicit transaction still open here is flagged as lost, so the caller's later commit
    // fails instead of reporting success.
    if (transaction)
        transactionLost = true;
    rollback(transaction);
    if (attachment) {
        attachment->detach(&quiet());
        // A failed detach leaves the object alive, so it is released instead.
        if (quiet().getState() & Firebird::IStatus::STATE_ERRORS)
            attachment->release();
        attachment = nullptr;
    }
}

// --- Connection --------------------------------------------------------------

Connection::Connection()
    : m_impl(std::make_unique<Impl>())
{
}

Connection::~Connection() = default;

void Connection::connect(const ConnectionParams& params)
{
    m_impl->attach(params, false);
}

void Connection::createDatabase(const ConnectionParams& params)
{
    m_impl->attach(params, true);
}

void Connection::disconnect() noexcept
{
    m_impl->releaseAll();
    // A deliberate disconnect is not a failure, so the reason resets to None.
    m_impl->failure = {};
}

void Connection::dropDatabase()
{
    const QString what = QStringLiteral("DROP DATABASE");
    m_impl->requireAttached(what);
    for (Query::Impl* query : m_impl->queries)
        query->releaseHandles();
    m_impl->rollback(m_impl->transaction);
    try {
        m_impl->attachment->dropDatabase(&m_impl->status());
        // On success the attachment goes away with the database, so the pointer is cleared without
        // detaching.
        m_impl->attachment = nullptr;
    } catch (const Firebird::FbException& e) {
        throw m_impl->error(e, what);
    }
}

bool Connection::isConnected() const
{
    return m_impl->attachment != nullptr;
}

const ConnectFailure& Connection::failure() const
{
    return m_impl->failure;
}

void Connection::setFailure(const ConnectFailure& failure)
{
    m_impl->failure = failure;
}

bool Connection::ping()
{
    if (!m_impl->attachment)
        return false;
    // Ping reports failure through the quiet status, so it returns false instead of throwing when
    // the server is gone.
    m_impl->attachment->ping(&m_impl->quiet());
    return !(m_impl->quiet().getState() & Firebird::IStatus::STATE_ERRORS);
}

const ConnectionParams& Connection::params() const
{
    return m_impl->params;
}

QString Connection::textEncoding() const
{
    return m_impl->encoding;
}

int Connection::executeImmediate(const QString& sql)
{
    m_impl->requireAttached(sql);
    Firebird::ITransaction* own = nullptr;
    Firebird::IStatement* statement = nullptr;
    try {
        // The statement runs inside the explicit transaction when one is open, else in its own
        // write transaction, which is committed right after.
        Firebird::ITransaction* tra = m_impl->transaction;
        if (!tra)
            tra = own = m_impl->startTransaction(false);
        const QByteArray text = m_impl->encode(sql);
        statement = m_impl->attachment->prepare(&m_impl->status(), tra, unsigned(text.size()),
                                                text.constData(), SQL_DIALECT_V6, 0);
        statement->execute(&m_impl->status(), tra, nullptr, nullptr, nullptr, nullptr);
        const auto affected = statement->getAffectedRecords(&m_impl->status());
        statement->free(&m_impl->status());
        statement = nullptr;
        m_impl->commit(own);
        if (m_impl->trace) {
            TracedStep step;
            step.kind = TracedStep::Kind::Immediate;
            step.prepared = true;
            step.sql = sql;
            step.affected = int(affected);
            m_impl->trace->add(std::move(step));
        }
        return int(affected);
    } catch (const Firebird::FbException& e) {
        Error failure = m_impl->error(e, sql);
        // The Error is built first, then the statement and the own transaction are released; an
        // explicit transaction is left to the caller.
        if (statement)
            statement->release();
        m_impl->rollback(own);
        throw failure;
    }
}

bool Connection::inTransaction() const
{
    // A lost transaction still counts as open until commit or rollback acknowledges it.
    return m_impl->transaction != nullptr || m_impl->transactionLost;
}

void Connection::begin()
{
    const QString what = QStringLiteral("SET TRANSACTION");
    m_impl->requireAttached(what);
    if (m_impl->transaction)
        throw Error(QStringLiteral("A transaction is already open on this connection"), 0, 0, {}, what);
    try {
        m_impl->transaction = m_impl->startTransaction(false);
    } catch (const Firebird::FbException& e) {
        throw m_impl->error(e, what);
    }
    m_impl->traceTransaction(TracedStep::Kind::Begin);
}

void Connection::setTrace(StatementTrace* trace)
{
    m_impl->trace = trace;
}

void Connection::commit()
{
    const QString what = QStringLiteral("COMMIT");
    // The loss is reported only once: clearing the flag lets the next begin pass requireAttached.
    if (m_impl->transactionLost) {
        m_impl->transactionLost = false;
        throw Error(kTransactionLost, 0, 0, {}, what);
    }
    if (!m_impl->transaction)
        throw Error(QStringLiteral("No transaction is open on this connection"), 0, 0, {}, what);
    // Cursors read inside the scope end with it.
    for (Query::Impl* query : m_impl->queries) {
        // Only cursors read in this transaction are closed; other cursors stay open.
        if (query->cursorTransaction == m_impl->transaction)
            query->closeCursor();
    }
    try {
        m_impl->commit(m_impl->transaction);
    } catch (const Firebird::FbException& e) {
        Error failure = m_impl->error(e, what);
        // A failed commit leaves the handle set, so it is rolled back before the Error is thrown.
        m_impl->rollback(m_impl->transaction);
        throw failure;
    }
    m_impl->traceTransaction(TracedStep::Kind::Commit);
}

void Connection::rollback() noexcept
{
    // Rollback also acknowledges a lost transaction, which makes it the way out of that state
    // without an error.
    m_impl->transactionLost = false;
    if (!m_impl->transaction)
        return;
    for (Query::Impl* query : m_impl->queries) {
        if (query->cursorTransaction == m_impl->transaction)
            query->closeCursor();
    }
    m_impl->rollback(m_impl->transaction);
    m_impl->traceTransaction(TracedStep::Kind::Rollback);
}

} // namespace db
