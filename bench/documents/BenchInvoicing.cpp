// Prints the median time of making an invoice of 200 lines from ten invoice
// bases, and of loading an invoice with logo and QR code, laying it out and
// writing it to PDF, on a demo station database (embedded engine).

#include "../BenchLibrary.h"
#include "../BenchStation.h"
#include "../Workloads.h"

#include "documents/Fakturace.h"
#include "printing/QrPlatba.h"
#include "printing/RptFaktura.h"

#include "db/Firebird.h"
#include "db/Query.h"
#include "settings/DataModul.h"
#include "StationDatabase.h"
#include "support/TestDatabase.h"
#include "support/TestDocuments.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Printed on stdout with exit code 0 for --help, and on stderr with exit code 2 for any other
// argument, including --runs without a number.
const char* const kPouziti = R"(bench_invoicing - timings of invoicing
Usage: bench_invoicing [--runs N]
On a demo station database (embedded engine, created in /tmp/orvix-testdb):
makes an invoice of 200 lines from ten invoice bases of a customer of its own
through the invoicing service, N times (default 15; target 200 ms); then loads
an invoice of 10 lines with the supplier's logo and its QR code
(libqrcodes.so of ORVIX_BIN_DIR or the benchmark's folder), lays it out and
writes it to PDF, 3N times after 5 unmeasured (target 80 ms). Prints medians.
)";

// Milliseconds elapsed since start, on the steady clock.
double od(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char* argv[])
{
    int runs = 15;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fputs(kPouziti, std::strcmp(argv[i], "--help") == 0 ? stdout : stderr);
            return std::strcmp(argv[i], "--help") == 0 ? 0 : 2;
        }
    }
    // Uses the offscreen platform unless the caller chose one, so the QGuiApplication needed for
    // layout and PDF can start without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir slozka;
    // The temporary folder becomes ORVIX_PROGRAM_DIR, and the QR library named by
    // QrPlatba::kKnihovna is linked into it from the benchmark's folder.
    qputenv("ORVIX_PROGRAM_DIR", QFile::encodeName(slozka.path()));
    QFile::link(QString::fromStdString(bench::binDir(argv[0])) + "/" + printing::QrPlatba::kKnihovna,
                slozka.filePath(printing::QrPlatba::kKnihovna));

    testsupport::TestDatabase databaze;
    db::Firebird firebird;
    bench::openDemoStation(databaze, firebird);
    bench::supplierWithLogoAndAccount(firebird);

    documents::Fakturace fakturace(firebird, 1);
    std::vector<double> tvorba;
    // Each run takes a new customer (ids 8000 to 8014 for the default 15) with 200 new lines in
    // ten bases. radky is called before the clock starts, so only vytvorit is timed.
    for (int i = 0; i < runs; ++i) {
        const int c = bench::customer(firebird, 8000 + i);
        bench::invoiceBases(firebird, c, 200);
        fakturace.radky(c);
        const auto start = Clock::now();
        const auto faktura = fakturace.vytvorit(bench::invoiceRequest(c), 10);
        tvorba.push_back(od(start));
        // A failed invoice ends the benchmark with exit code 1 after its time has been recorded.
        if (!faktura)
            return 1;
    }
    std::printf("invoice of 200 lines from 10 bases, %d runs (median)\n  %7.2f ms  (target <= 200 ms)\n", runs,
                bench::median(tvorba));

    const int c = bench::customer(firebird, 9000);
    // invoiceBases with 10 lines makes ten bases of one item each, since max(1, 10 / 10) is 1.
    bench::invoiceBases(firebird, c, 10);
    const int id = fakturace.vytvorit(bench::invoiceRequest(c), 10)->id;
    settings::DataModul dataModul(slozka.path());
    const printing::KontextTisku kontext{firebird, dataModul, {}};
    std::vector<double> pdf;
    // Starting at -5 gives five unmeasured rounds, then 3 × runs measured ones: 45 for the default
    // 15.
    for (int i = -5; i < 3 * runs; ++i) {
        const auto start = Clock::now();
        // A new report is made in each round, so loading, layout and PDF writing all fall inside
        // the timing.
        printing::RptFaktura report(kontext);
        report.nactiData(id);
        // A non-empty chybaQr counts as failure even when the PDF was written.
        if (!report.report().layout().writePdf(slozka.filePath("faktura.pdf")) || !report.chybaQr().isEmpty()) {
            std::fprintf(stderr, "bench_invoicing: no PDF with a QR code: %s\n", qPrintable(report.chybaQr()));
            return 1;
        }
        if (i >= 0)
            pdf.push_back(od(start));
    }
    std::printf("invoice PDF with logo and QR code, 10 lines, %d runs (median)\n  %7.2f ms  (target <= 80 ms)\n",
                3 * runs, bench::median(pdf));
    return 0;
}
