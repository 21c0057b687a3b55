// The print dispatcher on the real CUPS queues of scripts/cups-test-queues:
// paper widths read from the queues, jobs and their titles as the scheduler
// records them, and the printed PDFs read back from the file devices.
#include "DemoStation.h"
#include "FakePrompts.h"

#include "printing/CupsPrinterSystem.h"
#include "printing/TiskovaSluzba.h"

#include "common/TextEncoding.h"
#include "settings/DataModul.h"
#include "support/CupsQueues.h"
#include "support/TempProgramDir.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using testsupport::CupsQueues;

namespace {

// What the queue's file device holds: the last job's output.
std::unique_ptr<testsupport::ReportPdf> output(const QString& queue)
{
    const QString path = CupsQueues::outputPath(queue);
    return std::make_unique<testsupport::ReportPdf>([&path](const QString& copy) { return QFile::copy(path, copy); });
}

class CupsPrintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(CupsQueues::notReady(), QString());
        demo::supplier(1, {});
        settings::Nastaveni& n = demo::kontext().dataModul.nastaveni();
        n.TiskUctenky = settings::Tisk{};
        n.TiskUctenky.VybratPredTiskem = 0;
    }

    // Prints the document on the queue as the fixed receipt printer and
    // returns the jobs that came out.
    std::vector<CupsQueues::Job> print(int id, const QString& queue, int jobs = 1)
    {
        demo::kontext().dataModul.nastaveni().TiskUctenky.Tiskarna = queue;
        const int last = CupsQueues::lastJobId(queue);
        EXPECT_TRUE(service.tiskDokladu(id));
        return CupsQueues::waitForJobs(queue, last, jobs);
    }

    printing::CupsPrinterSystem printers;
    FakePrompts prompts;
    printing::TiskovaSluzba service{demo::kontext(), printers, prompts};
};

} // namespace

TEST_F(CupsPrintTest, QueuesReportTheirPaperWidths)
{
    std::map<QString, printing::InstalledPrinter> found;
    for (const printing::InstalledPrinter& p : printers.printers())
        found[p.name] = p;
    struct Case
    {
        QString queue;
        int width;
        bool pdf;
    };
    for (const Case& c : {Case{CupsQueues::kA4, 2100, false}, Case{CupsQueues::kRoll80, 800, false},
                          Case{CupsQueues::kRoll58, 480, false}, Case{CupsQueues::kPdf, 2100, true}}) {
        ASSERT_EQ(found.count(c.queue), 1u) << c.queue.toStdString();
        EXPECT_EQ(found[c.queue].paperWidth, c.width) << c.queue.toStdString();
        EXPECT_TRUE(found[c.queue].hasSettings);
        EXPECT_EQ(found[c.queue].isPdfQueue, c.pdf) << c.queue.toStdString();
    }
}

// Each queue's paper picks its layout; the job carries the receipt's title.
TEST_F(CupsPrintTest, ReceiptPrintsOnEachPaper)
{
    testsupport::DocumentSpec doc;
    doc.number = "P00077/26";
    doc.items = {{.vehicle = 1, .description = 1, .price = "1500,00"}};
    const int id = demo::document(doc);
    struct Case
    {
        QString queue;
        const char* pageSize;
        const char* begins;
    };
    const Case cases[] = {
        {CupsQueues::kA4, "595.28 x 841.89 pts (A4)", "Účtenka za hotové - daňový doklad"},
        {CupsQueues::kRoll80, "226.77 x 841.89 pts", "Účtenka - daňový doklad"},
        {CupsQueues::kRoll58, "136.06 x 841.89 pts", "Účtenka - daňový doklad"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.queue.toStdString());
        const auto jobs = print(id, c.queue);
        ASSERT_EQ(jobs.size(), 1u);
        EXPECT_EQ(jobs[0].name.toStdString(), "Účtenka č. P00077/26");
        const auto pdf = output(c.queue);
        ASSERT_TRUE(pdf->ok());
        EXPECT_EQ(pdf->info("Page size").toStdString(), c.pageSize);
        const QString text = pdf->text().simplified();
        EXPECT_TRUE(text.startsWith(c.begins)) << text.toStdString();
        EXPECT_TRUE(text.contains("1BA2345 - ŠKODA OCTAVIA"));
        EXPECT_TRUE(text.contains("1 500,00 Kč"));
    }
    EXPECT_TRUE(prompts.informations.isEmpty());
}

