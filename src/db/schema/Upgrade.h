#pragma once

#include "db/schema/Step.h"

#include <QString>

namespace db {
class Firebird;
}

namespace db::schema {

// Progress of an upgrade, shown by the caller (the busy window in the program).
class UpgradeProgress
{
public:
    virtual ~UpgradeProgress() = default;
    virtual void begin(int maximum) = 0;
    // A section starts: its caption is shown and the bar advances by one tick.
    virtual void section(const QString& caption) = 0;
    // The section goes on after the step's structure changes were committed:
    // its caption is shown again, without a tick.
    virtual void caption(const QString& caption) { (void)caption; }
    virtual void advance(int ticks) = 0;
    virtual void end() = 0;
};

struct UpgradeResult
{
    int stationVersion = 0;
    int receiptsVersion = 0;
    bool upgradeNeeded = false;   // some step was pending
    bool failed = false;          // a step failed; later steps did not run
    QString lastSection;          // caption of the last section that was started
    QString error;                // the database error of the failed statement
};

// Runs the pending steps on slot 0 up to the given versions: station steps
// first, receipts steps only when no station step failed. Each version is
// written as soon as its step succeeded, in the transaction of the step's
// data changes. Errors of a step are reported in the result; an error while
// reading the versions is thrown (db::Error).
UpgradeResult upgrade(db::Firebird& firebird, UpgradeProgress* progress = nullptr,
                      int stationTarget = kRequiredStationVersion, int receiptsTarget = kRequiredReceiptsVersion);

// The stored versions ("DBVer", "UctenkyDBVer"); a missing key or a text that is
// not an integer counts as 0.
int stationVersion(db::Firebird& firebird);
int receiptsVersion(db::Firebird& firebird);

// The sum of the weights of the steps between a version and a target.
int pendingWeight(const std::vector<Step>& steps, int version, int target);

inline constexpr const char* kStationVersionKey = "DBVer";
inline constexpr const char* kReceiptsVersionKey = "UctenkyDBVer";
// Holds the target of a step that has changed the structure but has not
// finished yet; only then may the step skip objects that already exist.
QString stepInProgressKey(const QString& versionKey);

} // namespace db::schema
