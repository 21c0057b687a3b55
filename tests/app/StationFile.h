#pragma once

#include "StationDatabase.h"
#include "support/TestDatabase.h"

#include <QPair>

namespace db {
class Firebird;
}
#include <QString>

// A station database under the name the program opens, ORVIX-TECHNIK.FDB, in a
// folder of its own; the file goes back to its TestDatabase name at the end so
// that it is removed with it.
class StationFile
{
public:
    explicit StationFile(const stationdb::CreateOptions& options);
    ~StationFile();
    StationFile(const StationFile&) = delete;
    StationFile& operator=(const StationFile&) = delete;

    QString folder() const { return m_folder + u'/'; }
    QString path() const { return m_folder + QStringLiteral("/ORVIX-TECHNIK.FDB"); }
    db::ConnectionParams params(testsupport::TestDatabase::Mode mode) const;

    // The configuration file of a program folder that opens this database:
    // through the server on 127.0.0.1 at port (server mode) or through the
    // embedded engine (port 0), with the supplier stored in it.
    QByteArray config(quint16 port, int dodavatel = 0) const;

    // Opens the file through the embedded engine on slot 0 of firebird.
    bool open(db::Firebird& firebird) const;
    // "DBVer" and "UctenkyDBVer" as they are now; -1 and -1 when the file cannot be opened.
    QPair<int, int> versions() const;
    // The value of a UserSetting key; empty when missing.
    QString userSetting(const QString& key) const;

private:
    testsupport::TestDatabase m_database;
    QString m_folder;
};
