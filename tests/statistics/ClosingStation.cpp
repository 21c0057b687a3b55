/*
 * Builds one demo station database per test program in SetUpTestSuite, clears its documents and
 * jobs before each test in SetUp, and frees it in a global environment's TearDown; execute and
 * value run SQL on connection 0.
 */
#include "ClosingStation.h"

// Closes and removes the database when the test program ends.
class ClosingStationCleanup : public ::testing::Environment
{
public:
    void TearDown() override
    {
        delete ClosingStation::s_firebird;
        delete ClosingStation::s_database;
        ClosingStation::s_firebird = nullptr;
        ClosingStation::s_database = nullptr;
    }
};

namespace {
[[maybe_unused]] ::testing::Environment* const kCleanup
    = ::testing::AddGlobalTestEnvironment(new ClosingStationCleanup);
}

void ClosingStation::SetUpTestSuite()
{
    // Every suite deriving from ClosingStation calls this, and the set pointer makes later calls
    // keep the first database.
    if (s_firebird)
        return;
    s_database = new testsupport::TestDatabase;
    s_firebird = new db::Firebird;
    s_database->open(*s_firebird);
    stationdb::CreateOptions options;
    options.demo = true;
    stationdb::create(*s_firebird, options);
}

void ClosingStation::SetUp()
{
    testsupport::records::clear(connection());
    m_writer = std::make_unique<testsupport::records::DocumentWriter>(connection());
}

void ClosingStation::execute(const QString& sql)
{
    connection().executeImmediate(sql);
}

QString ClosingStation::value(const QString& sql)
{
    db::Query q(connection());
    q.setSql(sql);
    q.prepare();
    q.open();
    // No row and a NULL first field both give an empty string.
    const QString text = q.eof() || q.field(0).isNull() ? QString() : q.field(0).asString().trimmed();
    q.close();
    return text;
}
