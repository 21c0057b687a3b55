#pragma once

#include <functional>

namespace db {
class Firebird;
}
namespace settings {
class DataModul;
}
namespace statistics {
struct UzaverkaFiltr;
}

namespace printing {

// What the printing services need of the process: the database module, the
// settings module (printer roles, table colours, developer log, program
// folder), the main window's connection check ReConn and the closing filter
// the main window keeps for the closing reports (none where nothing prints
// them).
struct KontextTisku
{
    db::Firebird& firebird;
    settings::DataModul& dataModul;
    std::function<void()> reConn;
    statistics::UzaverkaFiltr* tiskUzaverkyData = nullptr;
};

} // namespace printing
