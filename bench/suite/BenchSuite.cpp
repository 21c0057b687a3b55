// The program's main paths timed on a busy station, through the embedded
// engine and over TCP, printed as one Markdown table.

#include "../BenchLibrary.h"
#include "../BenchStation.h"
#include "../Workloads.h"
#include "RawReplay.h"

#include "admin/FrmPrihlaseni.h"
#include "app/CommandLine.h"
#include "app/FrmOrvixMain.h"
#include "db/Connection.h"
#include "db/Firebird.h"
#include "db/Query.h"
#include "db/Rows.h"
#include "db/schema/ProgramIndexes.h"
#include "db/schema/Upgrade.h"
#include "db/StatementTrace.h"
#include "documents/Fakturace.h"
#include "documents/FrmNovyDoklad.h"
#include "documents/PodkladyDokladu.h"
#include "documents/UlozeniDokladu.h"
#include "documents/VydaneDoklady.h"
#include "printing/KontextTisku.h"
#include "printing/QrPlatba.h"
#include "printing/RptFaktura.h"
#include "printing/RptUctenka.h"
#include "ScaleFill.h"
#include "settings/DataModul.h"
#include "statistics/UzaverkaTrzeb.h"
#include "support/TempProgramDir.h"
#include "support/TestDatabase.h"
#include "support/widgets/MessageAnswers.h"

#include "ProgramRun.h"
#include "StationFile.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>
#include <QSysInfo>
#include <QTableView>
#include <QThread>
#include <QTimer>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <sys/utsname.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using testsupport::TestDatabase;

// Printed by main when parse fails: to stdout with exit code 0 when the first argument is --help,
// otherwise to stderr with exit code 2.
const char* const kUsage = R"(bench_suite - the program's main paths on a busy station

Usage: bench_suite [--documents N] [--runs N] [--mode embedded|tcp|both]

Makes a demo station with N documents (default 100000) through the scale fill
of orvix-stationdb, with 50 inspections waiting for their document, then times
through the embedded engine and over TCP to the server on 127.0.0.1:3050:
  - the program started as a new process until it has checked its database;
  - the main window made, connected and checked until the login window shows;
  - the login until the main window shows its menu and suppliers;
  - the new-document window with the 50 waiting inspections;
  - saving a 10-item cash document;
  - the register opened on the last full month (first page, count, total,
    waiting bases) and a search in it;
  - an invoice made from 200 lines of ten bases;
  - the closing of that month (detailed list, VAT breakdown, daily overview);
  - a receipt of 10 items and an invoice of 10 lines written to PDF.
It prints a Markdown table with the median of --runs runs (default 11, after
one unmeasured), the target the issues set, and for the rows that are database
work only the same statements replayed through the bare Firebird OO API on an
attachment of its own (`raw`, timed in turns with the program) and the ratio
program/raw.

SYSDBA's password comes from ORVIX_SYSDBA_PASSWORD; the server must run
(bash scripts/fb-server start). Run as root, as the tests are, so that the
server can open the station's file.
)";

// Milliseconds since start as a double, so short steps keep their fractions.
double since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Options
{
    int documents = 100000;
    int runs = 11;
    // Indexed by Mode; both are on unless --mode picks one.
    bool modes[2] = {true, true};
};

// The values double as indexes into Options::modes and into Row's program and raw arrays.
enum Mode { Embedded = 0, Tcp = 1 };

const char* modeName(int mode)
{
    return mode == Embedded ? "embedded" : "TCP";
}

TestDatabase::Mode databaseMode(int mode)
{
    return mode == Embedded ? TestDatabase::Mode::Embedded : TestDatabase::Mode::Server;
}

// One line of the table.
struct Row
{
    QString work;
    // Printed as a dash when empty.
    QString target; // as the issues set it; empty when they set none
    // Median milliseconds per mode; left empty when that mode was not measured.
    std::optional<double> program[2];
    // Median of the bare replay, set only for rows of database work; a row without it prints
    // dashes for raw and ratio.
    std::optional<double> raw[2];
    QString note;
};

class Table
{
public:
    // Finds the row by its work text or appends a new one. The target is stored only when the row
    // is created, so the second mode's call for the same work lands in the same row.
    Row& row(const QString& work, const QString& target)
    {
        for (Row& r : m_rows) {
            if (r.work == work)
                return r;
        }
        m_rows.push_back({work, target, {}, {}, {}});
        return m_rows.back();
    }

