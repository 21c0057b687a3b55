/*
 * Replays a recorded statement trace straight through the Firebird client API, loaded at runtime
 * from a given library, so the same database work is repeated without the program's own database
 * layer. The constructor loads the library and attaches. prepareReused can prepare statements
 * ahead of time, and run then walks the trace steps in order. Begin opens a shared transaction and
 * Commit or Rollback ends it; a step outside such a scope runs in its own transaction, which is
 * committed at once. Prepared statements are cached by SQL text, and every parameter is sent as
 * VARCHAR text for the server to convert. Client errors and row-count mismatches come out as
 * std::runtime_error after the open scope is rolled back.
 */
#include "RawReplay.h"

#include "common/Money.h"
#include "common/TextEncoding.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTime>

#include <firebird/Interface.h>

#include <dlfcn.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace bench {

namespace {

using db::TracedStep;

// The transactions of the database layer: read committed, no wait.
constexpr unsigned char kWriteTpb[]
    = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_nowait};
// Same as the write parameters but read only; used for cursors and preparation outside a scope.
constexpr unsigned char kReadTpb[]
    = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_nowait};

// A value as the text the server converts to the parameter's type.
QByteArray asText(const QVariant& value, bool boolean)
{
    // The magnitude is taken in unsigned arithmetic so the most negative units value does not
    // overflow on negation; with a scale of 10000, units -12345 give "-1.2345".
    if (value.metaType() == QMetaType::fromType<common::Money>()) {
        const std::int64_t units = value.value<common::Money>().units();
        const std::uint64_t magnitude = units < 0 ? 0 - std::uint64_t(units) : std::uint64_t(units);
        return QByteArray(units < 0 ? "-" : "") + QByteArray::number(magnitude / common::Money::kScale) + '.'
            + QByteArray::number(magnitude % common::Money::kScale).rightJustified(4, '0');
    }
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        // A BOOLEAN parameter needs a literal the server accepts for that type, while other
        // targets convert "1" and "0" as numbers.
        return boolean ? (value.toBool() ? "TRUE" : "FALSE") : (value.toBool() ? "1" : "0");
    case QMetaType::Double:
    case QMetaType::Float:
        // Seventeen significant digits let a double survive the text round trip unchanged.
        return QByteArray::number(value.toDouble(), 'g', 17);
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate).toLatin1();
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
    case QMetaType::QByteArray:
        return value.toByteArray();
    case QMetaType::QString:
        // Strings use the same encoder as the SQL text itself.
        return common::encodeText(value.toString());
    default:
        return value.toString().toLatin1();
    }
}

// A replay that changes other rows than the program did is not the same work.
void sameChanges(const TracedStep& step, ISC_UINT64 affected)
{
    // Compares the server's affected-record count with the recorded one; the message cuts the SQL
    // to 200 characters.
    if (affected != ISC_UINT64(step.affected))
        throw std::runtime_error(QStringLiteral("the replay changed %1 rows where the program changed %2: %3")
                                     .arg(affected)
                                     .arg(step.affected)
                                     .arg(step.sql.left(200))
                                     .toStdString());
}

} // namespace

// One cached prepared statement with its metadata and message buffers, kept per SQL text.
struct RawReplay::Statement
{
    Firebird::IStatement* handle = nullptr;
    // The server's own input description, read only to learn which parameters are BOOLEAN.
    Firebird::IMessageMetadata* declared = nullptr;
    // Output columns are fetched into outBuffer and discarded.
    Firebird::IMessageMetadata* out = nullptr;
    std::vector<unsigned char> outBuffer;
    // The input message: every parameter a VARCHAR long enough for the longest value yet.
    Firebird::IMessageMetadata* in = nullptr;
    // Current VARCHAR capacity per parameter; empty means no input message has been built for this
    // handle.
    std::vector<unsigned> lengths;
    std::vector<unsigned> offsets;
    std::vector<unsigned> nullOffsets;
    std::vector<unsigned char> inBuffer;
    std::vector<bool> boolean;