TEST_F(CupsPrintTest, A4ReceiptPrintsTheSuppliersRuns)
{
    demo::supplier(1, {.runs = 3});
    testsupport::DocumentSpec doc;
    doc.number = "P00078/26";
    const auto jobs = print(demo::document(doc), CupsQueues::kA4, 3);
    ASSERT_EQ(jobs.size(), 3u);
    for (const CupsQueues::Job& job : jobs)
        EXPECT_EQ(job.name.toStdString(), "Účtenka č. P00078/26");
}

// The cups-pdf queue would leave the file where nobody at the counter looks.
TEST_F(CupsPrintTest, PdfQueueWritesIntoTisky)
{
    testsupport::DocumentSpec doc;
    doc.number = "P00079/26";
    const int last = CupsQueues::lastJobId(CupsQueues::kPdf);
    demo::kontext().dataModul.nastaveni().TiskUctenky.Tiskarna = CupsQueues::kPdf;
    ASSERT_TRUE(service.tiskDokladu(demo::document(doc)));
    EXPECT_EQ(CupsQueues::lastJobId(CupsQueues::kPdf), last);
    EXPECT_TRUE(QFile::exists(service.posledniPdf()));
    EXPECT_TRUE(service.posledniPdf().startsWith(demo::programDir() + "/Tisky/Účtenka č. P00079-26 "));
}

namespace {

// The program run as the station application runs it: "/PRINT id", with a
// configuration that opens the demo database through the embedded engine and
// prints receipts on the A4 test queue without a dialog.
class PrintOnly : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(CupsQueues::notReady(), QString());
        demo::supplier(1, {});
        // The program opens "ORVIX-TECHNIK.FDB" of its database folder.
        const QString folder = m_dir.filePath("data");
        QDir().mkpath(folder);
        ASSERT_TRUE(QFile::link(demo::databasePath(), folder + "/ORVIX-TECHNIK.FDB"));
        const QByteArray config =
            "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<konfigurace>\r\n  <databaze>\r\n"
            "    <vestavena>1</vestavena>\r\n    <heslo>" + testsupport::TestDatabase::sysdbaPassword().toUtf8()
            + "</heslo>\r\n    <dbAdresar>" + folder.toUtf8() + "/</dbAdresar>\r\n    <fbClient>"
            + testsupport::TestDatabase::clientLibrary().toUtf8()
            + "</fbClient>\r\n  </databaze>\r\n  <Vaduvod>\r\n    <tiskarny>\r\n"
              "      <uctenky vyberPredTiskem=\"0\" tiskarna=\"" + CupsQueues::kA4.toUtf8()
            + "\"/>\r\n    </tiskarny>\r\n  </Vaduvod>\r\n</konfigurace>\r\n";
        QFile file(m_dir.filePath("Orvix-Vaduvod Setup.xml"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(config);
    }

    int run(const QString& id)
    {
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ORVIX_PROGRAM_DIR", m_dir.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        program.setProcessEnvironment(env);
        program.start(QDir(testsupport::binDir()).filePath("orvix-uctenky"), {"/PRINT", id});
        if (!program.waitForFinished(60000) || program.exitStatus() != QProcess::NormalExit)
            return -1;
        return program.exitCode();
    }

    QString log() const
    {
        QFile file(m_dir.filePath("Orvix-Vaduvod.log"));
        return file.open(QIODevice::ReadOnly) ? common::fromWin1250(file.readAll()) : QString();
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(PrintOnly, ValidIdPrintsTheDocumentAndEndsWithZero)
{
    testsupport::DocumentSpec doc;
    doc.number = "P00090/26";
    const int id = demo::document(doc);
    const int last = CupsQueues::lastJobId(CupsQueues::kA4);
    EXPECT_EQ(run(QString::number(id)), 0) << log().toStdString();
    const auto jobs = CupsQueues::waitForJobs(CupsQueues::kA4, last, 1);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].name.toStdString(), "Účtenka č. P00090/26");
    const auto pdf = output(CupsQueues::kA4);
    EXPECT_TRUE(pdf->text().contains("P00090/26"));
}

// An argument that names no document prints nothing, says why in the
// application log and ends with 2.
TEST_F(PrintOnly, ArgumentThatNamesNoDocumentEndsWithTwo)
{
    const int last = CupsQueues::lastJobId(CupsQueues::kA4);
    EXPECT_EQ(run("abc"), 2);
    EXPECT_TRUE(log().contains("Tisk dokladu /PRINT abc: není číslo dokladu, nic nebylo vytištěno.")) << log().toStdString();
    EXPECT_EQ(run("987654"), 2);
    EXPECT_TRUE(log().contains("Tisk dokladu /PRINT 987654: Doklad (id 987654) nebyl v databázi nalezen."));
    EXPECT_EQ(CupsQueues::lastJobId(CupsQueues::kA4), last);
}
