// Prints the median time of composing one A4 receipt-like report (header box,
// ten item lines, recapitulation box), laying it out and writing it to PDF.

#include "SampleReceipt.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const char* const Usage = R"(bench_printing - timings of the report engine

Usage: bench_printing [--runs N]

Composes the sample A4 receipt (header box, 10 item lines, recapitulation box),
lays it out and writes it to a PDF file in a temporary folder, N times
(default 50, after 5 unmeasured), and prints the median of each step and of
the whole in milliseconds. Then does the same a few times for a landscape list
of 1000 rows of 11 fields (the size of a month's register), for scale.
Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
)";

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

double since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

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
    row.setBackground([](const PrintContext& c) { return c.row() % 2 ? QColor(0xF5, 0xF5, 0xF5) : QColor(Qt::white); });
    for (int c = 0; c < 11; ++c)
        row.addField({c * 25.0, 0, 24.5, 4.5}, columns[c], c == 3 ? body.right() : body);
    return report;
}

} // namespace

int main(int argc, char* argv[])
{
    int runs = 50;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fputs(Usage, std::strcmp(argv[i], "--help") == 0 ? stdout : stderr);
            return std::strcmp(argv[i], "--help") == 0 ? 0 : 2;
        }
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath("receipt.pdf");

    std::vector<double> compose, layout, pdf, total;
    for (int i = -5; i < runs; ++i) {
        const auto start = Clock::now();
        const auto report = sample::receipt({.lines = 10, .copies = 1});
        const double composed = since(start);
        const printing::Document document = report->layout();
        const double laidOut = since(start);
        if (!document.writePdf(path)) {
            std::fprintf(stderr, "bench_printing: cannot write %s\n", qPrintable(path));
            return 1;
        }
        const double written = since(start);
        if (i < 0)
            continue;
        compose.push_back(composed);
        layout.push_back(laidOut - composed);
        pdf.push_back(written - laidOut);
        total.push_back(written);
    }
    std::printf("A4 receipt, 10 lines, %d runs (median)\n", runs);
    std::printf("  compose   %7.2f ms\n", median(compose));
    std::printf("  layout    %7.2f ms\n", median(layout));
    std::printf("  write PDF %7.2f ms\n", median(pdf));
    std::printf("  total     %7.2f ms  (target <= 50 ms)\n", median(total));

    const int listRuns = std::max(1, runs / 10);
    std::vector<double> listLayout, listTotal;
    int pages = 0;
    for (int i = 0; i < listRuns; ++i) {
        const auto start = Clock::now();
        const auto report = list(1000);
        const printing::Document document = report->layout();
        listLayout.push_back(since(start));
        pages = document.pageCount();
        document.writePdf(path);
        listTotal.push_back(since(start));
    }
    std::printf("List, 1000 rows of 11 fields, %d pages, %d runs (median)\n", pages, listRuns);
    std::printf("  compose and layout %7.2f ms\n", median(listLayout));
    std::printf("  total with PDF     %7.2f ms\n", median(listTotal));
    return 0;
}
