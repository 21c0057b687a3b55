// Times the upgrade of a large station database from version 0 (station 0,
// receipts 0) and the part of it spent in the row loops.
#include "StationDatabase.h"
#include "support/TestDatabase.h"

#include "db/Connection.h"
#include "db/Firebird.h"
#include "db/Query.h"
#include "db/schema/Upgrade.h"

#include <QElapsedTimer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <utility>
#include <vector>

namespace {

// Number of jobs. Each job also gets one row in either Inspection or InspectionSME, so the two
// tables together hold as many rows as Jobs.
constexpr int kJobCount = 100000;

// Attributes the time between two announcements to the first of them and
// sums the intervals of the data passes that hold row loops.
class LoopTimer : public db::schema::UpgradeProgress
{
public:
    // begin only starts the clock; the count it receives is ignored, as is advance's.
    void begin(int) override { m_clock.start(); }
    // Sections and captions both close the running stretch, but only a caption can open a
    // data-pass loop.
    void section(const QString& caption) override { mark(caption, false); }
    // Passes true so that mark can recognise the captions whose data pass is a row loop.
    void caption(const QString& caption) override { mark(caption, true); }
    void advance(int) override {}
    void end() override { mark({}, false); }

    // Sum of the stretches marked as loops, in milliseconds of the clock started in begin.
    qint64 loopMs() const { return m_loopMs; }
    // The longest stretches, "caption: ms", longest first.
    QStringList slowest(int count) const
    {
        // The copy is sorted, so slowest can be called again without reordering the record; a
        // count larger than the number of stretches just gives fewer lines.
        auto sorted = m_stretches;
        std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        QStringList lines;
        for (int i = 0; i < count && i < int(sorted.size()); ++i)
            lines << QStringLiteral("%1: %2 ms").arg(sorted[i].first).arg(sorted[i].second);
        return lines;
    }

private:
    // Closes the stretch begun at the previous announcement and opens a new one. Its length, now -
    // m_since, is added to the loop sum if that stretch was a loop, and recorded under its caption
    // unless the caption is empty. Announcements at 100 ms and 250 ms give the first one 150 ms.
    void mark(const QString& caption, bool dataPass)
    {
        const qint64 now = m_clock.elapsed();
        if (m_inLoop)
            m_loopMs += now - m_since;
        // The stretch before the first announcement has no caption and is not listed; end() closes
        // the last one and leaves an empty caption.
        if (!m_current.isEmpty())
            m_stretches.emplace_back(m_current, now - m_since);
        m_current = caption;
        m_since = now;
        // The link sections hold nothing but their loops; the other two
        // sections are loops only in their data pass.
        m_inLoop = caption.startsWith(QString::fromUtf8("Vazby účtenek a prohlídek"))
            || (dataPass
                && (caption == QString::fromUtf8("Kategorie vozidel")
                    || caption == QString::fromUtf8("Vazby účtenka - kategorie ceny")));
    }

    QElapsedTimer m_clock;
    QString m_current;
    std::vector<std::pair<QString, qint64>> m_stretches;
    // Clock reading at which the current stretch began.
    qint64 m_since = 0;
    qint64 m_loopMs = 0;
    // Whether the current stretch is counted into m_loopMs when it closes.
    bool m_inLoop = false;
};

// Every third id (3, 6, 9 and so on) is an SME job with protocol "SME-3" and so on, plus a row in
// InspectionSME. The rest are "STK-1", "STK-2" and so on, with a row in Inspection. All rows go in
// one transaction.
void fillJobs(db::Firebird& firebird)
{
    db::Connection& connection = firebird.connection(0);
    db::Transaction transaction(connection);
    db::Query job(connection);
    job.setSql(QStringLiteral("INSERT INTO Jobs (id, protocolNumber, sme, inspectionStatus) VALUES (:id, :p, :sme, 4)"));
    job.prepare();
    db::Query inspection(connection);
    inspection.setSql(QStringLiteral("INSERT INTO Inspection (id, protocolNumber) VALUES (:id, :p)"));
    inspection.prepare();
    db::Query measurement(connection);
    measurement.setSql(QStringLiteral("INSERT INTO InspectionSME (id, protocolNumber) VALUES (:id, :p)"));
    measurement.prepare();
    for (int id = 1; id <= kJobCount; ++id) {
        const bool sme = id % 3 == 0;
        const QString protocol = QStringLiteral("%1-%2").arg(sme ? "SME" : "STK").arg(id);
        job.setParam(QStringLiteral("id"), id);
        job.setParam(QStringLiteral("p"), protocol);
        job.setParam(QStringLiteral("sme"), sme ? 1 : 0);
        job.execute();
        // Picks which prepared insert receives the job's id and protocol.
        db::Query& target = sme ? measurement : inspection;
        target.setParam(QStringLiteral("id"), id);
        target.setParam(QStringLiteral("p"), protocol);
        target.execute();
    }
    transaction.commit();
}

} // namespace

int main()
{
    try {
        testsupport::TestDatabase database;
        db::Firebird firebird;
        database.open(firebird);
        // The version 0 base is created before the rows are filled, so the upgrade has real data
        // to walk through.
        stationdb::createStationBase(firebird.connection(0));
        fillJobs(firebird);
        std::printf("station database of version 0 with %d jobs and %d inspections\n", kJobCount, kJobCount);

        LoopTimer timer;
        QElapsedTimer clock;
        clock.start();
        // The timer receives the upgrade's announcements, while the clock measures the whole call
        // including them.
        const db::schema::UpgradeResult result = db::schema::upgrade(firebird, &timer);
        const qint64 totalMs = clock.elapsed();
        if (result.failed) {
            std::fprintf(stderr, "upgrade failed in \"%s\": %s\n", qPrintable(result.lastSection),
                         qPrintable(result.error));
            return 1;
        }
        std::printf("upgrade to %d/%d: %.2f s in total (target under 60 s)\n", result.stationVersion,
                    result.receiptsVersion, totalMs / 1000.0);
        std::printf("row loops: %.2f s, %.1f %% of the total\n", timer.loopMs() / 1000.0,
                    totalMs > 0 ? 100.0 * timer.loopMs() / totalMs : 0.0);
        for (const QString& line : timer.slowest(6))
            std::printf("  %s\n", qPrintable(line));
        // Exit code 2 when the upgrade succeeded but took 60 s or more; failures and exceptions
        // give 1.
        return totalMs < 60000 ? 0 : 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
