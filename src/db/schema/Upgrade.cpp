/*
 * Brings the database schema up to the required versions by running chains of steps, first the
 * station chain and then the receipts chain. Each step runs in two passes: its structure (DDL)
 * actions in one transaction that is committed, then its data (DML) actions in a second
 * transaction that also writes the new version. UpgradeContext carries the step's in-progress mark
 * and row counting between the passes. SectionAnnouncer turns the sections reached in either pass
 * into progress calls and records the last one in the result. The first failing step stops
 * everything and puts its error in the result.
 */
#include "db/schema/Upgrade.h"

#include "db/schema/UpgradeContext.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Firebird.h"

#include <QSet>

#include <algorithm>

namespace db::schema {

namespace {

// Shows the sections of a step as its two passes reach them; a section that
// has work in both passes gets its tick once.
class SectionAnnouncer
{
public:
    SectionAnnouncer(UpgradeProgress* progress, UpgradeResult& result)
        : m_progress(progress), m_result(result)
    {
    }

    void announce(const Section& section)
    {
        // Recorded before the null check, so lastSection names the failing section even when no
        // progress object was given.
        m_result.lastSection = section.caption;
        if (!m_progress)
            return;
        // Sections are told apart by address. A section already ticked in the structure pass only
        // has its caption shown again when the data pass reaches it.
        if (m_ticked.contains(&section)) {
            m_progress->caption(section.caption);
        } else {
            m_ticked.insert(&section);
            m_progress->section(section.caption);
        }
    }

    // Called at the start of every step, so each step's sections tick afresh.
    void clear() { m_ticked.clear(); }

private:
    UpgradeProgress* m_progress;
    UpgradeResult& m_result;
    QSet<const Section*> m_ticked;
};

// Runs only the actions of one kind. A section with no action of that kind is not announced at
// all, so it takes no tick in that pass.
void runPass(const Step& step, Action::Kind kind, UpgradeContext& context, SectionAnnouncer& announcer)
{
    for (const Section& section : step.sections) {
        bool announced = false;
        for (const Action& action : section.actions) {
            if (action.kind != kind)
                continue;
            if (!announced) {
                announcer.announce(section);
                announced = true;
            }
            // Resets the row counter, so the progress of a row loop counts from the start of each
            // action.
            context.beginAction();
            action.run(context);
        }
    }
}

// The data pass starts only after the structure transaction is committed. If the data pass throws,
// the structure changes and the in-progress mark stay committed, and the next run of the step sees
// resuming() true.
bool runStep(const Step& step, const QString& versionKey, UpgradeContext& context,
             SectionAnnouncer& announcer, UpgradeResult& result)
{
    announcer.clear();
    try {
        {
            db::Transaction structure(context.connection());
            context.beginStep(versionKey, step.to);
            runPass(step, Action::Kind::Ddl, context, announcer);
            structure.commit();
        }
        db::Transaction data(context.connection());
        context.beginDataPass();
        runPass(step, Action::Kind::Dml, context, announcer);
        context.finishStep();
        data.commit();
        return true;
    } catch (const db::Error& error) {
        // Only db::Error and std::exception are turned into a failed result; any other exception
        // leaves this function.
        result.error = error.message();
    } catch (const std::exception& error) {
        result.error = QString::fromLocal8Bit(error.what());
    }
    result.failed = true;
    return false;
}

// Runs the steps of one chain from the stored version towards the target.
// A version that no step starts from ends the chain without a failure; the
// caller's check of the versions reached reports it.
bool runChain(const std::vector<Step>& steps, const QString& versionKey, int version, int target,
              UpgradeContext& context, SectionAnnouncer& announcer, UpgradeResult& result)
{
    while (version < target) {
        const auto step = std::find_if(steps.begin(), steps.end(),
                                       [version](const Step& s) { return s.from == version; });
        // A step that would go past the target is not run, and the chain ends there without a
        // failure.
        if (step == steps.end() || step->to > target)
            return true;
        if (!runStep(*step, versionKey, context, announcer, result))
            return false;
        version = step->to;
    }
    return true;
}

} // namespace

// For example "DBVer" gives "DBVer_Rozpracovano".
QString stepInProgressKey(const QString& versionKey)
{
    return versionKey + QStringLiteral("_Rozpracovano");
}

// Counts every step whose end version lies in (version, target], whether or not the chain would
// reach it. With version 5 and target 7, steps ending at 6 and 7 count, and a step ending at 5
// does not.
int pendingWeight(const std::vector<Step>& steps, int version, int target)
{
    int sum = 0;
    for (const Step& step : steps)
        if (step.to > version && step.to <= target)
            sum += step.weight;
    return sum;
}

int stationVersion(db::Firebird& firebird)
{
    return firebird.getUserSetting(QString::fromLatin1(kStationVersionKey), 0);
}

int receiptsVersion(db::Firebird& firebird)
{
    return firebird.getUserSetting(QString::fromLatin1(kReceiptsVersionKey), 0);
}

UpgradeResult upgrade(db::Firebird& firebird, UpgradeProgress* progress, int stationTarget,
                      int receiptsTarget)
{
    UpgradeResult result;
    const int station = stationVersion(firebird);
    const int receipts = receiptsVersion(firebird);
    // An upgrade is needed when either stored version is below its target.
    result.upgradeNeeded = station < stationTarget || receipts < receiptsTarget;
    if (result.upgradeNeeded) {
        if (progress)
            progress->begin(pendingWeight(stationSteps(), station, stationTarget)
                            + pendingWeight(receiptsSteps(), receipts, receiptsTarget));
        UpgradeContext context(firebird, progress);
        SectionAnnouncer announcer(progress, result);
        // The receipts chain runs only when the station chain returned true, that is, when no
        // station step failed.
        if (runChain(stationSteps(), QString::fromLatin1(kStationVersionKey), station, stationTarget, context,
                     announcer, result))
            runChain(receiptsSteps(), QString::fromLatin1(kReceiptsVersionKey), receipts, receiptsTarget, context,
                     announcer, result);
        if (progress)
            progress->end();
    }
    // Read back from the database, so the result shows the versions actually committed, including
    // those reached before a failure.
    result.stationVersion = stationVersion(firebird);
    result.receiptsVersion = receiptsVersion(firebird);
    return result;
}

} // namespace db::schema
