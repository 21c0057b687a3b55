#pragma once

namespace db {
class Connection;
}

namespace documents {

// Cancels an issued document. An invoice gives its items back to the bases
// they came from, and those bases wait for an invoice again. Everything runs
// in one transaction: a failure on the way leaves the document, its items
// and the bases as they were.
class StornoDokladu
{
public:
    explicit StornoDokladu(db::Connection& connection);

    // Throws db::Error; then nothing has changed.
    void stornovat(int dokladId);

private:
    db::Connection& m_connection;
};

} // namespace documents
