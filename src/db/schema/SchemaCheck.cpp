#include "db/schema/SchemaCheck.h"

#include "db/schema/ProgramIndexes.h"
#include "db/schema/Upgrade.h"

#include "db/Error.h"
#include "db/Firebird.h"

#include <optional>

namespace db::schema {

namespace {

// A forced re-connection inside the check fires the after-connect handler
// again; that nested call must not start a second upgrade on the same
// connection while the first one runs.
bool g_running = false;

class RunningGuard
{
public:
    RunningGuard() { g_running = true; }
    ~RunningGuard() { g_running = false; }
    RunningGuard(const RunningGuard&) = delete;
    RunningGuard& operator=(const RunningGuard&) = delete;
};

// Hands the progress of one step at a time through to the caller's progress,
// which was begun once for all pending steps.
class StepProgress : public UpgradeProgress
{
public:
    explicit StepProgress(UpgradeProgress* progress) : m_progress(progress) {}

    void begin(int) override {}
    void section(const QString& caption) override { m_progress->section(caption); }
    void caption(const QString& caption) override { m_progress->caption(caption); }
    void advance(int ticks) override { m_progress->advance(ticks); }
    void end() override {}

private:
    UpgradeProgress* m_progress;
};

// The target of the step that starts at version, or version itself when no
// step of the chain starts there.
int nextTarget(const std::vector<Step>& steps, int version, int required)
{
    for (const Step& step : steps)
        if (step.from == version && step.to <= required)
            return step.to;
    return version;
}

// The pending steps as one upgrade would run them (station steps first, the
// receipts steps only when no station step failed), each step a run of its
// own, so that a stop takes effect between two steps.
UpgradeResult upgradeStepwise(db::Firebird& firebird, UpgradeProgress* progress,
                              const std::function<bool()>& stopRequested, bool& stopped)
{
    UpgradeResult total;
    total.upgradeNeeded = true;
    total.stationVersion = stationVersion(firebird);
    total.receiptsVersion = receiptsVersion(firebird);
    if (progress)
        progress->begin(pendingWeight(stationSteps(), total.stationVersion, kRequiredStationVersion)
                        + pendingWeight(receiptsSteps(), total.receiptsVersion, kRequiredReceiptsVersion));
    std::optional<StepProgress> stepProgress;
    if (progress)
        stepProgress.emplace(progress);
    for (;;) {
        int station = total.stationVersion;
        int receipts = total.receiptsVersion;
        if (station < kRequiredStationVersion)
            station = nextTarget(stationSteps(), station, kRequiredStationVersion);
        if (station == total.stationVersion && receipts < kRequiredReceiptsVersion)
            receipts = nextTarget(receiptsSteps(), receipts, kRequiredReceiptsVersion);
        if (station == total.stationVersion && receipts == total.receiptsVersion)
            break;
        if (stopRequested && stopRequested()) {
            stopped = true;
            break;
        }
        const UpgradeResult step = upgrade(firebird, stepProgress ? &*stepProgress : nullptr, station, receipts);
        total.lastSection = step.lastSection;
        total.error = step.error;
        total.failed = step.failed;
        const bool moved = step.stationVersion != total.stationVersion || step.receiptsVersion != total.receiptsVersion;
        total.stationVersion = step.stationVersion;
        total.receiptsVersion = step.receiptsVersion;
        if (step.failed || !moved)
            break;
    }
    if (progress)
        progress->end();
    return total;
}

} // namespace

QString SchemaCheck::defaultTelephone()
{
    return QStringLiteral("+420 000 000 000");
}

QString SchemaCheck::busyTitle()
{
    return QStringLiteral("Aktualizace databáze...");
}

SchemaCheck::Result SchemaCheck::run(db::Firebird& firebird, UpgradeProgress* progress,
                                     const std::function<void(const QString&)>& log, const QString& host,
                                     const QString& mainWindowCaption, const QString& telephone,
                                     const std::function<bool()>& stopRequested)
{
    Result result;
    if (g_running)
        return result;
    RunningGuard guard;
    const auto write = [&log](const QString& line) {
        if (log)
            log(line);
    };

    write(QStringLiteral("Databáze připojena k ") + host);
    int station = 0;
    int receipts = 0;
    QString section;
    try {
        station = stationVersion(firebird);
        receipts = receiptsVersion(firebird);
        write(QStringLiteral("Požadovaná verze DB pro STK/SME: %1").arg(kRequiredStationVersion));
        write(QStringLiteral("Aktuální verze DB pro STK/SME: %1").arg(station));
        write(QStringLiteral("Požadovaná verze DB pro Účtenky: %1").arg(kRequiredReceiptsVersion));
        write(QStringLiteral("Aktuální verze DB pro Účtenky: %1").arg(receipts));
        if (station < kRequiredStationVersion || receipts < kRequiredReceiptsVersion) {
            write(QStringLiteral("Provedení aktualizace databáze"));
            firebird.reConn();
            bool stopped = false;
            const UpgradeResult upgraded = upgradeStepwise(firebird, progress, stopRequested, stopped);
            if (stopped)
                write(QStringLiteral("Aktualizace databáze přerušena ukončením aplikace."));
            result.upgraded = upgraded.upgradeNeeded;
            section = upgraded.lastSection;
            result.error = upgraded.error;
            station = upgraded.stationVersion;
            receipts = upgraded.receiptsVersion;
        }
    } catch (const db::Error& error) {
        result.error = error.message();
    }
    if (station < kRequiredStationVersion || receipts < kRequiredReceiptsVersion) {
        result.fatalError = fatalText(section, station, receipts, mainWindowCaption, telephone);
        return result;
    }
    // The program's own indexes only speed queries up: a station that cannot
    // create one now (another station holds the table) works on without it.
    try {
        createProgramIndexes(firebird);
    } catch (const db::Error& error) {
        write(QStringLiteral("Index databáze se nepodařilo vytvořit: ") + error.message());
    }
    return result;
}

QString SchemaCheck::fatalText(const QString& section, int stationVersion, int receiptsVersion,
                               const QString& mainWindowCaption, const QString& telephone)
{
    const QChar cr(u'\r');
    return QStringLiteral("Aktualizace databáze se nezdařila !") + cr + cr
        + QStringLiteral("K závadě došlo při úpravě oddílu \"") + section + QStringLiteral("\".") + cr
        + QStringLiteral("Aktuální verze databáze jsou:") + cr
        + QStringLiteral("- Orvix-Technik: %1 (má být %2)").arg(stationVersion).arg(kRequiredStationVersion) + cr
        + QStringLiteral("- Orvix-Účtenky: %1 (má být %2)").arg(receiptsVersion).arg(kRequiredReceiptsVersion) + cr + cr
        + QStringLiteral("Kontaktujte prosím neprodleně autora aplikace na telefonním čísle %1.").arg(telephone) + cr
        + cr + QStringLiteral("Aplikaci ") + mainWindowCaption + QStringLiteral(" nelze spustit, bude ukončena.");
}

} // namespace db::schema
