#pragma once

#include <QString>

#include <functional>

namespace db {
class Firebird;
}

namespace db::schema {

class UpgradeProgress;

// The check that runs on every (re)connection of the main connection in
// interactive mode: logs the versions, upgrades the schema when it is behind
// and prepares the fatal-error text when the required versions are not
// reached.
class SchemaCheck
{
public:
    struct Result
    {
        bool upgraded = false;   // an upgrade ran: the start shows that the database was updated
        QString fatalError;      // the text for the fatal-error box; empty when the start may go on
        QString error;           // the database error behind a failure, for the developer log
    };

    // The telephone number named in the fatal text when the settings give none.
    static QString defaultTelephone();
    // The title of the busy window that shows the progress.
    static QString busyTitle();

    // log receives the lines of the application log (the caller stamps them).
    // The pending steps run one at a time; stopRequested is asked before each
    // one, and once it answers true no further step starts: a stop of the
    // program waits for the running step's commit, never cuts it short.
    static Result run(db::Firebird& firebird, UpgradeProgress* progress,
                      const std::function<void(const QString&)>& log, const QString& host,
                      const QString& mainWindowCaption, const QString& telephone,
                      const std::function<bool()>& stopRequested = {});

    static QString fatalText(const QString& section, int stationVersion, int receiptsVersion,
                             const QString& mainWindowCaption, const QString& telephone);
};

} // namespace db::schema
