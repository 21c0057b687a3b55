#include "support/CupsQueues.h"

#include "support/ReportPdf.h"

#include <QDeadlineTimer>
#include <QTemporaryFile>
#include <QThread>

#include <algorithm>

namespace testsupport {

namespace {

// Asks only for completed jobs and displays only job-id, so the parser below can keep just the
// lines that are whole numbers.
const char* const kGetJobs = R"({
    NAME "Completed jobs"
    OPERATION Get-Jobs
    GROUP operation-attributes-tag
    ATTR charset attributes-charset utf-8
    ATTR language attributes-natural-language en
    ATTR uri printer-uri $uri
    ATTR name requesting-user-name $user
    ATTR keyword which-jobs completed
    ATTR keyword requested-attributes job-id
    STATUS successful-ok
    DISPLAY job-id
}
)";

// The list of jobs leaves out the names of jobs the scheduler keeps only on
// disk; each job is asked for its own. Names are private to their owner: the
// request names the user (who printed in the tests), which the local socket vouches for.
const char* const kGetJobName = R"({
    NAME "Job name"
    OPERATION Get-Job-Attributes
    GROUP operation-attributes-tag
    ATTR charset attributes-charset utf-8
    ATTR language attributes-natural-language en
    ATTR uri printer-uri $uri
    ATTR integer job-id $job
    ATTR name requesting-user-name $user
    ATTR keyword requested-attributes job-name
    STATUS successful-ok
    DISPLAY job-name
}
)";

// Returns an empty string when the temporary file cannot be opened. -c selects ipptool's CSV
// output, and each -d defines one name=value variable.
QString ipp(const QString& queue, const char* request, const QStringList& variables)
{
    QTemporaryFile test;
    if (!test.open())
        return {};
    test.write(request);
    test.flush();
    QStringList arguments{QStringLiteral("-c")};
    for (const QString& v : variables)
        arguments << QStringLiteral("-d") << v;
    arguments << QStringLiteral("ipp://localhost/printers/") + queue << test.fileName();
    return runTool(QStringLiteral("ipptool"), arguments);
}

// Gives "user=<name>" for $user, falling back to root when USER is unset or empty.
QString user()
{
    const QString name = qEnvironmentVariable("USER");
    return QStringLiteral("user=") + (name.isEmpty() ? QStringLiteral("root") : name);
}

} // namespace

QString CupsQueues::notReady()
{
    const QString howTo = QStringLiteral(" (run: bash scripts/cups-test-queues)");
    if (!runTool(QStringLiteral("lpstat"), {QStringLiteral("-r")}).contains(QLatin1String("is running")))
        return QStringLiteral("the CUPS scheduler is not running") + howTo;
    for (const QString& queue : {kA4, kRoll80, kRoll58}) {
        // A queue counts as ready only when lpstat -v shows its device pointing at
        // outputPath(queue). A queue with any other device is reported as missing.
        if (!runTool(QStringLiteral("lpstat"), {QStringLiteral("-v"), queue}).contains(outputPath(queue)))
            return QStringLiteral("the queue %1 is missing").arg(queue) + howTo;
    }
    return {};
}

QString CupsQueues::outputPath(const QString& queue)
{
    // For example, kA4 without ORVIX_CUPS_OUT gives /var/spool/orvix-cups-test/orvix-a4.pdf.
    const QString folder = qEnvironmentVariable("ORVIX_CUPS_OUT", QStringLiteral("/var/spool/orvix-cups-test"));
    return folder + QLatin1Char('/') + queue + QStringLiteral(".pdf");
}

std::vector<int> CupsQueues::completedJobIds(const QString& queue)
{
    std::vector<int> ids;
    for (const QString& line : ipp(queue, kGetJobs, {user()}).split(u'\n')) {
        bool number = false;
        // Lines that are not whole integers, such as headers and blank lines, are skipped. The
        // sort puts the lowest ids first.
        const int id = line.trimmed().toInt(&number);
        if (number)
            ids.push_back(id);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

QString CupsQueues::jobName(const QString& queue, int id)
{
    const QStringList lines =
        ipp(queue, kGetJobName, {user(), QStringLiteral("job=%1").arg(id)}).split(u'\n', Qt::SkipEmptyParts);
    // Skips the first non-empty line and takes the second, with its quotes removed. The result is
    // empty when fewer lines come back.
    return lines.value(1).remove(u'"');
}

int CupsQueues::lastJobId(const QString& queue)
{
    const std::vector<int> ids = completedJobIds(queue);
    // 0 when the queue has no completed jobs, so every real job id counts as newer.
    return ids.empty() ? 0 : ids.back();
}

std::vector<CupsQueues::Job> CupsQueues::waitForJobs(const QString& queue, int afterJobId, int count, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    std::vector<int> done;
    // do–while polls at least once, even with a timeout of 0. Each pass rebuilds done from
    // scratch.
    do {
        done.clear();
        for (int id : completedJobIds(queue)) {
            if (id > afterJobId)
                done.push_back(id);
        }
        // The queue counts as pending while lpstat -o prints anything for it.
        const bool pending = !runTool(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue}).trimmed().isEmpty();
        if (!pending && int(done.size()) >= count)
            break;
        QThread::msleep(100);
    } while (!deadline.hasExpired());
    std::vector<Job> jobs;
    for (int id : done)
        jobs.push_back({id, jobName(queue, id)});
    return jobs;
}

} // namespace testsupport