    // A mode left out by --mode, or not measured for a row, prints three dashes. The ratio is
    // program over raw, so 12.0 ms against 8.0 ms prints 1.50×. Notes follow the table, one for
    // each row that has one.
    void print(const Options& options) const
    {
        std::printf("\n| Work | Target | Embedded | raw API | ratio | TCP | raw API | ratio |\n");
        std::printf("|---|---|---:|---:|---:|---:|---:|---:|\n");
        for (const Row& r : m_rows) {
            std::printf("| %s | %s |", qPrintable(r.work), r.target.isEmpty() ? "–" : qPrintable(r.target));
            for (int mode : {Embedded, Tcp}) {
                if (!options.modes[mode] || !r.program[mode]) {
                    std::printf(" – | – | – |");
                    continue;
                }
                std::printf(" %.1f ms |", *r.program[mode]);
                if (r.raw[mode])
                    std::printf(" %.1f ms | %.2f× |", *r.raw[mode], *r.program[mode] / *r.raw[mode]);
                else
                    std::printf(" – | – |");
            }
            std::printf("\n");
        }
        for (const Row& r : m_rows) {
            if (!r.note.isEmpty())
                std::printf("\n- %s: %s", qPrintable(r.work), qPrintable(r.note));
        }
        std::printf("\n");
    }

private:
    std::deque<Row> m_rows; // rows handed out stay where they are
};

// Returns the text after the first colon of the first line that starts with key, trimmed;
// "MemTotal:  16318440 kB" gives "16318440 kB". Gives empty when the file cannot be opened or no
// line matches.
QString firstLine(const QString& path, const QString& key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith(key.toLatin1())) {
            const int colon = line.indexOf(':');
            return QString::fromLatin1(line.mid(colon + 1)).trimmed();
        }
    }
    return {};
}

// The first three fields of /proc/loadavg, the 1-, 5- and 15-minute averages; empty when the file
// cannot be read.
QString loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).section(u' ', 0, 2) : QString();
}

void printMachine()
{
    utsname system{};
    ::uname(&system);
    const QString memory = firstLine(QStringLiteral("/proc/meminfo"), QStringLiteral("MemTotal"));
    // MemTotal is in kB, so its first word divided by 1024 twice gives GB; 16318440 kB prints
    // 15.6.
    std::printf("Machine: %s, %d cores, %.1f GB RAM, %s %s, Qt %s\n",
                qPrintable(firstLine(QStringLiteral("/proc/cpuinfo"), QStringLiteral("model name"))),
                QThread::idealThreadCount(), memory.section(u' ', 0, 0).toDouble() / 1024.0 / 1024.0,
                qPrintable(QSysInfo::prettyProductName()), system.release, qVersion());
}

// --- the station ------------------------------------------------------------

struct Station
{
    // Builds the whole station before any timing, then closes its connection; the rest of the
    // suite only reads its fields and file.
    Station(int documents, int runs);

    StationFile file{{30, db::schema::kRequiredReceiptsVersion, true}};
    std::vector<int> invoiceCustomers; // each with 200 lines on ten bases
    int receipt = 0;                   // a 10-item cash document
    int invoice = 0;                   // an invoice of 10 lines
    QDate month;                       // the last full month of the history
    QString searched;                  // a registration number's start in that month
    // Count of all items after the fill, printed in the heading.
    int items = 0;
};

// Returns the first column of the first row as an int, or 0 when there is no row; used for counts
// and maxima.
int scalar(db::Firebird& firebird, const QString& sql)
{
    db::Query q(firebird.connection());
    q.setSql(sql);
    q.prepare();
    q.open();
    return q.eof() ? 0 : q.field(0).asInt();
}

// The FROM and WHERE part shared by the count below: jobs with no document (doklad=0) and a status
// between kVytvoreno and kDokonceno inclusive. The joins leave out jobs whose vehicle or category
// row is missing.
QString waitingJobs()
{
    return QStringLiteral("FROM Jobs j, Vehicle v, VehicleCategory vc WHERE j.doklad=0 AND j.inspectionStatus>=%1"
                          " AND j.inspectionStatus<=%2 AND j.vehicle=v.id AND v.category=vc.id")
        .arg(documents::PodkladyDokladu::kVytvoreno)
        .arg(documents::PodkladyDokladu::kDokonceno);
}

