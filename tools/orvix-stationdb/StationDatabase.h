#pragma once

#include "db/schema/Step.h"

#include <QString>

#include <functional>

namespace db {
class Firebird;
class Connection;
}

// Creation of station databases for the demo and the tests.
namespace stationdb {

struct CreateOptions
{
    int stationVersion = 30;    // 0: the station tables as they stood before the program's station steps
    int receiptsVersion = db::schema::kRequiredReceiptsVersion; // 0: no receipts tables
    bool demo = false;          // fill a small realistic station
    int scale = 0;              // with demo: a history of this many documents before the demo's own
};

// Creates the station tables of version 0 with their placeholder rows on an
// open, empty database (slot 0 of firebird), then brings it to the versions
// asked for with the program's own upgrade code, then fills the demo data.
// Throws db::Error, or std::invalid_argument for versions that do not exist.
void create(db::Firebird& firebird, const CreateOptions& options,
            const std::function<void(const QString&)>& log = {});

// Only the station tables of version 0 and their placeholder rows.
void createStationBase(db::Connection& connection);

// Station versions a database can be created at: 0 and 2 to 30 (no step ends at 1).
bool isValidStationVersion(int version);

} // namespace stationdb
