/*
 * Keeps one demo station alive for a whole test program behind the functions the header declares.
 * setUp builds a temporary program folder and a test database opened through Firebird, then
 * creates the demo schema and data; tearDown destroys them. Every other function reaches the
 * station through one global pointer, so each may only be called between setUp and tearDown.
 */
#include "DemoStation.h"

#include "StationDatabase.h"

#include "db/Firebird.h"
#include "db/Query.h"
#include "settings/DataModul.h"
#include "support/TempProgramDir.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace demo {

namespace {

// Members are built in declaration order: the program folder exists before dataModul takes its
// path, and firebird and dataModul exist before the print context that refers to them.
struct Station
{
    testsupport::TempProgramDir programDir;
    testsupport::TestDatabase database;
    db::Firebird firebird;
    settings::DataModul dataModul{programDir.path()};
    printing::KontextTisku kontext{firebird, dataModul, {}};
};

Station* g_station = nullptr;

} // namespace

void setUp()
{
    g_station = new Station;
    // The database is opened on the Firebird handle before the demo contents are created through
    // it.
    g_station->database.open(g_station->firebird);
    stationdb::CreateOptions options;
    options.demo = true;
    stationdb::create(g_station->firebird, options);
}

void tearDown()
{
    // Deleting the station destroys its members in reverse order, the context first and the
    // program folder last.
    delete g_station;
    g_station = nullptr;
}

db::Connection& connection()
{
    return g_station->firebird.connection(0);
}

const printing::KontextTisku& kontext()
{
    return g_station->kontext;
}

QString programDir()
{
    return g_station->programDir.path();
}

QString databasePath()
{
    return g_station->database.path();
}

void execute(const QString& sql, const QVariantMap& params)
{
    db::Query q(connection());
    q.setSql(sql);
    q.prepare();
    for (auto it = params.begin(); it != params.end(); ++it)
        q.setParam(it.key(), it.value());
    q.execute();
}

void supplier(int id, const testsupport::SupplierPrint& print)
{
    testsupport::setSupplierPrint(connection(), id, print);
}

int document(const testsupport::DocumentSpec& doc)
{
    return testsupport::insertDocument(connection(), doc);
}

int vehicle(const QString& registration, const QString& vin)
{
    return testsupport::insertVehicle(connection(), registration, vin);
}

std::unique_ptr<testsupport::ReportPdf> render(printing::Sestava& report, int dokladId)
{
    report.nactiData(dokladId);
    const printing::Document document = report.report().layout();
    // Layout warnings fail the test without stopping it; the PDF is still written and returned.
    EXPECT_TRUE(document.warnings().isEmpty()) << document.warnings().join(", ").toStdString();
    auto pdf = std::make_unique<testsupport::ReportPdf>(document);
    EXPECT_TRUE(pdf->ok()) << pdf->error().toStdString();
    return pdf;
}

} // namespace demo