Station::Station(int documents, int runs)
{
    db::Firebird firebird;
    if (!file.open(firebird))
        throw std::runtime_error("the station's file cannot be opened");
    QElapsedTimer fill;
    fill.start();
    stationdb::ScaleFill(firebird, [](const QString& line) {
        std::fprintf(stderr, "%s\n", qPrintable(line));
    }).fill(documents);
    // The indexes the program adds at its start, made once here so every measurement sees them.
    db::schema::createProgramIndexes(firebird);
    std::fprintf(stderr, "station of %d documents made in %.1f s\n", documents, double(fill.elapsed()) / 1000.0);

    // 50 inspections finished and waiting for their document: the newest of the history.
    const int missing = 50 - scalar(firebird, QStringLiteral("SELECT COUNT(*) ") + waitingJobs());
    if (missing > 0) {
        db::Query newest(firebird.connection());
        // The newest jobs that already have a document are taken, and they must join to a vehicle
        // and a category so that after the update they also pass waitingJobs' joins.
        newest.setSql(QStringLiteral("SELECT FIRST %1 j.id FROM Jobs j, Vehicle v, VehicleCategory vc WHERE j.doklad<>0"
                                     " AND j.vehicle=v.id AND v.category=vc.id ORDER BY j.id DESC")
                          .arg(missing));
        newest.prepare();
        QStringList ids;
        for (newest.open(); !newest.eof(); newest.next())
            ids << newest.field(0).asString();
        newest.close();
        // The ids become the IN list, so rows 9, 8 and 7 give "IN (9,8,7)"; each gets doklad=0 and
        // the finished status.
        firebird.connection().executeImmediate(
            QStringLiteral("UPDATE Jobs SET doklad=0, inspectionStatus=%1 WHERE id IN (%2)")
                .arg(documents::PodkladyDokladu::kDokonceno)
                .arg(ids.join(u',')));
    }

    items = scalar(firebird, QStringLiteral("SELECT COUNT(*) FROM UctenkyUkon"));
    {
        // The last full month of the history (the fill ends its days where its documents run out).
        db::Query last(firebird.connection());
        last.setSql(QStringLiteral("SELECT MAX(datum) FROM UctenkyDoklad WHERE dodavatel=1 AND datum<:demo"));
        last.prepare();
        // Dates from the last seven days are left out of the maximum. The month before the latest
        // remaining date's month is then taken, so it is full: a latest date of 14 May gives 1
        // April.
        last.setParam(QStringLiteral("demo"), QDate::currentDate().addDays(-7));
        last.open();
        const QDate end = last.field(0).asDate();
        month = QDate(end.year(), end.month(), 1).addMonths(-1);
    }
    {
        db::Query q(firebird.connection());
        q.setSql(QStringLiteral("SELECT FIRST 1 regZnacka FROM UctenkyDoklad WHERE dodavatel=1 AND datum>=:od"
                                " AND regZnacka>'' ORDER BY id"));
        q.prepare();
        q.setParam(QStringLiteral("od"), month);
        q.open();
        // The first three characters of the first registration number dated on or after the
        // month's start, trimmed; "1" when there is none.
        searched = q.eof() ? QStringLiteral("1") : q.field(0).asString().trimmed().left(3);
    }

    std::fprintf(stderr, "invoice bases, a receipt and an invoice to print...\n");
    bench::supplierWithLogoAndAccount(firebird);
    // Customer ids start 1000 past the highest existing one, so they stay clear of the fill's
    // customers.
    const int firstCustomer = scalar(firebird, QStringLiteral("SELECT MAX(id) FROM Customer")) + 1000;
    {
        db::Transaction transaction(firebird.connection());
        // Two groups of runs + 1 customers, each with 200 lines: invoicing takes a fresh one for
        // every call, warm-up included, with the first group for embedded and the second for TCP.
        for (int i = 0; i < 2 * (runs + 1); ++i) {
            invoiceCustomers.push_back(bench::customer(firebird, firstCustomer + i));
            bench::invoiceBases(firebird, invoiceCustomers.back(), 200);
        }
        transaction.commit();
    }
    // A separate customer with ten bases, for the 10-line invoice that the PDF row prints.
    const int small = bench::customer(firebird, firstCustomer + 100);
    bench::invoiceBases(firebird, small, 10);
    invoice = documents::Fakturace(firebird, 1).vytvorit(bench::invoiceRequest(small), 10)->id;
    documents::UlozeniDokladu saving(firebird.connection());
    // A row is reserved first, as saving does in the program, and its id comes back in receipt
    // before the 10-item document is saved onto it.
    saving.getDokladID(receipt, 1);
    saving.uloz(receipt, bench::cashDocument(10));
    // Connection 0 is closed, so each mode opens the station's file afresh.
    firebird.closeDatabase(0);
    std::fprintf(stderr, "station ready after %.1f s\n", double(fill.elapsed()) / 1000.0);
}

// --- timing helpers ---------------------------------------------------------

// The median of runs timed calls of work, after one unmeasured.
double medianOf(int runs, const std::function<double()>& work)
{
    std::vector<double> times;
    for (int i = -1; i < runs; ++i) {
        const double ms = work();
        if (i >= 0)
            times.push_back(ms);
    }
    return bench::median(times);
}

double timed(const std::function<void()>& work)
{
    const auto start = Clock::now();
    work();
    return since(start);
}

