#include "db/schema/SchemaCheck.h"

#include "db/schema/Upgrade.h"

#include "db/Error.h"
#include "db/Firebird.h"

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
                                     const QString& mainWindowCaption, const QString& telephone)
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
        write(QStringLiteral("Požadovaná verze DB pro STK/SME: %1").arg(RequiredStationVersion));
        write(QStringLiteral("Aktuální verze DB pro STK/SME: %1").arg(station));
        write(QStringLiteral("Požadovaná verze DB pro Účtenky: %1").arg(RequiredReceiptsVersion));
        write(QStringLiteral("Aktuální verze DB pro Účtenky: %1").arg(receipts));
        if (station < RequiredStationVersion || receipts < RequiredReceiptsVersion) {
            write(QStringLiteral("Provedení aktualizace databáze"));
            firebird.reConn();
            const UpgradeResult upgraded = upgrade(firebird, progress);
            result.upgraded = upgraded.upgradeNeeded;
            section = upgraded.lastSection;
            result.error = upgraded.error;
            station = upgraded.stationVersion;
            receipts = upgraded.receiptsVersion;
        }
    } catch (const db::Error& error) {
        result.error = error.message();
    }
    if (station < RequiredStationVersion || receipts < RequiredReceiptsVersion)
        result.fatalError = fatalText(section, station, receipts, mainWindowCaption, telephone);
    return result;
}

QString SchemaCheck::fatalText(const QString& section, int stationVersion, int receiptsVersion,
                               const QString& mainWindowCaption, const QString& telephone)
{
    const QChar cr(u'\r');
    return QStringLiteral("Aktualizace databáze se nezdařila !") + cr + cr
        + QStringLiteral("K závadě došlo při úpravě oddílu \"") + section + QStringLiteral("\".") + cr
        + QStringLiteral("Aktuální verze databáze jsou:") + cr
        + QStringLiteral("- Orvix-Technik: %1 (má být %2)").arg(stationVersion).arg(RequiredStationVersion) + cr
        + QStringLiteral("- Orvix-Účtenky: %1 (má být %2)").arg(receiptsVersion).arg(RequiredReceiptsVersion) + cr
        + cr
        + QStringLiteral("Kontaktujte prosím neprodleně autora aplikace na telefonním čísle %1.").arg(telephone)
        + cr + cr + QStringLiteral("Aplikaci ") + mainWindowCaption + QStringLiteral(" nelze spustit, bude ukončena.");
}

} // namespace db::schema
