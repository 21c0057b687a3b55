#pragma once

// What the benchmarks over a station database share: the median of timed
// runs, the process's CPU time, and a demo station filled and measured
// through the embedded engine and then over TCP.

#include "db/Error.h"
#include "db/Firebird.h"
#include "StationDatabase.h"
#include "support/TestDatabase.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace bench {

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// The process's CPU time in ms: the embedded engine works in this process, so
// it shows the work whatever else loads the machine.
inline double cpuMs()
{
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Opens a fresh test database through the embedded engine and makes the demo
// station in it.
inline void openDemoStation(testsupport::TestDatabase& database, db::Firebird& firebird)
{
    database.open(firebird);
    stationdb::CreateOptions options;
    options.demo = true;
    stationdb::create(firebird, options);
}

// A fresh demo station filled by fill, then measure(firebird, "embedded") and,
// with tcp, measure(firebird, "tcp") on the same file over the test server.
// Returns the exit code: 1 with the reason on stderr when the database fails.
inline int onDemoStation(const char* name, const std::function<void(db::Firebird&)>& fill,
                         const std::function<void(db::Firebird&, const char*)>& measure, bool tcp = true)
{
    try {
        testsupport::TestDatabase database;
        db::Firebird firebird;
        openDemoStation(database, firebird);
        fill(firebird);
        measure(firebird, "embedded");
        firebird.closeDatabase();
        if (tcp) {
            database.open(firebird, testsupport::TestDatabase::Mode::Server);
            measure(firebird, "tcp");
            firebird.closeDatabase();
        }
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s: %s\n", name, qPrintable(e.message()));
        return 1;
    }
    return 0;
}

} // namespace bench