QByteArray rawTarget(const Station& station, int mode)
{
    const QByteArray path = QFile::encodeName(station.file.path());
    return mode == Embedded ? path : QByteArray("127.0.0.1/3050:") + path;
}

// Takes back the rows a traced write inserted (each "INSERT INTO t (id)"), so
// that its replay writes them again.
void undoInserts(db::Connection& connection, const db::StatementTrace& trace)
{
    // Matches INSERT statements whose column list begins with id, capturing the table name;
    // inserts in any other shape are not undone.
    static const QRegularExpression insert(QStringLiteral("^\\s*INSERT\\s+INTO\\s+(\\w+)\\s*\\(\\s*id\\s*[,)]"),
                                           QRegularExpression::CaseInsensitiveOption);
    // All deletes share one transaction, committed after the last.
    db::Transaction transaction(connection);
    const auto& steps = trace.steps();
    // Walked from the newest step back, so rows are deleted in the reverse of their insert order.
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        const QRegularExpressionMatch match = insert.match(step->sql);
        if (step->kind != db::TracedStep::Kind::Execute || !match.hasMatch())
            continue;
        db::Query remove(connection);
        remove.setSql(QStringLiteral("DELETE FROM %1 WHERE id=:id").arg(match.captured(1)));
        remove.prepare();
        // The id is the first bound value, since the pattern only accepts inserts that list id
        // first.
        remove.setParam(QStringLiteral("id"), step->values.at(0));
        remove.execute();
    }
    transaction.commit();
}

// What an invoice changes of its customer's documents and their items, kept
// before it and put back after it, so that its replay finds the bases waiting
// with their lines ticked, as the program found them.
class CustomerRows
{
public:
    // Snapshots the customer's documents and their items as they stand. The columns after id must
    // line up with the names restore passes to write.
    CustomerRows(db::Connection& connection, int customer)
    {
        m_documents = read(connection,
                           QStringLiteral("SELECT id, fakturovano, viditelne, celkem, celkemFloat FROM UctenkyDoklad"
                                          " WHERE customer=:customer"),
                           customer);
        m_items = read(connection,
                       QStringLiteral("SELECT uu.id, uu.doklad, uu.podkladFa, uu.selected FROM UctenkyUkon uu"
                                      " JOIN UctenkyDoklad ud ON uu.doklad=ud.id WHERE ud.customer=:customer"),
                       customer);
    }

    // Writes every saved column back by id in one transaction. Rows the invoice inserted are left
    // alone here; undoInserts removes those.
    void restore(db::Connection& connection) const
    {
        db::Transaction transaction(connection);
        write(connection,
              QStringLiteral("UPDATE UctenkyDoklad SET fakturovano=:f, viditelne=:v, celkem=:c, celkemFloat=:cf"
                             " WHERE id=:id"),
              {QStringLiteral("f"), QStringLiteral("v"), QStringLiteral("c"), QStringLiteral("cf")}, m_documents);
        write(connection, QStringLiteral("UPDATE UctenkyUkon SET doklad=:d, podkladFa=:p, selected=:s WHERE id=:id"),
              {QStringLiteral("d"), QStringLiteral("p"), QStringLiteral("s")}, m_items);
        transaction.commit();
    }

private:
    using Rows = std::vector<std::vector<QVariant>>; // id first

    // Reads every field of every row as a QVariant, in SELECT order, with id first.
    static Rows read(db::Connection& connection, const QString& sql, int customer)
    {
        db::Query q(connection);
        q.setSql(sql);
        q.prepare();
        q.setParam(QStringLiteral("customer"), customer);
        return db::readRows(q, [](db::Query& r) {
            std::vector<QVariant> row;
            for (int i = 0; i < r.fieldCount(); ++i)
                row.push_back(r.field(i).asVariant());
            return row;
        });
    }

    // Binds row[0] to :id and row[i + 1] to names[i], then executes once per saved row.
    static void write(db::Connection& connection, const QString& sql, const QStringList& names, const Rows& rows)
    {
        db::Query q(connection);
        q.setSql(sql);
        q.prepare();
        for (const std::vector<QVariant>& row : rows) {
            q.setParam(QStringLiteral("id"), row[0]);
            for (int i = 0; i < names.size(); ++i)
                q.setParam(names[i], row[std::size_t(i) + 1]);
            q.execute();
        }
    }

    Rows m_documents;
    Rows m_items;
};

// --- the measurements -------------------------------------------------------

class Suite
{
public:
    Suite(const Options& options, Station& station, Table& table)
        : m_options(options)
        , m_station(station)
        , m_table(table)
    {
    }

