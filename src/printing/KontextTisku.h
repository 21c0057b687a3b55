#pragma once

#include <functional>

namespace db {
class Firebird;
}
namespace settings {
class DataModul;
}

namespace printing {

// What the printing services need of the process: the database module, the
// settings module (printer roles, table colours, developer log, program
// folder) and the main window's connection check ReConn.
struct KontextTisku
{
    db::Firebird& firebird;
    settings::DataModul& dataModul;
    std::function<void()> reConn;
};

} // namespace printing
