// Workstations as processes of their own over TCP against one station
// database: two saving at the same time, and one killed with SIGKILL at
// random points of its work. Afterwards every document, item and number of
// the station must be as the checks of StationCheck demand.
//
// ORVIX_RELIABILITY_CASH (default 500; invoices a fifth of it) and
// ORVIX_RELIABILITY_KILLS (default 200) make a shorter run while iterating.

#include "StationCheck.h"

#include "db/Firebird.h"
#include "StationDatabase.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

constexpr int kSupplier = 3;
using Mode = testsupport::TestDatabase::Mode;

int setting(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

QString workerProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/reliability_worker");
}

class ReliabilityTest : public ::testing::Test
{
protected:
    // The demo station with a supplier of the test's own, closed again so
    // that the workers and the checks all go through the server.
    void SetUp() override
    {
        m_database.open(m_firebird);
        stationdb::CreateOptions options;
        options.demo = true;
        stationdb::create(m_firebird, options);
        addTestSupplier(m_firebird, kSupplier);
        m_firebird.closeDatabase();
    }

    std::unique_ptr<QProcess> startWorker(int customer, const QStringList& work) const
    {
        auto process = std::make_unique<QProcess>();
        process->start(workerProgram(),
                       QStringList{m_database.path(), QString::number(kSupplier), QString::number(customer)} + work);
        EXPECT_TRUE(process->waitForStarted(10000)) << qPrintable(process->errorString());
        return process;
    }

    QStringList check()
    {
        m_database.open(m_firebird, Mode::Server);
        return checkStation(m_firebird, kSupplier);
    }

    testsupport::TestDatabase m_database;
    db::Firebird m_firebird;
};

TEST_F(ReliabilityTest, TwoWorkstationsSavingAtOnceUseEveryNumberOnce)
{
    const int cash = setting("ORVIX_RELIABILITY_CASH", 500);
    const int invoices = std::max(1, cash / 5);
    QElapsedTimer time;
    time.start();
    // Demo customers 1 and 2: each workstation invoices its own customer's bases.
    std::vector<std::unique_ptr<QProcess>> workers;
    for (const int customer : {1, 2})
        workers.push_back(
            startWorker(customer, {QStringLiteral("workstation"), QString::number(cash), QString::number(invoices)}));
    for (auto& w : workers) {
        ASSERT_TRUE(w->waitForFinished(300000)) << "a workstation did not finish within five minutes";
        EXPECT_EQ(w->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(w->exitCode(), 0) << w->readAllStandardError().toStdString();
    }
    const double seconds = double(time.elapsed()) / 1000.0;

    const QStringList faults = check();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(countDocuments(m_firebird, kSupplier, QStringLiteral("receipts")), 2 * cash);
    EXPECT_EQ(countDocuments(m_firebird, kSupplier, QStringLiteral("bases")), 2 * invoices);
    EXPECT_EQ(countDocuments(m_firebird, kSupplier, QStringLiteral("invoices")), 2 * invoices);
    std::printf("two workstations: %d receipts, %d bases and %d invoices each, in %.1f s\n", cash, invoices, invoices,
                seconds);
}

TEST_F(ReliabilityTest, KillsAtRandomPointsLoseAndDoubleNothing)
{
    const int kills = setting("ORVIX_RELIABILITY_KILLS", 200);
    const quint32 seed = QRandomGenerator::global()->generate();
    std::printf("seed of the kill points: %u\n", seed);
    QRandomGenerator random(seed);
    QElapsedTimer time;
    time.start();
    // What the worker was doing when it was killed: its last letter, '.' between operations.
    std::map<char, int> during;
    for (int i = 0; i < kills; ++i) {
        auto worker = startWorker(4, {QStringLiteral("random"), QString::number(random.generate())});
        // The first letter comes once the worker is connected and at work.
        ASSERT_TRUE(worker->waitForReadyRead(30000)) << worker->readAllStandardError().toStdString();
        QThread::msleep(random.bounded(250));
        ASSERT_EQ(worker->state(), QProcess::Running)
            << "the worker ended by itself: " << worker->readAllStandardError().toStdString();
        worker->kill();
        ASSERT_TRUE(worker->waitForFinished(10000));
        const QByteArray marks = worker->readAllStandardOutput();
        ++during[marks.isEmpty() ? '.' : marks.back()];
    }
    const double seconds = double(time.elapsed()) / 1000.0;

    // A workstation started after the last kill still saves and invoices, continuing each series.
    auto last = startWorker(4, {QStringLiteral("workstation"), QStringLiteral("5"), QStringLiteral("1")});
    ASSERT_TRUE(last->waitForFinished(60000));
    EXPECT_EQ(last->exitCode(), 0) << last->readAllStandardError().toStdString();

    const QStringList faults = check();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    std::printf("%d kills in %.1f s: %d saving a receipt, %d saving a basis, %d invoicing, %d cancelling,"
                " %d between operations; %d receipts, %d bases, %d invoices kept\n",
                kills, seconds, during['s'], during['b'], during['i'], during['c'], during['.'],
                countDocuments(m_firebird, kSupplier, QStringLiteral("receipts")),
                countDocuments(m_firebird, kSupplier, QStringLiteral("bases")),
                countDocuments(m_firebird, kSupplier, QStringLiteral("invoices")));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