    // The process start and the windows open connections of their own. One shared connection and
    // one raw attachment then serve the database rows, and the PDFs come last.
    void measure(int mode)
    {
        QElapsedTimer clock;
        clock.start();
        std::fprintf(stderr, "%s: the program's start...\n", modeName(mode));
        newProcess(mode);
        std::fprintf(stderr, "%s: windows (%.0f s)...\n", modeName(mode), double(clock.elapsed()) / 1000.0);
        windows(mode);
        std::fprintf(stderr, "%s: documents, register, invoicing, closing, PDF (%.0f s)...\n", modeName(mode),
                     double(clock.elapsed()) / 1000.0);
        db::Firebird firebird;
        TestDatabase::open(firebird, m_station.file.path(), databaseMode(mode));
        // The replay attaches on its own, as SYSDBA, through the same client library as the test
        // database.
        bench::RawReplay raw(TestDatabase::clientLibrary(), rawTarget(m_station, mode),
                             TestDatabase::sysdbaPassword().toUtf8());
        saving(mode, firebird, raw);
        registerOfDocuments(mode, firebird, raw);
        invoicing(mode, firebird, raw);
        closing(mode, firebird, raw);
        pdfs(mode, firebird);
        firebird.closeDatabase(0);
    }

private:
    int runs() const { return m_options.runs; }

    // Port 0 selects the embedded engine and 3050 the server.
    QByteArray config(int mode) const { return m_station.file.config(mode == Embedded ? 0 : 3050, 1); }

    // A read timed in turns with its replay, so that both see the machine
    // alike; the trace comes from the second of two unmeasured runs, when the
    // program's statements are as prepared as in the timed ones.
    void readWork(Row& row, int mode, db::Connection& connection, bench::RawReplay& raw,
                  const std::function<void()>& work)
    {
        work();
        db::StatementTrace trace;
        connection.setTrace(&trace);
        work();
        connection.setTrace(nullptr);
        // The replay prepares the traced statements and runs them once untimed before the timed
        // loop.
        raw.prepareReused(trace);
        raw.run(trace);
        std::vector<double> program;
        std::vector<double> bare;
        for (int i = 0; i < runs(); ++i) {
            program.push_back(timed(work));
            bare.push_back(timed([&] { raw.run(trace); }));
        }
        row.program[mode] = bench::median(program);
        // Medians are taken separately, so the ratio compares typical runs rather than pairing
        // runs one by one.
        row.raw[mode] = bench::median(bare);
    }

    // One run of a write: the work timed, then what puts back what the work
    // changed beyond the rows it inserted (may be empty).
    struct WriteRun
    {
        // The timed part of the run.
        std::function<void()> work;
        // Undoes the work's changes to existing rows; an empty function skips this step.
        std::function<void()> takeBack;
    };

    // A write timed run by run with its replay: nextRun sets each run up
    // untimed; after the program's run its changes are taken back and the
    // replay does the same work on the same rows.
    void writeWork(Row& row, int mode, db::Connection& connection, bench::RawReplay& raw,
                   const std::function<WriteRun()>& nextRun)
    {
        std::vector<double> program;
        std::vector<double> bare;
        db::StatementTrace trace;
        // i = -1 is a full, unmeasured run whose trace also prepares the replay's statements.
        for (int i = -1; i < runs(); ++i) {
            const WriteRun run = nextRun();
            // Cleared every run, so the undo and the replay see only this run's statements.
            trace.clear();
            connection.setTrace(&trace);
            const double ms = timed(run.work);
            connection.setTrace(nullptr);
            // The program's changes to existing rows are put back first, then its inserts are
            // deleted, so the replay meets the rows as the program met them.
            if (run.takeBack)
                run.takeBack();
            undoInserts(connection, trace);
            if (i < 0)
                raw.prepareReused(trace);
            // The replay is timed on every pass but kept only for measured ones, so the warm-up
            // pass also warms the replay.
            const double rawMs = timed([&] { raw.run(trace); });
            if (i >= 0) {
                program.push_back(ms);
                bare.push_back(rawMs);
            }
        }
        row.program[mode] = bench::median(program);
        row.raw[mode] = bench::median(bare);
    }

