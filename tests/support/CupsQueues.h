#pragma once

#include <QString>

#include <vector>

namespace testsupport {

// The CUPS queues that scripts/cups-test-queues creates for the printing
// tests. Their devices are files: each job's output (a PDF) replaces
// outputPath(queue), where a test reads back what was printed.
//
//   ASSERT_EQ(testsupport::CupsQueues::notReady(), QString());
//   const int last = testsupport::CupsQueues::lastJobId(testsupport::CupsQueues::kA4);
//   ... print on "orvix-a4" ...
//   const auto jobs = testsupport::CupsQueues::waitForJobs(testsupport::CupsQueues::kA4, last, 1);
//   testsupport::ReportPdf pdf(testsupport::CupsQueues::outputPath(testsupport::CupsQueues::kA4));
class CupsQueues
{
public:
    static inline const QString kA4 = QStringLiteral("orvix-a4");         // A4, paper width 2100
    static inline const QString kRoll80 = QStringLiteral("orvix-roll80"); // 80 x 297 mm, 800
    static inline const QString kRoll58 = QStringLiteral("orvix-roll58"); // 48 x 297 mm, 480
    static inline const QString kPdf = QStringLiteral("PDF");             // the cups-pdf queue

    struct Job
    {
        int id = 0;
        QString name; // the job title
    };

    // Empty when the scheduler runs and the queues exist; otherwise what is
    // missing, with the command that creates it.
    static QString notReady();
    static QString outputPath(const QString& queue);
    // The ids of the queue's completed jobs, oldest first.
    static std::vector<int> completedJobIds(const QString& queue);
    static QString jobName(const QString& queue, int id);
    static int lastJobId(const QString& queue);
    // Waits until no job of the queue is pending and at least count jobs with
    // ids above afterJobId are completed; returns those jobs (fewer on time-out).
    static std::vector<Job> waitForJobs(const QString& queue, int afterJobId, int count, int timeoutMs = 30000);
};

} // namespace testsupport
