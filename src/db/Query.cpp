/*
 * Runs named-parameter statements through the Firebird object API. Query hands every call to
 * Query::Impl, which registers with the connection and keeps the parse, the prepared statement,
 * its metadata and both message buffers. Changing the text drops the preparation. The parse is
 * done lazily and the statement is prepared once. Each open or execute builds an input message
 * from the current values and runs in the connection's transaction or in one of its own. Output
 * columns are decoded into row. open keeps a cursor and its transaction until closeCursor, and
 * fetch advances the cursor and updates the step the trace recorded. releaseHandles frees
 * everything on unprepare and in the destructor.
 */
#include "db/Query.h"

#include "db/QueryImpl.h"

#include "common/TextEncoding.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cstring>

namespace db {

namespace {

using Firebird::FbException;
using Firebird::IStatus;

// Character set ids for NONE and OCTETS, the largest VARCHAR byte length this code builds, and the
// chunk size used to write and read blobs.
constexpr unsigned kCharsetNone = 0;
constexpr unsigned kCharsetOctets = 1;
constexpr unsigned kMaxVarchar = 32765;
constexpr qint64 kJulianDayOfFirebirdEpoch = 2400001; // 17.11.1858, day 0 of ISC_DATE
constexpr unsigned kBlobSegment = 32768;

// The encoding of a column or parameter of the given Firebird character set;
// the character sets that Czech data can live in are named, the rest use the
// connection's encoding (the server converts them to it).
QString encodingForCharsetId(unsigned id, const QString& connectionEncoding)
{
    // Only the low byte is looked at, so a value with other bits set above it still maps by its
    // character set.
    switch (id & 0xFF) {
    case 3:   // UNICODE_FSS
    case 4:   // UTF8
        return QStringLiteral("UTF-8");
    case 51: return QStringLiteral("windows-1250");
    case 52: return QStringLiteral("windows-1251");
    case 53: return QStringLiteral("windows-1252");
    default: return connectionEncoding;
    }
}

bool isText(unsigned type)
{
    return type == SQL_TEXT || type == SQL_VARYING;
}

bool isMoney(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<common::Money>();
}

bool isNullValue(const QVariant& value)
{
    return !value.isValid() || value.isNull();
}

unsigned roundedLength(qsizetype bytes)
{
    // Doubles from 32 up to the byte count and is capped at kMaxVarchar. For 100 bytes the length
    // is 128, for 0 bytes it is 32, and for 40000 bytes the doubling reaches 32768 and is cut to
    // 32765.
    unsigned length = 32;
    while (length < unsigned(bytes) && length < kMaxVarchar)
        length *= 2;
    return qMin(length, kMaxVarchar);
}

ISC_DATE toIscDate(const QDate& date)
{
    return ISC_DATE(date.toJulianDay() - kJulianDayOfFirebirdEpoch);
}

ISC_TIME toIscTime(const QTime& time)
{
    // ISC_TIME counts tenths of a millisecond. For 00:00:01 that is 1000 ms, stored as 10000.
    // fromIscTime divides by 10 again, so anything below a millisecond is lost.
    return ISC_TIME(time.msecsSinceStartOfDay()) * 10;
}

QDate fromIscDate(ISC_DATE date)
{
    return QDate::fromJulianDay(qint64(date) + kJulianDayOfFirebirdEpoch);
}

QTime fromIscTime(ISC_TIME time)
{
    return QTime::fromMSecsSinceStartOfDay(int(time / 10));
}

// An exact decimal read from a scaled integer column. Up to four decimals fit
// Money exactly; more are rounded half to even to four.
QVariant scaledValue(qint64 value, int scale)
{
    if (scale == 0)
        return value;
    // More than four decimals are divided down to four. For scale -6 and value 1234565 the divisor
    // is 100, the quotient is 12345 and twice the remainder is 130 > 100, so the result is 12346.
    // A tie such as 1234550 rounds up only because 12345 is odd. Negative values round away from
    // zero in the same way.
    const int decimals = -scale;
    if (decimals <= 4)
        return QVariant::fromValue(common::Money::fromScaled(value, decimals));
    qint64 divisor = 1;
    for (int i = 4; i < decimals && i < 22; ++i)
        divisor *= 10;
    qint64 quotient = value / divisor;
    const qint64 remainder = value % divisor;
    const qint64 twice = 2 * (remainder < 0 ? -remainder : remainder);
    if (twice > divisor || (twice == divisor && quotient % 2 != 0))
        quotient += value < 0 ? -1 : 1;
    return QVariant::fromValue(common::Money::fromUnits(quotient));
}

// readAt and writeAt use memcpy, so the offsets the metadata gives need not be aligned for T.
template <typename T>
T readAt(const unsigned char* buffer, unsigned offset)
{
    T value;
    std::memcpy(&value, buffer + offset, sizeof value);
    return value;
}

template <typename T>
void writeAt(unsigned char* buffer, unsigned offset, T value)
{
    std::memcpy(buffer + offset, &value, sizeof value);
}

} // namespace

// --- Query::Impl --------------------------------------------------------------

Query::Impl::Impl(Connection& c)
    : connection(c)
    , conn(*c.impl())
{
    // The destructor takes the same pointer out of the set again.
    conn.queries.insert(this);
}

const NamedParams& Query::Impl::parsed()
{
    // The parse runs only when params is empty, and values are reset to one invalid QVariant per
    // name only then. setSql and clear empty params, so the next call parses again and earlier
    // values are gone.
    if (!params) {
        params = NamedParams::parse(text);
        values.assign(params->names.size(), QVariant());
    }
    return *params;
}

void Query::Impl::fail(const FbException& e)
{
    throw conn.error(e, text);
}

void Query::Impl::ensurePrepared()
{
    if (!statement) {
        prepareStatement();
        // Only a prepare the trace saw belongs to the next traced run.
        preparedForThisRun = conn.trace != nullptr;
    }
    // Set even when a statement already existed. The trace flag is set only when a new prepare
    // happened.
    prepared = true;
}

void Query::Impl::trace(TracedStep::Kind kind, int affected)
{
    // This reads and clears the flag, so only the first traced step after a prepare is marked
    // prepared.
    const bool fresh = preparedForThisRun;
    preparedForThisRun = false;
    traceCursorStep.reset();
    StatementTrace* into = conn.trace;
    if (!into)
        return;
    tracedIn = into;
    // The trace object and its generation are remembered, so fetch updates this step only while
    // the same trace and generation are still active.
    traceGeneration = into->generation();
    TracedStep step;
    step.kind = kind;
    step.prepared = fresh;
    step.affected = affected;
    step.sql = params->sql;
    step.values.reserve(params->positions.size());
    // Values are recorded per "?" in order, so a name used twice shows up twice.
    for (int position : params->positions)
        step.values.push_back(values[std::size_t(position)]);
    const std::size_t index = into->add(std::move(step));
    if (kind == TracedStep::Kind::Open)
        traceCursorStep = index;
}

void Query::Impl::prepareStatement()
{
    conn.requireAttached(text);
    const NamedParams& named = parsed();
    // own stays null when the connection's transaction is used. Otherwise a transaction is started
    // just for the prepare and committed right after it.
    Firebird::ITransaction* own = nullptr;
    try {
        Firebird::ITransaction* tra = conn.transaction;
        if (!tra)
            tra = own = conn.startTransaction(true);
        const QByteArray sql = conn.encode(named.sql);
        statement = conn.attachment->prepare(&conn.status(), tra, unsigned(sql.size()), sql.constData(),
                                             SQL_DIALECT_V6,
                                             Firebird::IStatement::PREPARE_PREFETCH_METADATA);
        conn.commit(own);
        describe();
    } catch (const FbException& e) {
        // The error is built from the failure before the rollback and the release run.
        Error failure = conn.error(e, text);
        conn.rollback(own);
        releaseHandles();
        throw failure;
    }
    // The server counts every "?", including any written into the text directly. For "a = ? AND b
    // = :b" the server declares 2 inputs while positions holds 1, so the statement is refused.
    if (declaredInput.size() != named.positions.size()) {
        releaseHandles();
        throw Error(QStringLiteral("The statement has parameters that are not named"), 0, 0, {}, text);
    }
}

void Query::Impl::describe()
{
    auto& st = conn.status();
    statementType = statement->getType(&st);

    inputMeta = statement->getInputMetadata(&st);
    const unsigned inputs = inputMeta->getCount(&st);
    declaredInput.resize(inputs);
    for (unsigned i = 0; i < inputs; ++i) {
        MessageItem& item = declaredInput[i];
        // Clearing the low bit drops the nullable flag from the type, so type compares equal to
        // the SQL_* constants whether or not the item is nullable.
        item.type = inputMeta->getType(&st, i) & ~1u;
        item.subType = inputMeta->getSubType(&st, i);
        item.length = inputMeta->getLength(&st, i);
        item.scale = inputMeta->getScale(&st, i);
        item.charSet = inputMeta->getCharSet(&st, i);
    }

    outputMeta = statement->getOutputMetadata(&st);
    const unsigned outputs = outputMeta->getCount(&st);
    columns.resize(outputs);
    columnIndex.clear();
    for (unsigned i = 0; i < outputs; ++i) {
        Column& column = columns[i];
        column.item.type = outputMeta->getType(&st, i) & ~1u;
        column.item.subType = outputMeta->getSubType(&st, i);
        column.item.length = outputMeta->getLength(&st, i);
        column.item.scale = outputMeta->getScale(&st, i);
        column.item.charSet = outputMeta->getCharSet(&st, i);
        column.offset = outputMeta->getOffset(&st, i);
        column.nullOffset = outputMeta->getNullOffset(&st, i);
        const char* alias = outputMeta->getAlias(&st, i);
        // Falls back to the field name when the alias is missing or empty.
        column.name = QString::fromUtf8(alias && *alias ? alias : outputMeta->getField(&st, i));
    }
    // The same name may come twice (a join); the first column wins.
    for (int i = int(outputs) - 1; i >= 0; --i)
        columnIndex.insert(columns[i].name.toUpper(), i);
    // Zero-filled to the message length and reused for every fetch and every execute with output.
    outBuffer.assign(outputMeta->getMessageLength(&st), 0);
}

void Query::Impl::buildInput(Firebird::ITransaction* tra)
{
    // Each "?" gets its own item in the message, in text order, and takes its value from the slot
    // of its name.
    const NamedParams& named = *params;
    const std::size_t count = named.positions.size();
    if (count == 0)
        return;

    // Each value goes in the form it has; the server converts it to the
    // declared type, exactly for decimals and dates.
    std::vector<MessageItem> wanted(count);
    std::vector<QByteArray> bytes(count);
    for (std::size_t i = 0; i < count; ++i) {
        const MessageItem& declared = declaredInput[i];
        const QVariant& value = values[std::size_t(named.positions[i])];
        MessageItem& item = wanted[i];
        // A NULL keeps the declared item unchanged, and only its null indicator is written later.
        item = declared;
        if (isNullValue(value))
            continue;
        item.subType = 0;
        item.scale = 0;
        item.charSet = kCharsetNone;
        const int typeId = value.metaType().id();
        // Money goes as INT64 with scale -4, so the server reads units() as a number with four
        // decimals.
        if (isMoney(value)) {
            item.type = SQL_INT64;
            item.length = 8;
            item.scale = -4;
        } else if (typeId == QMetaType::Bool && declared.type == SQL_BOOLEAN) {
            item.type = SQL_BOOLEAN;
            item.length = 1;
        } else if (typeId == QMetaType::Int || typeId == QMetaType::UInt || typeId == QMetaType::LongLong
                   || typeId == QMetaType::ULongLong || typeId == QMetaType::Short
                   || typeId == QMetaType::UShort || typeId == QMetaType::Long
                   || typeId == QMetaType::ULong || typeId == QMetaType::Bool) {
            item.type = SQL_INT64;
            item.length = 8;
        } else if (typeId == QMetaType::Double || typeId == QMetaType::Float) {
            item.type = SQL_DOUBLE;
            item.length = 8;
        } else if (typeId == QMetaType::QDate) {
            item.type = SQL_TYPE_DATE;
            item.length = 4;
        } else if (typeId == QMetaType::QTime) {
            item.type = SQL_TYPE_TIME;
            item.length = 4;
        } else if (typeId == QMetaType::QDateTime) {
            item.type = SQL_TIMESTAMP;
            item.length = 8;
        } else {
            // A QByteArray goes as raw bytes. Any other value is sent as toString() text, encoded
            // in the declared character set for text and blob parameters. Otherwise the id is
            // NONE, which falls back to the connection's encoding.
            const bool binary = typeId == QMetaType::QByteArray;
            if (binary) {
                bytes[i] = value.toByteArray();
            } else {
                const unsigned charSet
                    = isText(declared.type) || declared.type == SQL_BLOB ? declared.charSet : kCharsetNone;
                bytes[i] = common::encodeText(value.toString(),
                                              encodingForCharsetId(charSet, conn.encoding));
            }
            if (declared.type == SQL_BLOB) {
                item.type = SQL_BLOB;
                item.subType = declared.subType;
                item.charSet = declared.charSet;
                item.length = 8;
            } else {
                item.type = SQL_VARYING;
                if (isText(declared.type)) {
                    // The length is at least the declared length and at least the byte count, and
                    // never 0. A VARCHAR(10) declared length of 10 with 4 bytes stays 10.
                    item.length = qMax<unsigned>(qMax<unsigned>(declared.length, unsigned(bytes[i].size())), 1);
                    item.charSet = declared.charSet;
                } else {
                    // Rounding to powers of two lets texts of similar size share an item, so the
                    // metadata cache below is not rebuilt for every change in length.
                    item.length = roundedLength(bytes[i].size());
                    item.charSet = binary ? kCharsetOctets : kCharsetNone;
                }
                // Only the rounded branch can exceed its length, and only once the bytes pass the
                // kMaxVarchar cap.
                if (bytes[i].size() > qsizetype(item.length))
                    throw Error(QStringLiteral("A text parameter is longer than %1 bytes").arg(kMaxVarchar), 0, 0, {},
                                text);
            }
        }
    }

    auto& st = conn.status();
    // The metadata and buffer are rebuilt only on the first run or when any item differs from the
    // last build. Otherwise the old message layout is reused.
    if (!messageMeta || wanted != messageItems) {
        if (messageMeta) {
            messageMeta->release();
            messageMeta = nullptr;
        }
        Firebird::IMetadataBuilder* builder = inputMeta->getBuilder(&st);
        try {
            for (unsigned i = 0; i < count; ++i) {
                builder->setType(&st, i, wanted[i].type);
                builder->setSubType(&st, i, wanted[i].subType);
                builder->setLength(&st, i, wanted[i].length);
                builder->setCharSet(&st, i, wanted[i].charSet);
                builder->setScale(&st, i, wanted[i].scale);
            }
            messageMeta = builder->getMetadata(&st);
        } catch (...) {
            builder->release();
            throw;
        }
        builder->release();
        messageItems = wanted;
        messageOffsets.resize(count);
        messageNullOffsets.resize(count);
        for (unsigned i = 0; i < count; ++i) {
            messageOffsets[i] = messageMeta->getOffset(&st, i);
            messageNullOffsets[i] = messageMeta->getNullOffset(&st, i);
        }
        // The buffer is zeroed only when it is rebuilt. Otherwise each slot is overwritten below.
        inBuffer.assign(messageMeta->getMessageLength(&st), 0);
    }

    unsigned char* buffer = inBuffer.data();
    for (std::size_t i = 0; i < count; ++i) {
        const QVariant& value = values[std::size_t(named.positions[i])];
        const unsigned offset = messageOffsets[i];
        const bool null = isNullValue(value);
        // The null indicator is -1 for NULL and 0 otherwise, and it is written for every slot.
        writeAt<short>(buffer, messageNullOffsets[i], null ? -1 : 0);
        if (null)
            continue;
        switch (wanted[i].type) {
        case SQL_INT64:
            writeAt<qint64>(buffer, offset, isMoney(value) ? value.value<common::Money>().units()
                                                           : value.toLongLong());
            break;
        case SQL_BOOLEAN:
            writeAt<FB_BOOLEAN>(buffer, offset, value.toBool() ? FB_TRUE : FB_FALSE);
            break;
        case SQL_DOUBLE:
            writeAt<double>(buffer, offset, value.toDouble());
            break;
        case SQL_TYPE_DATE:
            writeAt<ISC_DATE>(buffer, offset, toIscDate(value.toDate()));
            break;
        case SQL_TYPE_TIME:
            writeAt<ISC_TIME>(buffer, offset, toIscTime(value.toTime()));
            break;
        case SQL_TIMESTAMP: {
            const QDateTime when = value.toDateTime();
            ISC_TIMESTAMP stamp;
            stamp.timestamp_date = toIscDate(when.date());
            stamp.timestamp_time = toIscTime(when.time());
            writeAt(buffer, offset, stamp);
            break;
        }
        case SQL_VARYING:
            // A VARYING slot holds a 2-byte length followed by the bytes.
            writeAt<unsigned short>(buffer, offset, (unsigned short)bytes[i].size());
            std::memcpy(buffer + offset + 2, bytes[i].constData(), std::size_t(bytes[i].size()));
            break;
        case SQL_BLOB: {
            ISC_QUAD id;
            // The blob is created in the statement's transaction and written in kBlobSegment
            // chunks, so 70000 bytes go as 32768, 32768 and 4464. Its id then goes into the
            // message slot.
            Firebird::IBlob* blob = conn.attachment->createBlob(&st, tra, &id, 0, nullptr);
            try {
                for (qsizetype done = 0; done < bytes[i].size(); done += kBlobSegment) {
                    const auto part = unsigned(qMin<qsizetype>(kBlobSegment, bytes[i].size() - done));
                    blob->putSegment(&st, part, bytes[i].constData() + done);
                }
                blob->close(&st);
            } catch (...) {
                blob->release();
                throw;
            }
            writeAt(buffer, offset, id);
            break;
        }
        default:
            break;
        }
    }
}

QVariant Query::Impl::readColumn(const Column& column, Firebird::ITransaction* tra) const
{
    const unsigned char* buffer = outBuffer.data();
    // A nonzero null indicator gives an invalid QVariant.
    if (readAt<short>(buffer, column.nullOffset) != 0)
        return {};
    const unsigned offset = column.offset;
    const MessageItem& item = column.item;
    switch (item.type) {
    case SQL_TEXT:
    case SQL_VARYING: {
        const bool varying = item.type == SQL_VARYING;
        // CHAR reads the full declared length, so the server's padding blanks stay in the value.
        const unsigned length = varying ? readAt<unsigned short>(buffer, offset) : item.length;
        const QByteArray raw(reinterpret_cast<const char*>(buffer + offset + (varying ? 2 : 0)),
                             qsizetype(length));
        if ((item.charSet & 0xFF) == kCharsetOctets)
            return raw;
        return common::decodeText(raw, encodingForCharsetId(item.charSet, conn.encoding));
    }
    case SQL_SHORT:
        return scaledValue(readAt<short>(buffer, offset), item.scale);
    case SQL_LONG: {
        const auto value = readAt<ISC_LONG>(buffer, offset);
        // A LONG with scale 0 comes back as int. Other integers go through scaledValue, which
        // gives qint64 at scale 0.
        return item.scale == 0 ? QVariant(int(value)) : scaledValue(value, item.scale);
    }
    case SQL_INT64:
        return scaledValue(readAt<ISC_INT64>(buffer, offset), item.scale);
    case SQL_FLOAT:
        return double(readAt<float>(buffer, offset));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return readAt<double>(buffer, offset);
    case SQL_TYPE_DATE:
        return fromIscDate(readAt<ISC_DATE>(buffer, offset));
    case SQL_TYPE_TIME:
        return fromIscTime(readAt<ISC_TIME>(buffer, offset));
    case SQL_TIMESTAMP: {
        const auto stamp = readAt<ISC_TIMESTAMP>(buffer, offset);
        return QDateTime(fromIscDate(stamp.timestamp_date), fromIscTime(stamp.timestamp_time));
    }
    case SQL_BOOLEAN:
        return readAt<FB_BOOLEAN>(buffer, offset) != FB_FALSE;
    case SQL_BLOB: {
        // Blob contents are read in the given transaction until RESULT_NO_DATA. Subtype 1 is
        // decoded as text unless its set is OCTETS, and anything else comes back as bytes.
        auto id = readAt<ISC_QUAD>(buffer, offset);
        auto& st = conn.status();
        Firebird::IBlob* blob = conn.attachment->openBlob(&st, tra, &id, 0, nullptr);
        QByteArray contents;
        try {
            char segment[kBlobSegment];
            for (;;) {
                unsigned got = 0;
                const int result = blob->getSegment(&st, sizeof segment, segment, &got);
                if (result == IStatus::RESULT_NO_DATA)
                    break;
                contents.append(segment, qsizetype(got));
            }
            blob->close(&st);
        } catch (...) {
            blob->release();
            throw;
        }
        if (item.subType == 1 && (item.charSet & 0xFF) != kCharsetOctets)
            return common::decodeText(contents, encodingForCharsetId(item.charSet, conn.encoding));
        return contents;
    }
    default:
        return {};
    }
}

bool Query::Impl::fetch()
{
    try {
        const bool read = cursor->fetchNext(&conn.status(), outBuffer.data()) == IStatus::RESULT_OK;
        // Rows are counted into the step opened by this cursor only while the trace it was
        // recorded in is still current.
        if (traceCursorStep && conn.trace == tracedIn && tracedIn->generation() == traceGeneration) {
            TracedStep& step = conn.trace->step(*traceCursorStep);
            step.rows += read ? 1 : 0;
            step.reachedEnd = !read;
        }
        if (!read) {
            atEnd = true;
            haveRow = false;
            return false;
        }
        // Every column is decoded at fetch time, so field() reads the stored row rather than the
        // buffer.
        row.resize(columns.size());
        for (std::size_t i = 0; i < columns.size(); ++i)
            row[i] = readColumn(columns[i], cursorTransaction);
    } catch (const FbException& e) {
        // fail always throws, so the lines after the try block run only after a row was read.
        fail(e);
    }
    haveRow = true;
    atEnd = false;
    return true;
}

void Query::Impl::closeCursor() noexcept
{
    // A successful close also releases the cursor interface in the Firebird API, so release is
    // called only when close reported errors. The quiet status keeps this noexcept.
    if (cursor) {
        cursor->close(&conn.quiet());
        if (conn.quiet().getState() & IStatus::STATE_ERRORS)
            cursor->release();
        cursor = nullptr;
    }
    // Only a transaction that open started itself is ended here. If its commit fails, it is rolled
    // back. The connection's own transaction is left alone.
    if (cursorTransaction && ownsCursorTransaction) {
        cursorTransaction->commit(&conn.quiet());
        if (conn.quiet().getState() & IStatus::STATE_ERRORS)
            conn.rollback(cursorTransaction);
    }
    cursorTransaction = nullptr;
    ownsCursorTransaction = false;
    atEnd = true;
    haveRow = false;
    row.clear();
}

void Query::Impl::releaseHandles() noexcept
{
    // The cursor is closed first, before the statement it belongs to is freed.
    closeCursor();
    if (messageMeta)
        messageMeta->release();
    if (inputMeta)
        inputMeta->release();
    if (outputMeta)
        outputMeta->release();
    messageMeta = inputMeta = outputMeta = nullptr;
    messageItems.clear();
    if (statement) {
        // A successful free releases the statement, so release follows only on error.
        statement->free(&conn.quiet());
        if (conn.quiet().getState() & IStatus::STATE_ERRORS)
            statement->release();
        statement = nullptr;
    }
}

// --- Query ----------------------------------------------------------------------

Query::Query(Connection& connection)
    : m_impl(std::make_unique<Impl>(connection))
{
}

Query::~Query()
{
    m_impl->releaseHandles();
    // Unregisters the pointer the Impl constructor inserted.
    m_impl->conn.queries.erase(m_impl.get());
}

Connection& Query::connection() const
{
    return m_impl->connection;
}

void Query::close()
{
    m_impl->closeCursor();
}

void Query::clear()
{
    unprepare();
    m_impl->text.clear();
    m_impl->params.reset();
    m_impl->values.clear();
}

Query& Query::add(const QString& line)
{
    // Lines are joined with a newline. Going through setSql drops the preparation and any values
    // set before.
    QString sql = m_impl->text;
    if (!sql.isEmpty())
        sql.append(u'\n');
    sql.append(line);
    setSql(sql);
    return *this;
}

void Query::setSql(const QString& sql)
{
    unprepare();
    m_impl->text = sql;
    m_impl->params.reset();
    m_impl->values.clear();
}

QString Query::sql() const
{
    return m_impl->text;
}

void Query::prepare()
{
    Impl& d = *m_impl;
    d.closeCursor();
    d.prepared = false;
    // ensurePrepared prepares only when no statement exists, so calling prepare on a prepared
    // query keeps its statement.
    d.ensurePrepared();
}

void Query::unprepare()
{
    m_impl->releaseHandles();
    m_impl->prepared = false;
}

bool Query::isPrepared() const
{
    return m_impl->prepared;
}

QStringList Query::paramNames() const
{
    return m_impl->parsed().names;
}

void Query::setParam(const QString& name, const QVariant& value)
{
    Impl& d = *m_impl;
    // Parses the text if needed. The name is given without the colon and is matched without case.
    // A value stays set across runs until the text changes.
    const int index = d.parsed().indexOf(name);
    if (index < 0)
        throw Error(QStringLiteral("Unknown parameter :%1").arg(name), 0, 0, {}, d.text);
    d.values[std::size_t(index)] = value;
}

void Query::setNull(const QString& name)
{
    setParam(name, QVariant());
}

void Query::open()
{
    Impl& d = *m_impl;
    d.closeCursor();
    d.conn.requireAttached(d.text);
    d.ensurePrepared();
    if (d.statementType != isc_info_sql_stmt_select && d.statementType != isc_info_sql_stmt_select_for_upd)
        throw Error(QStringLiteral("The statement returns no rows; run it with execute()"), 0, 0, {}, d.text);
    try {
        Firebird::ITransaction* tra = d.conn.transaction;
        if (!tra) {
            // A transaction of its own is started for a plain SELECT with true and for SELECT FOR
            // UPDATE with false. It lives as long as the cursor.
            tra = d.conn.startTransaction(d.statementType == isc_info_sql_stmt_select);
            d.ownsCursorTransaction = true;
        }
        d.cursorTransaction = tra;
        d.buildInput(tra);
        d.cursor = d.statement->openCursor(&d.conn.status(), tra, d.messageMeta,
                                           d.messageMeta ? d.inBuffer.data() : nullptr, d.outputMeta, 0);
        d.trace(TracedStep::Kind::Open);
    } catch (const FbException& e) {
        Error failure = d.conn.error(e, d.text);
        d.closeCursor();
        throw failure;
    } catch (...) {
        d.closeCursor();
        throw;
    }
    // Fetching right away makes eof() and field() reflect the first row as soon as open returns.
    d.fetch();
}

bool Query::eof() const
{
    return m_impl->atEnd;
}

void Query::next()
{
    Impl& d = *m_impl;
    // Does nothing when no cursor is open or the end was already reached.
    if (d.cursor && !d.atEnd)
        d.fetch();
}

bool Query::isOpen() const
{
    return m_impl->cursor != nullptr;
}

int Query::execute()
{
    Impl& d = *m_impl;
    d.closeCursor();
    d.conn.requireAttached(d.text);
    d.ensurePrepared();
    if (d.statementType == isc_info_sql_stmt_select || d.statementType == isc_info_sql_stmt_select_for_upd)
        throw Error(QStringLiteral("The statement returns rows; run it with open()"), 0, 0, {}, d.text);
    Firebird::ITransaction* own = nullptr;
    try {
        Firebird::ITransaction* tra = d.conn.transaction;
        if (!tra)
            tra = own = d.conn.startTransaction(false);
        d.buildInput(tra);
        auto& st = d.conn.status();
        // A statement with output columns, such as RETURNING or a procedure, fills outBuffer with
        // its one row.
        const bool output = !d.columns.empty();
        d.statement->execute(&st, tra, d.messageMeta, d.messageMeta ? d.inBuffer.data() : nullptr,
                             output ? d.outputMeta : nullptr, output ? d.outBuffer.data() : nullptr);
        if (output) {
            d.row.resize(d.columns.size());
            // Columns are read before the commit, because blob columns are opened in tra.
            for (std::size_t i = 0; i < d.columns.size(); ++i)
                d.row[i] = d.readColumn(d.columns[i], tra);
        }
        const auto affected = d.statement->getAffectedRecords(&st);
        d.conn.commit(own);
        d.trace(TracedStep::Kind::Execute, int(affected));
        d.haveRow = output;
        // After a run with output, eof() is false and field() gives the returned row. Without
        // output, eof() is true.
        d.atEnd = !output;
        return int(affected);
    } catch (const FbException& e) {
        Error failure = d.conn.error(e, d.text);
        d.conn.rollback(own);
        d.row.clear();
        throw failure;
    } catch (...) {
        d.conn.rollback(own);
        d.row.clear();
        throw;
    }
}

void Query::executeReturning()
{
    // Same as execute. The count of affected rows is dropped.
    execute();
}

int Query::fieldCount() const
{
    return int(m_impl->columns.size());
}

QString Query::fieldName(int index) const
{
    const auto& columns = m_impl->columns;
    if (index < 0 || std::size_t(index) >= columns.size())
        throw Error(QStringLiteral("No column number %1").arg(index), 0, 0, {}, m_impl->text);
    return columns[std::size_t(index)].name;
}

Field Query::field(const QString& name) const
{
    // columnIndex keys are upper case, so the name is converted to upper case before the lookup.
    const auto found = m_impl->columnIndex.constFind(name.toUpper());
    if (found == m_impl->columnIndex.constEnd())
        throw Error(QStringLiteral("Unknown column %1").arg(name), 0, 0, {}, m_impl->text);
    return field(found.value());
}

Field Query::field(int index) const
{
    const Impl& d = *m_impl;
    // fieldName throws for an index out of range. With no current row the field is NULL but still
    // named.
    const QString name = fieldName(index);
    if (!d.haveRow)
        return Field(QVariant(), name);
    return Field(d.row[std::size_t(index)], name);
}

bool Query::hasField(const QString& name) const
{
    return m_impl->columnIndex.contains(name.toUpper());
}

} // namespace db
