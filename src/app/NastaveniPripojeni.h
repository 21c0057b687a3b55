#pragma once

#include <QString>

namespace db {
class Firebird;
}
namespace settings {
struct Nastaveni;
}

namespace app {

// The connection settings of the configuration file on the main connection
// slot, and the client library on all slots.
void nastavitPripojeni(db::Firebird& firebird, const settings::Nastaveni& nastaveni);
// The station database of the configured folder.
QString cestaDatabaze(const settings::Nastaveni& nastaveni);

} // namespace app