    // The program started anew until its log says the database is checked;
    // the login window follows on the start timer.
    void newProcess(int mode)
    {
        Row& row = m_table.row(QStringLiteral("program process start to database checked"), QString());
        int instance = 0;
        // Each call gets a new temporary program folder and a distinct instance name: the third
        // call in TCP mode, warm-up included, is "bench-suite-1-3".
        row.program[mode] = medianOf(runs(), [&] {
            testsupport::TempProgramDir dir;
            dir.write(QStringLiteral("Orvix-Vaduvod Setup.xml"), config(mode));
            ProgramRun program(dir.path(), QStringLiteral("bench-suite-%1-%2").arg(mode).arg(++instance));
            const auto start = Clock::now();
            // The offscreen platform's notes on every window stay out of the table.
            QProcessEnvironment quiet;
            quiet.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("default.warning=false"));
            if (!program.start({}, quiet))
                throw std::runtime_error("the program does not start");
            const QString checked = QStringLiteral("Aktuální verze DB pro Účtenky");
            // Polls the log every 500 µs. More than 60 s, or the process ending first, throws and
            // stops the whole suite.
            while (!program.log().contains(checked)) {
                if (since(start) > 60000 || !program.running())
                    throw std::runtime_error("the program did not check its database");
                QThread::usleep(500);
            }
            // Read before terminate, so shutting down the process is not counted.
            const double ms = since(start);
            program.terminate();
            return ms;
        });
        row.note = QStringLiteral("a new process of the program (exec, libraries, Qt, configuration, connection,"
                                  " schema check), read from its log; the login window follows 100 ms later on the"
                                  " start timer, as the next row shows");
    }

    // The main window as main() makes it, the login through the real login
    // window, and the new-document window of the logged-in operator.
    void windows(int mode)
    {
        std::vector<double> start;
        std::vector<double> login;
        std::vector<double> newDocument;
        // Only the last run's count of listed inspections is reported; it stays -1 if the window
        // never opened.
        int candidates = -1;
        for (int i = -1; i < runs(); ++i) {
            testsupport::TempProgramDir dir;
            dir.write(QStringLiteral("Orvix-Vaduvod Setup.xml"), config(mode));
            const auto t0 = Clock::now();
            settings::DataModul dataModul(dir.path());
            db::Firebird firebird;
            app::FrmOrvixMain w(dataModul, firebird, app::CommandLine{}, nullptr);
            double toLogin = 0;
            double toMain = 0;
            double toNewDocument = 0;
            bool done = false;
            QEventLoop loop;
            // The main window's login hook. It shows the real login dialog, fills in the name and
            // password, and presses the login button.
            w.spustitPrihlaseni = [&] {
                admin::FrmPrihlaseni dialog(w, &w);
                dialog.show();
                dialog.repaint();
                toLogin = since(t0);
                dialog.findChild<QLineEdit*>(QStringLiteral("edtJmeno"))->setText(QStringLiteral("novakova"));
                dialog.findChild<QLineEdit*>(QStringLiteral("edtHeslo"))->setText(QStringLiteral("pokladna"));
                const auto clicked = Clock::now();
                dialog.findChild<QPushButton*>(QStringLiteral("btnPrihlasit"))->click();
                // A refused login returns false and leaves done unset, so the loop waits out its
                // 60 s guard and the suite throws.
                if (dialog.result() != admin::FrmPrihlaseni::kPrihlasen)
                    return false;
                // After the login the main window builds its menu and suppliers, then returns here.
                QTimer::singleShot(0, &w, [&, clicked] {
                    w.repaint();
                    toMain = since(clicked);
                    const auto opened = Clock::now();
                    documents::FrmNovyDoklad window(w, w.terminal(), w.vycteniIstp(), &w);
                    window.show();
                    window.repaint();
                    toNewDocument = since(opened);
                    candidates = window.findChild<QTableView*>(QStringLiteral("dbgKandidati"))->model()->rowCount();
                    window.close();
                    done = true;
                    loop.quit();
                });
                return true;
            };
            w.show();
            // A 60 s guard quits the loop if the login chain never completes.
            QTimer::singleShot(60000, &loop, &QEventLoop::quit);
            if (!done)
                loop.exec();
            if (!done)
                throw std::runtime_error("the login did not lead to the main window");
            testsupport::MessageAnswers answers;
            // The main window closes while the message answerer exists, so any question it asks on
            // closing gets an answer.
            w.close();
            if (i >= 0) {
                start.push_back(toLogin);
                login.push_back(toMain);
                newDocument.push_back(toNewDocument);
            }
        }
        // row() finds the same row for each mode, so the embedded and TCP values sit side by side.
        m_table.row(QStringLiteral("start to login window"), QString()).program[mode] = bench::median(start);
        m_table.row(QStringLiteral("start to login window"), QString()).note
            = QStringLiteral("the data module and the main window made as main() makes them, shown, connected and"
                             " the schema checked, until the login window is painted");
        m_table.row(QStringLiteral("login to main window"), QString()).program[mode] = bench::median(login);
        m_table.row(QStringLiteral("login to main window"), QString()).note
            = QStringLiteral("\"Přihlásit\" pressed with a valid name and password until the main window is painted"
                             " with the operator's menu and suppliers");
        Row& row = m_table.row(QStringLiteral("new-document window, 50 waiting inspections"), QString());
        row.program[mode] = bench::median(newDocument);
        row.note = QStringLiteral("made, filled and painted; it listed %1 waiting inspections").arg(candidates);
    }

    void saving(int mode, db::Firebird& firebird, bench::RawReplay& raw)
    {
        Row& row = m_table.row(QStringLiteral("save a 10-item cash document"), QStringLiteral("≤ 50 ms embedded"));
        documents::UlozeniDokladu saving(firebird.connection());
        const documents::UlozeniDokladu::Zadani document = bench::cashDocument(10);
        // Each run reserves a new document row untimed, then times only the save onto it.
        writeWork(row, mode, firebird.connection(), raw, [&] {
            // The row is reserved at the first payment attempt, before the save.
            int id = 0;
            saving.getDokladID(id, document.dodavatel);
            // takeBack is empty, so only undoInserts removes what the save wrote before the
            // replay.
            return WriteRun{[&saving, &document, id] { saving.uloz(id, document); }, {}};
        });
        row.note = QStringLiteral("the save of a composed document on its reserved row: number, items, note, head,"
                                  " one transaction; raw: its statements again after its rows were taken back");
    }

    void registerOfDocuments(int mode, db::Firebird& firebird, bench::RawReplay& raw)
    {
        documents::VydaneDoklady list(firebird);
        documents::ZadaniSeznamu request;
        request.dodavatel = 1;
        request.od = m_station.month;
        request.do_ = m_station.month.addMonths(1).addDays(-1);
        // The open lambda reads the list, its first page and the waiting bases. The search row
        // reuses the same lambda after only the search text changes.
        const auto open = [&] {
            list.hledat(request);
            list.nacist();
            list.cekaNaFakturu(request.dodavatel);
        };
        Row& month = m_table.row(QStringLiteral("register: open a month"), QStringLiteral("≤ 100 ms"));
        readWork(month, mode, firebird.connection(), raw, open);
        month.note = QStringLiteral("%1 of supplier 1's documents in %2: first page, count, total, waiting bases")
                         .arg(list.pocet())
                         .arg(m_station.month.toString(QStringLiteral("M/yyyy")));
        request.hledat = m_station.searched;
        Row& search = m_table.row(QStringLiteral("register: search the month"), QStringLiteral("≤ 100 ms"));
        readWork(search, mode, firebird.connection(), raw, open);
        search.note = QStringLiteral("\"%1\", %2 rows").arg(m_station.searched).arg(list.pocet());
        // Closed after both rows, since both share the same list object.
        list.zavrit();
    }

    void invoicing(int mode, db::Firebird& firebird, bench::RawReplay& raw)
    {
        Row& row = m_table.row(QStringLiteral("invoice from 200 lines"), QStringLiteral("≤ 200 ms embedded"));
        documents::Fakturace invoicing(firebird, 1);
        // Embedded takes customers 0 to runs and TCP takes runs + 1 to 2 × runs + 1, one for each
        // call including the warm-up.
        std::size_t next = std::size_t(mode) * std::size_t(runs() + 1);
        writeWork(row, mode, firebird.connection(), raw, [&] {
            const int customer = m_station.invoiceCustomers.at(next++);
            // The window lists the customer's lines before the invoice is asked for.
            invoicing.radky(customer);
            return WriteRun{[&invoicing, customer] {
                                if (!invoicing.vytvorit(bench::invoiceRequest(customer), 10))
                                    throw std::runtime_error("no invoice was made");
                            },
                            [&firebird, before = CustomerRows(firebird.connection(), customer)] {
                                before.restore(firebird.connection());
                            }};
        });
        row.note = QStringLiteral("ten account documents of a customer, 20 items each, invoiced at once");
    }

    void closing(int mode, db::Firebird& firebird, bench::RawReplay& raw)
    {
        statistics::UzaverkaFiltr filter;
        filter.DatumOd = m_station.month;
        filter.DatumDo = m_station.month.addMonths(1).addDays(-1);
        statistics::UzaverkaTrzeb closing(firebird.connection());
        std::size_t rows = 0;
        const auto rebuild = [&] {
            // Only the last run's row count survives, for the note.
            rows = closing.podrobnySeznam(filter, 1, QString(), QStringLiteral("ASC")).size();
            closing.soucty(filter, 1);
        };
        Row& row = m_table.row(QStringLiteral("closing of a month"), QStringLiteral("≤ 500 ms embedded"));
        readWork(row, mode, firebird.connection(), raw, rebuild);
        row.note = QStringLiteral("supplier 1 in %1: the detailed list (%2 rows), the VAT breakdown and the daily"
                                  " overview")
                       .arg(m_station.month.toString(QStringLiteral("M/yyyy")))
                       .arg(rows);
    }

    void pdfs(int mode, db::Firebird& firebird)
    {
        testsupport::TempProgramDir dir;
        dir.write(QStringLiteral("Orvix-Vaduvod Setup.xml"), config(mode));
        // The QR library is linked into the temporary folder from the binaries folder, so the
        // invoice report can find it there.
        QFile::link(QDir(testsupport::binDir()).filePath(printing::QrPlatba::kKnihovna),
                    dir.file(printing::QrPlatba::kKnihovna));
        settings::DataModul dataModul(dir.path());
        const printing::KontextTisku context{firebird, dataModul, {}};
        const QString path = dir.file(QStringLiteral("out.pdf"));
        Row& receipt = m_table.row(QStringLiteral("receipt PDF, 10 items"), QStringLiteral("≤ 50 ms"));
        receipt.program[mode] = medianOf(runs(), [&] {
            // medianOf supplies the warm-up and the median; timed measures each full load, layout
            // and write.
            return timed([&] {
                printing::RptUctenka report(context);
                report.nactiData(m_station.receipt);
                if (!report.report().layout().writePdf(path))
                    throw std::runtime_error("no receipt PDF");
            });
        });
        receipt.note = QStringLiteral("loaded, laid out on A4 and written");
        Row& invoice
            = m_table.row(QStringLiteral("invoice PDF, 10 lines, logo and QR code"), QStringLiteral("≤ 80 ms"));
        invoice.program[mode] = medianOf(runs(), [&] {
            return timed([&] {
                printing::RptFaktura report(context);
                report.nactiData(m_station.invoice);
                // A QR error fails the run as well, so the row never times an invoice without its
                // code.
                if (!report.report().layout().writePdf(path) || !report.chybaQr().isEmpty())
                    throw std::runtime_error("no invoice PDF with its QR code");
            });
        });
    }

    // Held by reference; the objects in main outlive the suite.
    const Options& m_options;
    Station& m_station;
    Table& m_table;
};

