// Prints the median time of composing one A4 receipt-like report (header box,
// ten item lines, recapitulation box), laying it out and writing it to PDF,
// and of printing a real receipt of a demo station database into a PDF.

#include "../BenchStation.h"
#include "SampleReceipt.h"
#include "StationDatabase.h"

#include "db/Firebird.h"
#include "printing/PrintPrompts.h"
#include "printing/PrinterSystem.h"
#include "printing/RptUctenka.h"
#include "printing/TiskovaSluzba.h"
#include "settings/DataModul.h"
#include "support/TestDatabase.h"
#include "support/TestDocuments.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using bench::median;

// Printed to stdout with exit code 0 for --help, and to stderr with exit code 2 for any other
// argument that is not a complete "--runs N" pair.
const char* const Usage = R"(bench_printing - timings of the report engine

Usage: bench_printing [--runs N]

Composes the sample A4 receipt (header box, 10 item lines, recapitulation box),
lays it out and writes it to a PDF file in a temporary folder, N times
(default 50, after 5 unmeasured), and prints the median of each step and of
the whole in milliseconds. Then does the same a few times for a landscape list
of 1000 rows of 11 fields (the size of a month's register), for scale.

Last, on a demo station database (embedded engine, created in
/tmp/orvix-testdb, a few seconds) with a receipt of 10 items, N times: the A4
receipt loaded with its queries, laid out and written to PDF; and the whole
print dispatcher call on a machine without printers, which writes the PDF
into "Tisky" of a temporary program folder. Target: 50 ms.
Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
)";

// Milliseconds since start as a double, so steps well under a millisecond stay visible; each step
// in timeReport is read from one shared start, and step lengths are differences of these
// cumulative readings.
double since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Builds the landscape list used for scale: rows detail records of 11 columns named pole0 to
// pole10, a page header with a title and a page number, and one detail band whose fields are bound
// to those column names.
std::unique_ptr<printing::Report> list(int rows)
{
    using namespace printing;
    auto report = std::make_unique<Report>();
    report->setPage(PageSetup::a4(QPageLayout::Landscape));
    const TextStyle body{.font = {.pointSize = 8}};
    QStringList columns;
    for (int c = 0; c < 11; ++c)
        columns << QStringLiteral("pole%1").arg(c);
    report->detail().setColumns(columns);
    report->detail().reserve(rows);
    for (int r = 0; r < rows; ++r) {
        QStringList values;
        for (int c = 0; c < 11; ++c)
            values << QStringLiteral("Údaj %1/%2 řádku").arg(r).arg(c);
        report->detail().append(values);
    }
    Band& header = report->band(BandKind::PageHeader).setHeight(10);
    header.addLabel({0, 0, 150, 6}, "Seznam vydaných dokladů", body.withSize(12).bold());
    header.addPageNumber({200, 0, 77, 5}, "List: %1 / %2", body.right());
    Band& row = report->band(BandKind::Detail).setHeight(4.5);
    // The background is computed from the print context's row number, so odd rows get light grey
    // and even rows white.
    row.setBackground([](const PrintContext& c) { return c.row() % 2 ? QColor(0xF5, 0xF5, 0xF5) : QColor(Qt::white); });
    for (int c = 0; c < 11; ++c)
        row.addField({c * 25.0, 0, 24.5, 4.5}, columns[c], c == 3 ? body.right() : body);
    return report;
}

// Times making a report (composing it, or loading it from the database),
// laying it out and writing it to PDF, and prints the medians of the steps.
bool timeReport(const char* heading, const char* firstStep, int runs, const QString& path,
                const std::function<std::shared_ptr<const printing::Report>()>& make)
{
    // Layout and PDF times come from subtracting cumulative readings: made at 3.0 ms, laid out at
    // 7.5 and written at 12.0 give 3.0, 4.5, 4.5 and a total of 12.0.
    std::vector<double> made, layout, pdf, total;
    // Starting at -5 runs five warm-up passes through the whole path; the i < 0 check drops their
    // times.
    for (int i = -5; i < runs; ++i) {
        const auto start = Clock::now();
        const auto report = make();
        const double madeAt = since(start);
        const printing::Document document = report->layout();
        const double laidOut = since(start);
        // A failed write stops the whole benchmark with false, even in a warm-up pass, so no
        // median is printed over partial data.
        if (!document.writePdf(path)) {
            std::fprintf(stderr, "bench_printing: cannot write %s\n", qPrintable(path));
            return false;
        }
        const double written = since(start);
        if (i < 0)
            continue;
        made.push_back(madeAt);
        layout.push_back(laidOut - madeAt);
        pdf.push_back(written - laidOut);
        total.push_back(written);
    }
    std::printf("%s, %d runs (median)\n", heading, runs);
    std::printf("  %-9s %7.2f ms\n", firstStep, median(made));
    std::printf("  layout    %7.2f ms\n", median(layout));
    std::printf("  write PDF %7.2f ms\n", median(pdf));
    std::printf("  total     %7.2f ms  (target <= 50 ms)\n", median(total));
    return true;
}

