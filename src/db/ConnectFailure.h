#pragma once

#include <QString>

namespace db {

class Error;
struct ConnectionParams;

// Why a connection could not be made, told to the operator in Czech with the
// client library's (or the loader's) own message beside it. The connection
// keeps the reason of its last failed attempt, so that every statement that
// meets the closed connection can say why it is closed.
struct ConnectFailure
{
    enum class Cause {
        None,                 // not attached, but nothing failed (closed on purpose, never opened)
        LibraryNotDefined,    // no client library configured
        LibraryNotFound,      // the configured client library file does not exist
        LibraryNotLoadable,   // it exists but cannot be loaded or is no Firebird 3 client
        DatabaseNotFound,     // the database file does not exist
        DatabaseUnreadable,   // the file exists but cannot be opened as a database
        WrongLogin,           // user name or password refused
        ServerUnreachable,    // no server answers at host and port
        Other,
    };

    Cause cause = Cause::None;
    QString target;   // what the cause names: the library, the database file or "host:port"
    QString detail;   // Firebird's own message, on one line

    // The reason of a failed attach of `params`.
    static ConnectFailure fromError(const Error& error, const ConnectionParams& params);
    // The client library at `path` could not be used; `detail` says why.
    static ConnectFailure library(const QString& path, const QString& detail);

    // The cause in Czech ("Databázový server 127.0.0.1:3050 není dostupný.").
    QString causeText() const;
    // The cause followed by Firebird's message, on one line for the log.
    QString text() const;
};

} // namespace db
