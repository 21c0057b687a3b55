/*
 * Copies the database section of the settings onto connection slot 0 and sets the client library,
 * and builds the station database path from the configured folder.
 */
#include "app/NastaveniPripojeni.h"

#include "db/Firebird.h"
#include "settings/Nastaveni.h"

namespace app {

void nastavitPripojeni(db::Firebird& firebird, const settings::Nastaveni& nastaveni)
{
    const auto& d = nastaveni.Databaze;
    db::SlotSettings& slot = firebird.settings(0);
    slot.userName = d.UserName;
    slot.password = d.Password;
    slot.codePage = d.Charset;
    slot.protocol = d.Protocol;
    slot.embedded = d.Vestavena;
    slot.port = d.Port;
    firebird.setClientLibrary(d.FBClient);
}

QString cestaDatabaze(const settings::Nastaveni& nastaveni)
{
    // Plain concatenation: Adresar must already end with a separator.
    return nastaveni.Databaze.Adresar + QStringLiteral("ORVIX-TECHNIK.FDB");
}

} // namespace app