// The dispatcher's windows and printers on a machine without a printer.
class NoPrinters : public printing::PrinterSystem, public printing::PrintPrompts
{
public:
    // No installed printers, so the dispatcher has no device to send to.
    std::vector<printing::InstalledPrinter> printers() override { return {}; }
    // Any print request reports failure.
    bool print(const printing::Document&, const QString&) override { return false; }
    // Declines every request to choose a printer.
    std::optional<Choice> choosePrinter(const QStringList&, int) override { return std::nullopt; }
    // Warnings, information and busy indicators are swallowed, so no window waits for an answer
    // during timing.
    void warn(const QString&) override {}
    void inform(const QString&) override {}
    void showBusy(const QString&) override {}
    void hideBusy() override {}
    // Returns true for every heading it is asked about.
    bool headingWithNumber(const QString&) override { return true; }
};

// Opens a demo station, inserts one 10-item document, and times loading it through RptUctenka; it
// then times the whole dispatcher call for the same id. Returns 0, or 1 when the PDF cannot be
// written, and main passes that on as the exit code.
int benchDatabaseReceipt(int runs)
{
    QTemporaryDir programDir;
    testsupport::TestDatabase database;
    db::Firebird firebird;
    bench::openDemoStation(database, firebird);
    testsupport::setSupplierPrint(firebird.connection(0), 1, {});
    testsupport::DocumentSpec doc;
    doc.customer = 1;
    doc.note = 1;
    // The spec's default items are cleared first, so the document holds exactly the ten added
    // below.
    doc.items.clear();
    for (int i = 0; i < 10; ++i)
        doc.items.push_back({.vehicle = 1 + i % 9, .description = 1 + i, .vatRate = i % 3 == 0 ? 3 : 4});
    const int id = testsupport::insertDocument(firebird.connection(0), doc);

    settings::DataModul dataModul(programDir.path());
    const printing::KontextTisku kontext{firebird, dataModul, {}};
    const bool written = timeReport("A4 receipt from the database, 10 items", "load", runs,
                                    programDir.filePath("receipt.pdf"), [&kontext, id] {
                                        auto report = std::make_shared<printing::RptUctenka>(kontext);
                                        report->nactiData(id);
                                        // Aliasing shared_ptr: it points at the Report inside the
                                        // RptUctenka but owns the whole RptUctenka, so the loader
                                        // and its loaded data live as long as timeReport uses the
                                        // Report.
                                        return std::shared_ptr<const printing::Report>(report, &report->report());
                                    });
    if (!written)
        return 1;

    NoPrinters none;
    // The one NoPrinters object serves as both the printer system and the prompts.
    printing::TiskovaSluzba service(kontext, none, none);
    std::vector<double> dispatcher;
    // Five unmeasured calls come first, then runs timed ones. The result of tiskDokladu is not
    // looked at; only its duration is.
    for (int i = -5; i < runs; ++i) {
        const auto start = Clock::now();
        service.tiskDokladu(id);
        if (i >= 0)
            dispatcher.push_back(since(start));
    }
    std::printf("Print dispatcher, the same receipt into a PDF of \"Tisky\", %d runs (median)\n", runs);
    std::printf("  total     %7.2f ms  (target <= 50 ms)\n", median(dispatcher));
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    int runs = 50;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            // A count below 1, or text that is not a number (atoi gives 0), becomes 1.
            runs = std::max(1, std::atoi(argv[++i]));
        } else {
            // Any other argument prints the usage, including a trailing --runs with no value; only
            // --help exits 0, everything else exits 2.
            std::fputs(Usage, std::strcmp(argv[i], "--help") == 0 ? stdout : stderr);
            return std::strcmp(argv[i], "--help") == 0 ? 0 : 2;
        }
    }
    // The offscreen platform lets the GUI application start without a display; a platform already
    // set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A QGuiApplication rather than a core one, since laying out and painting text to PDF needs
    // the GUI platform.
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath("receipt.pdf");

    const bool sampleWritten = timeReport("A4 receipt, 10 lines", "compose", runs, path, [] {
        // Wrapped as a shared_ptr to a const Report so it fits the maker that timeReport expects.
        return std::shared_ptr<const printing::Report>(sample::receipt({.lines = 10, .copies = 1}));
    });
    if (!sampleWritten)
        return 1;

    // The list runs a tenth as often: 50 runs give 5, and any count under 20 gives 1.
    const int listRuns = std::max(1, runs / 10);
    std::vector<double> listLayout, listTotal;
    int pages = 0;
    for (int i = 0; i < listRuns; ++i) {
        const auto start = Clock::now();
        const auto report = list(1000);
        const printing::Document document = report->layout();
        listLayout.push_back(since(start));
        // Only the last run's page count is kept, for the printed heading.
        pages = document.pageCount();
        document.writePdf(path);
        listTotal.push_back(since(start));
    }
    std::printf("List, 1000 rows of 11 fields, %d pages, %d runs (median)\n", pages, listRuns);
    std::printf("  compose and layout %7.2f ms\n", median(listLayout));
    std::printf("  total with PDF     %7.2f ms\n", median(listTotal));
    // The database receipt runs last, and its result becomes the program's exit code.
    return benchDatabaseReceipt(runs);
}
