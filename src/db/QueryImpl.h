#pragma once

#include "db/Connection.h"
#include "db/ConnectionImpl.h"
#include "db/NamedParams.h"
#include "db/Query.h"
#include "db/StatementTrace.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <firebird/Interface.h>

#include <optional>
#include <vector>

namespace db {

// The wire description of one parameter or column of a message.
struct MessageItem
{
    unsigned type = 0;
    int subType = 0;
    unsigned length = 0;
    int scale = 0;
    unsigned charSet = 0;

    bool operator==(const MessageItem&) const = default;
};

struct Column
{
    MessageItem item;
    unsigned offset = 0;
    unsigned nullOffset = 0;
    QString name;
};

// The state of one statement. Handles are dropped when the connection
// detaches; a prepared statement is prepared again on its next use.
struct Query::Impl
{
    explicit Impl(Connection& connection);

    Connection& connection;
    Connection::Impl& conn;

    QString text;
    std::optional<NamedParams> params;
    std::vector<QVariant> values;
    bool prepared = false;

    Firebird::IStatement* statement = nullptr;
    unsigned statementType = 0;
    std::vector<MessageItem> declaredInput;
    Firebird::IMessageMetadata* inputMeta = nullptr;
    Firebird::IMessageMetadata* outputMeta = nullptr;
    std::vector<Column> columns;
    QHash<QString, int> columnIndex;   // upper-case name -> first column of that name
    std::vector<unsigned char> outBuffer;

    // The input message as last built; rebuilt only when the value types change.
    Firebird::IMessageMetadata* messageMeta = nullptr;
    std::vector<MessageItem> messageItems;
    std::vector<unsigned> messageOffsets;
    std::vector<unsigned> messageNullOffsets;
    std::vector<unsigned char> inBuffer;

    Firebird::IResultSet* cursor = nullptr;
    Firebird::ITransaction* cursorTransaction = nullptr;
    bool ownsCursorTransaction = false;
    bool atEnd = true;
    bool haveRow = false;
    std::vector<QVariant> row;

    // The trace of the connection this statement last ran under (see
    // Connection::setTrace), and the step of its open cursor in it.
    bool preparedForThisRun = false;
    const StatementTrace* tracedIn = nullptr;
    std::uint64_t traceGeneration = 0;
    std::optional<std::size_t> traceCursorStep;

    const NamedParams& parsed();
    void ensurePrepared();
    void prepareStatement();
    void describe();
    void buildInput(Firebird::ITransaction* tra);
    bool fetch();
    QVariant readColumn(const Column& column, Firebird::ITransaction* tra) const;
    void closeCursor() noexcept;
    void releaseHandles() noexcept;
    void trace(TracedStep::Kind kind, int affected = 0);
    [[noreturn]] void fail(const Firebird::FbException& e);
};

} // namespace db
