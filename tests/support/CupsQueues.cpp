#include "support/CupsQueues.h"

#include "support/ReportPdf.h"

#include <QDeadlineTimer>
#include <QTemporaryFile>
#include <QThread>

namespace testsupport {

namespace {

// Job names are private to their owner: the request names the user (root,
// who prints in the tests), which the local socket vouches for.
const char* const kGetJobs = R"({
    NAME "Completed jobs"
    OPERATION Get-Jobs
    GROUP operation-attributes-tag
    ATTR charset attributes-charset utf-8
    ATTR language attributes-natural-language en
    ATTR uri printer-uri $uri
    ATTR name requesting-user-name $user
    ATTR keyword which-jobs completed
    ATTR keyword requested-attributes job-id,job-name
    STATUS successful-ok
    DISPLAY job-id
    DISPLAY job-name
}
)";

} // namespace

QString CupsQueues::notReady()
{
    const QString howTo = QStringLiteral(" (run: bash scripts/cups-test-queues)");
    if (!runTool(QStringLiteral("lpstat"), {QStringLiteral("-r")}).contains(QLatin1String("is running")))
        return QStringLiteral("the CUPS scheduler is not running") + howTo;
    for (const QString& queue : {kA4, kRoll80, kRoll58}) {
        if (!runTool(QStringLiteral("lpstat"), {QStringLiteral("-v"), queue}).contains(outputPath(queue)))
            return QStringLiteral("the queue %1 is missing").arg(queue) + howTo;
    }
    return {};
}

QString CupsQueues::outputPath(const QString& queue)
{
    const QString folder = qEnvironmentVariable("ORVIX_CUPS_OUT", QStringLiteral("/var/spool/orvix-cups-test"));
    return folder + QLatin1Char('/') + queue + QStringLiteral(".pdf");
}

std::vector<CupsQueues::Job> CupsQueues::completedJobs(const QString& queue)
{
    QTemporaryFile test;
    if (!test.open())
        return {};
    test.write(kGetJobs);
    test.flush();
    const QString user = qEnvironmentVariable("USER", QStringLiteral("root"));
    const QString out = runTool(QStringLiteral("ipptool"),
                                {QStringLiteral("-c"), QStringLiteral("-d"), QStringLiteral("user=") + user,
                                 QStringLiteral("ipp://localhost/printers/") + queue, test.fileName()});
    std::vector<Job> jobs;
    for (const QString& line : out.split(u'\n')) {
        const qsizetype comma = line.indexOf(u',');
        bool number = false;
        const int id = line.left(comma).toInt(&number);
        if (comma > 0 && number)
            jobs.push_back({id, line.mid(comma + 1).remove(u'"')});
    }
    return jobs;
}

int CupsQueues::lastJobId(const QString& queue)
{
    const std::vector<Job> jobs = completedJobs(queue);
    return jobs.empty() ? 0 : jobs.back().id;
}

std::vector<CupsQueues::Job> CupsQueues::waitForJobs(const QString& queue, int afterJobId, int count, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    std::vector<Job> done;
    do {
        done.clear();
        for (const Job& job : completedJobs(queue)) {
            if (job.id > afterJobId)
                done.push_back(job);
        }
        const bool pending = !runTool(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue}).trimmed().isEmpty();
        if (!pending && int(done.size()) >= count)
            break;
        QThread::msleep(100);
    } while (!deadline.hasExpired());
    return done;
}

} // namespace testsupport
