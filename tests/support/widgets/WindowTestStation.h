#pragma once

#include "support/TempProgramDir.h"
#include "support/TestDatabase.h"
#include "support/widgets/TestContext.h"

#include "StationDatabase.h"

#include <QString>
#include <QVariant>

#include <memory>

namespace testsupport {

// A station database made once for a window test program, and for each test
// a copy of it with a fresh program folder and the main window's side
// (TestContext) open on it:
//
//   void initTestCase() { m_stanice = std::make_unique<WindowTestStation>(options); }
//   void init()         { m_stanice->setUp(); }
//   void cleanup()      { m_stanice->tearDown(); }
class WindowTestStation
{
public:
    explicit WindowTestStation(const stationdb::CreateOptions& options);

    void setUp();
    void tearDown();

    TestContext& context() { return *m_kontext; }
    const TempProgramDir& programDir() const { return *m_dir; }

    // The first column of the first row (a null value without rows).
    QVariant value(const QString& sql);
    // The columns of the first row, trimmed and joined by '|'.
    QString row(const QString& sql);
    // Every row so, in the order of the query.
    QStringList rows(const QString& sql);
    void execute(const QString& sql);

private:
    TestDatabase m_template;
    std::unique_ptr<TempProgramDir> m_dir;
    std::unique_ptr<TestDatabase> m_database;
    std::unique_ptr<TestContext> m_kontext;
};

} // namespace testsupport
