#pragma once

#include "db/Connection.h"

#include <QString>
#include <QStringList>

namespace db {
class Firebird;
}

namespace testsupport {

// A fresh Firebird database file for one test (character set WIN1250, page
// size 8192), removed again when the object goes.
//
//   testsupport::TestDatabase database;                   // embedded engine
//   database.execute({"CREATE TABLE t (id INTEGER NOT NULL PRIMARY KEY)"});
//   db::Firebird firebird;
//   database.open(firebird);                              // slot 0 is open on it
//
// The file lies in /tmp/orvix-testdb and belongs to user firebird, so the
// server can open it too: pass Mode::Server to open() (or to params()) to go
// over TCP to 127.0.0.1:3050, which `bash scripts/fb-server start` provides
// (scripts/test starts it). A server that is not running makes the test fail
// with the reason; it is never skipped.
//
// Environment: ORVIX_FB_CLIENT the client library (default the Debian
// libfbclient.so.2), ORVIX_SYSDBA_PASSWORD the SYSDBA password (default "dbsec7x2q").
class TestDatabase
{
public:
    enum class Mode { Embedded, Server };

    // Creates the file; throws db::Error when Firebird cannot create it.
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    QString path() const { return m_path; }
    db::ConnectionParams params(Mode mode = Mode::Embedded) const;

    // Fills the settings of slot 0 and opens it; throws db::Error with the
    // server's message when the open fails.
    void open(db::Firebird& firebird, Mode mode = Mode::Embedded) const;
    // The same for a database file of another process's TestDatabase (a
    // child process of a test opening its parent's file).
    static void open(db::Firebird& firebird, const QString& path, Mode mode);

    // Runs the statements, each committed on its own, on a connection of its own.
    void execute(const QStringList& statements, Mode mode = Mode::Embedded) const;

    static QString clientLibrary();
    static QString sysdbaPassword();
    static QString folder();

private:
    static db::ConnectionParams params(const QString& path, Mode mode);

    QString m_path;
};

} // namespace testsupport