// --documents below 1000 becomes 1000, and --runs below 1 becomes 1. parse returns false for an
// option at the end with no value, for a --mode other than embedded, tcp or both, and for any
// other argument.
bool parse(int argc, char* argv[], Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const bool value = i + 1 < argc;
        if (std::strcmp(argv[i], "--documents") == 0 && value) {
            options.documents = std::max(1000, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--runs") == 0 && value) {
            options.runs = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--mode") == 0 && value) {
            const QByteArray mode = argv[++i];
            options.modes[Embedded] = mode == "embedded" || mode == "both";
            options.modes[Tcp] = mode == "tcp" || mode == "both";
            if (!options.modes[Embedded] && !options.modes[Tcp])
                return false;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    Options options;
    if (!parse(argc, argv, options)) {
        const bool help = argc > 1 && std::strcmp(argv[1], "--help") == 0;
        std::fputs(kUsage, help ? stdout : stderr);
        return help ? 0 : 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program started by the suite needs a runtime folder of its own user.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // For uid 0 this is /tmp/runtime-0, created if needed and made accessible to its owner
        // only.
        const QByteArray runtime = "/tmp/runtime-" + QByteArray::number(::getuid());
        QDir().mkpath(QString::fromLocal8Bit(runtime));
        QFile::setPermissions(QString::fromLocal8Bit(runtime), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime);
    }
    // Set from this program's folder when unset, so the suite and the process it starts look for
    // libraries in the same place.
    if (qEnvironmentVariableIsEmpty("ORVIX_BIN_DIR"))
        qputenv("ORVIX_BIN_DIR", QByteArray::fromStdString(bench::binDir(argv[0])));
    QApplication app(argc, argv);
    // The offscreen platform says at every window what it cannot do.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        // Every other message still goes to stderr, line by line.
        if (!text.startsWith(QLatin1String("This plugin does not support")))
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    try {
        // Load averages are read before the station is made and after all modes, to show how busy
        // the machine was.
        const QString loadBefore = loadAverage();
        Station station(options.documents, options.runs);
        Table table;
        Suite suite(options, station, table);
        for (int mode : {Embedded, Tcp}) {
            if (options.modes[mode])
                suite.measure(mode);
        }
        printMachine();
        std::printf("Load average before and after: %s / %s\n", qPrintable(loadBefore), qPrintable(loadAverage()));
        std::printf("Station: %d documents, %d items (orvix-stationdb create --demo --scale %d); median of %d runs\n",
                    options.documents, station.items, options.documents, options.runs);
        table.print(options);
    } catch (const db::Error& e) {
        std::fprintf(stderr, "bench_suite: %s\n", qPrintable(e.message()));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_suite: %s\n", e.what());
        return 1;
    }
    return 0;
}