    // Clearing lengths forces bind to build a new input message after a re-prepare.
    void release(Firebird::ThrowStatusWrapper& status)
    {
        for (Firebird::IMessageMetadata** meta : {&declared, &out, &in}) {
            if (*meta)
                (*meta)->release();
            *meta = nullptr;
        }
        if (handle)
            handle->free(&status);
        handle = nullptr;
        lengths.clear();
    }
};

RawReplay::RawReplay(const QString& clientLibrary, const QByteArray& target, const QByteArray& password)
{
    // RTLD_NOW resolves every symbol now, so a broken library fails here rather than mid-replay.
    m_library = ::dlopen(QFile::encodeName(clientLibrary).constData(), RTLD_NOW);
    if (!m_library)
        throw std::runtime_error(::dlerror());
    auto master = reinterpret_cast<Firebird::IMaster* (*)()>(::dlsym(m_library, "fb_get_master_interface"));
    if (!master)
        throw std::runtime_error("fb_get_master_interface missing");
    m_master = master();
    m_statusObject = m_master->getStatus();
    // The throwing wrapper turns every client error into a Firebird::FbException, which the catch
    // blocks translate.
    m_status = std::make_unique<Firebird::ThrowStatusWrapper>(m_statusObject);
    try {
        Firebird::IXpbBuilder* dpb
            = m_master->getUtilInterface()->getXpbBuilder(m_status.get(), Firebird::IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(m_status.get(), isc_dpb_user_name, "SYSDBA");
        dpb->insertString(m_status.get(), isc_dpb_password, password.constData());
        dpb->insertString(m_status.get(), isc_dpb_lc_ctype, "WIN1250");
        m_attachment = m_master->getDispatcher()->attachDatabase(
            m_status.get(), target.constData(), dpb->getBufferLength(m_status.get()), dpb->getBuffer(m_status.get()));
        dpb->dispose();
    } catch (const Firebird::FbException& e) {
        char text[512];
        // The formatted status is cut to fit the 512-byte buffer.
        m_master->getUtilInterface()->formatStatus(text, sizeof text, e.getStatus());
        throw std::runtime_error(text);
    }
}

RawReplay::~RawReplay()
{
    // Errors are swallowed because a destructor must not throw; statements are freed before the
    // attachment goes.
    for (auto& [id, s] : m_statements) {
        try {
            s->release(*m_status);
        } catch (const Firebird::FbException&) {
        }
    }
    if (m_attachment) {
        try {
            m_attachment->detach(m_status.get());
        } catch (const Firebird::FbException&) {
            // If detach fails, the interface is still released so the object is not leaked.
            m_attachment->release();
        }
    }
    m_status.reset();
    // The status object is disposed only after the wrapper that points at it is gone.
    if (m_statusObject)
        m_statusObject->dispose();
}

Firebird::ITransaction* RawReplay::start(bool readOnly)
{
    return readOnly ? m_attachment->startTransaction(m_status.get(), sizeof kReadTpb, kReadTpb)
                    : m_attachment->startTransaction(m_status.get(), sizeof kWriteTpb, kWriteTpb);
}

void RawReplay::prepare(Statement& s, const QString& sql, Firebird::ITransaction* tra)
{
    // Freeing the old handle first lets the same Statement be re-prepared in place.
    s.release(*m_status);
    const QByteArray text = common::encodeText(sql);
    s.handle = m_attachment->prepare(m_status.get(), tra, unsigned(text.size()), text.constData(), SQL_DIALECT_V6,
                                     Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    s.declared = s.handle->getInputMetadata(m_status.get());
    s.out = s.handle->getOutputMetadata(m_status.get());
    s.outBuffer.assign(s.out->getMessageLength(m_status.get()), 0);
    const unsigned inputs = s.declared->getCount(m_status.get());
    s.boolean.assign(inputs, false);
    for (unsigned i = 0; i < inputs; ++i)
        s.boolean[i] = (s.declared->getType(m_status.get(), i) & ~1u) == SQL_BOOLEAN;
}

RawReplay::Statement& RawReplay::statement(const TracedStep& step, Firebird::ITransaction* tra)
{
    // operator[] creates an empty slot the first time an SQL text is seen.
    std::unique_ptr<Statement>& s = m_statements[step.sql];
    if (!s)
        s = std::make_unique<Statement>();
    // Prepared again when the trace recorded a prepare or nothing is cached; inside a scope it
    // uses that transaction, otherwise a short read-only one that is committed straight away.
    if (step.prepared || !s->handle) {
        Firebird::ITransaction* own = tra ? nullptr : start(true);
        prepare(*s, step.sql, tra ? tra : own);
        if (own)
            own->commit(m_status.get());
    }
    return *s;
}

void RawReplay::bind(Statement& s, const TracedStep& step)
{
    const std::size_t count = step.values.size();
    // With no values nothing is bound, and execute passes s.in as it stands.
    if (count == 0)
        return;
    std::vector<QByteArray> texts(count);
    // The message must be rebuilt when the parameter count differs from the last build or any
    // value outgrows its slot.
    bool longer = s.lengths.size() != count;
    for (std::size_t i = 0; i < count; ++i) {
        const QVariant& value = step.values[i];
        // Null and invalid values keep empty text and are marked null below.
        if (value.isNull() || !value.isValid())
            continue;
        texts[i] = asText(value, s.boolean[i]);
        // Short-circuiting skips reading s.lengths[i] once a rebuild is already due, which matters
        // while lengths is shorter than count.
        longer = longer || unsigned(texts[i].size()) > s.lengths[i];
    }
    if (longer) {
        Firebird::IMetadataBuilder* builder = m_master->getMetadataBuilder(m_status.get(), unsigned(count));
        s.lengths.resize(count, 0);
        for (unsigned i = 0; i < count; ++i) {
            // Capacities only grow and start at 32 bytes, so nearby lengths do not cause rebuilds:
            // a slot of 32 with a 40-byte value becomes 40, then a 35-byte value fits.
            s.lengths[i] = std::max({s.lengths[i], unsigned(texts[i].size()), 32u});
            builder->setType(m_status.get(), i, SQL_VARYING);
            builder->setLength(m_status.get(), i, s.lengths[i]);
            // Character set 0 (NONE) is declared for every parameter.
            builder->setCharSet(m_status.get(), i, 0);
        }
        if (s.in)
            s.in->release();
        s.in = builder->getMetadata(m_status.get());
        builder->release();
        s.offsets.resize(count);
        s.nullOffsets.resize(count);
        for (unsigned i = 0; i < count; ++i) {
            s.offsets[i] = s.in->getOffset(m_status.get(), i);
            s.nullOffsets[i] = s.in->getNullOffset(m_status.get(), i);
        }
        // The buffer is resized to the new layout and zeroed.
        s.inBuffer.assign(s.in->getMessageLength(m_status.get()), 0);
    }
    for (std::size_t i = 0; i < count; ++i) {
        const QVariant& value = step.values[i];
        // An indicator of -1 tells the server the parameter is NULL; its text is still written
        // with length 0.
        const std::int16_t null = value.isNull() || !value.isValid() ? -1 : 0;
        std::memcpy(&s.inBuffer[s.nullOffsets[i]], &null, sizeof null);
        // A VARCHAR slot holds a two-byte length followed by the bytes; the slot is at least this
        // long because lengths was grown above.
        const auto length = std::uint16_t(texts[i].size());
        std::memcpy(&s.inBuffer[s.offsets[i]], &length, sizeof length);
        std::memcpy(&s.inBuffer[s.offsets[i] + 2], texts[i].constData(), length);
    }
}

// Prepares, ahead of the timed run, each Execute or Open SQL the trace reuses without a recorded
// prepare and that is not cached yet, each in its own read-only transaction; steps that record a
// prepare are prepared again during run.
void RawReplay::prepareReused(const db::StatementTrace& trace)
{
    try {
        for (const TracedStep& step : trace.steps()) {
            if ((step.kind != TracedStep::Kind::Execute && step.kind != TracedStep::Kind::Open) || step.prepared)
                continue;
            std::unique_ptr<Statement>& s = m_statements[step.sql];
            if (s)
                continue;
            s = std::make_unique<Statement>();
            Firebird::ITransaction* tra = start(true);
            prepare(*s, step.sql, tra);
            tra->commit(m_status.get());
        }
    } catch (const Firebird::FbException& e) {
        char text[512];
        m_master->getUtilInterface()->formatStatus(text, sizeof text, e.getStatus());
        throw std::runtime_error(text);
    }
}

void RawReplay::run(const db::StatementTrace& trace)
{
    // The transaction opened by Begin, or null while no scope is open.
    Firebird::ITransaction* scope = nullptr;
    try {
        for (const TracedStep& step : trace.steps()) {
            switch (step.kind) {
            case TracedStep::Kind::Begin:
                scope = start(false);
                break;
            case TracedStep::Kind::Commit:
                scope->commit(m_status.get());
                scope = nullptr;
                break;
            case TracedStep::Kind::Rollback:
                scope->rollback(m_status.get());
                scope = nullptr;
                break;
            case TracedStep::Kind::Immediate: {
                // A one-off statement without parameters: prepared, executed and freed with no
                // caching.
                Firebird::ITransaction* tra = scope ? scope : start(false);
                const QByteArray text = common::encodeText(step.sql);
                Firebird::IStatement* once = m_attachment->prepare(m_status.get(), tra, unsigned(text.size()),
                                                                   text.constData(), SQL_DIALECT_V6, 0);
                once->execute(m_status.get(), tra, nullptr, nullptr, nullptr, nullptr);
                sameChanges(step, once->getAffectedRecords(m_status.get()));
                once->free(m_status.get());
                if (!scope)
                    tra->commit(m_status.get());
                break;
            }
            case TracedStep::Kind::Execute: {
                Statement& s = statement(step, scope);
                bind(s, step);
                Firebird::ITransaction* tra = scope ? scope : start(false);
                // An output message is passed only when the statement returns columns.
                const bool output = s.out->getCount(m_status.get()) > 0;
                s.handle->execute(m_status.get(), tra, s.in, s.in ? s.inBuffer.data() : nullptr,
                                  output ? s.out : nullptr, output ? s.outBuffer.data() : nullptr);
                sameChanges(step, s.handle->getAffectedRecords(m_status.get()));
                if (!scope)
                    tra->commit(m_status.get());
                break;
            }
            case TracedStep::Kind::Open: {
                Statement& s = statement(step, scope);
                bind(s, step);
                // Outside a scope a cursor runs in a read-only transaction.
                Firebird::ITransaction* tra = scope ? scope : start(true);
                Firebird::IResultSet* cursor
                    = s.handle->openCursor(m_status.get(), tra, s.in, s.in ? s.inBuffer.data() : nullptr, s.out, 0);
                int rows = 0;
                // Fetches no more rows than the program did, so the server does the same amount of
                // work.
                while (rows < step.rows
                       && cursor->fetchNext(m_status.get(), s.outBuffer.data()) == Firebird::IStatus::RESULT_OK)
                    ++rows;
                // If the program saw the cursor's end, one more fetch reaches it too: with 3
                // recorded rows, three fetches return data and the fourth finds the end.
                if (step.reachedEnd && rows == step.rows)
                    cursor->fetchNext(m_status.get(), s.outBuffer.data());
                cursor->close(m_status.get());
                if (!scope)
                    tra->commit(m_status.get());
                break;
            }
            }
        }
    } catch (const Firebird::FbException& e) {
        char text[512];
        m_master->getUtilInterface()->formatStatus(text, sizeof text, e.getStatus());
        // The status is formatted first; only the scope transaction is rolled back before
        // rethrowing.
        rollback(scope);
        throw std::runtime_error(text);
    } catch (const std::runtime_error&) {
        rollback(scope);
        throw;
    }
}

void RawReplay::rollback(Firebird::ITransaction* scope) noexcept
{
    // No scope means nothing to undo; if rollback fails, the interface is released so cleanup
    // never throws.
    if (!scope)
        return;
    try {
        scope->rollback(m_status.get());
    } catch (const Firebird::FbException&) {
        scope->release();
    }
}

} // namespace bench
