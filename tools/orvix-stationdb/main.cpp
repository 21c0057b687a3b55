/*
 * Creates a new station database file from the command line. The arguments are parsed into
 * Arguments, and the run stops before touching the engine if the target exists already or the
 * client library is not a file. The empty database is created through the embedded engine in slot
 * 0, then stationdb::create brings it to the versions asked for and fills the demo data. With
 * --scale, bulk mode is set on the params and the connection is reopened before filling, and bulk
 * mode is set off only after slot 0 is closed. A db::Error after creation removes the half-built
 * file; the exit codes are 0, 1 and 2.
 */
#include "BulkMode.h"
#include "StationDatabase.h"

#include "db/Connection.h"
#include "db/Error.h"
#include "db/Firebird.h"
#include "db/schema/Step.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>

#include <pwd.h>
#include <unistd.h>

#include <optional>
#include <stdexcept>

namespace {

// The ranges written here are repeated in the error messages of parse; the three have to be
// changed together.
const char* const HelpText = R"(Usage: orvix-stationdb create [options] PATH
       orvix-stationdb --help

Creates a new station database file at PATH through the embedded Firebird
engine (no server is needed) and brings it to the schema versions asked for
with the program's own upgrade code. An existing file is never overwritten.

Options:
  --station-version N    station schema version ("DBVer"): 0 or 2 to 30
                         (default 30). 0 gives the station tables as the
                         station application leaves them, before any of the
                         program's station steps; the key is then absent.
  --receipts-version M   receipts schema version ("UctenkyDBVer"): 0 to 20
                         (default 20). 0 creates no receipts tables.
  --demo                 fill a small, realistic station:
                           code lists: vehicle kinds, categories (M1, N1, O1,
                           ...), makes and models, inspection types (row 1
                           "Pravidelná", "NARI" with several ranges, "PERI"
                           for emissions) and ETSLicence fuels (BA, NM, LPG,
                           CNG);
                           users with different rights (see below), customers
                           with valid IČO, vehicles, inspections and jobs in
                           statuses 1 to 5 from today and the last days;
                           with receipts version 20 also two suppliers with
                           their series, colours and bank accounts, the users'
                           supplier assignments, a price list bound to
                           inspection types, ranges and fuels (prices per
                           vehicle category including "---"), terminal
                           rows pointing at 127.0.0.1:2050 and twelve
                           documents issued over the last six days (cash,
                           card, account; three cancelled), saved as the
                           program saves them, and two invoices made of the
                           account documents (one partly paid).
  --scale N              with --demo: before the demo's own documents, a
                         history of N documents over the preceding days
                         (about 150 a day): cash, card and account documents
                         of both suppliers, 1 to 5 items each (3 on average),
                         one in fifty cancelled, the account documents of
                         most customers invoiced at each month's end; with
                         the customers, vehicles, inspections and jobs they
                         belong to. The series counters continue after them.
                         Written in bulk with forced writes off and a large
                         page cache, both set back at the end.
  --charset NAME         default character set of the file (default WIN1250)
  --client PATH          Firebird client library
                         (default /usr/lib/x86_64-linux-gnu/libfbclient.so.2)
  --user NAME            database user (default SYSDBA)
  --password TEXT        database password; the environment variable
                         ORVIX_SYSDBA_PASSWORD is used when the option is
                         missing (the embedded engine does not check it)
  --help                 show this text

Demo users (user name / password: rights):
  admin    / spravce  : built-in administrator row (id 0), every right
  novakova / pokladna : receipts operator (new document, customers, price list)
  dvorak   / ucetni   : accountant (documents, invoicing, closing, any period
                        and any user in the closing)
  svoboda  / technik  : inspection technician, may not log in to Účtenky
  kral     / mechanik : emission mechanic, may not log in to Účtenky

When run as root, the new file is given to the user "firebird" (when that
user exists) so that a Firebird server can open it as well.

Exit codes: 0 created, 1 the database could not be created (the message of
the database follows), 2 wrong arguments or the file exists already.
)";

// main checks that this path is a file before any engine call and exits with 2 when it is not.
constexpr char kDefaultClient[] = "/usr/lib/x86_64-linux-gnu/libfbclient.so.2";

// Parsed command line, with the defaults used when an option is absent.
struct Arguments
{
    stationdb::CreateOptions options;
    QString path;
    QString charset = QStringLiteral("WIN1250");
    QString client = QString::fromLatin1(kDefaultClient);
    QString user = QStringLiteral("SYSDBA");
    // Read when an Arguments is constructed, so --password given later in parse replaces it; unset
    // gives an empty password.
    QString password = qEnvironmentVariable("ORVIX_SYSDBA_PASSWORD");
    bool help = false;
};

// Returns nullopt whenever QString::toInt reports failure, so "30" gives 30 while "3O" or "" give
// nothing, and callers treat that like an out-of-range number.
std::optional<int> parseNumber(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Throws std::invalid_argument with the message for the user.
Arguments parse(const QStringList& args)
{
    Arguments parsed;
    // The first word that is not an option must be "create"; the second becomes PATH and a third
    // is an error.
    bool command = false;
    for (int i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        // Consumes the next argument by advancing i, so the loop skips it. The next word is taken
        // even when it starts with "-": "--user --demo" sets the user name to "--demo".
        const auto value = [&]() -> QString {
            if (i + 1 >= args.size())
                throw std::invalid_argument(QStringLiteral("%1 needs a value").arg(arg).toStdString());
            return args[++i];
        };
        // --help only sets a flag, so the remaining arguments are still parsed and an unknown
        // option beside it still fails.
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            parsed.help = true;
        } else if (arg == QLatin1String("--station-version")) {
            const auto n = parseNumber(value());
            // isValidStationVersion rejects 1 and anything outside 0 to 30.
            if (!n || !stationdb::isValidStationVersion(*n))
                throw std::invalid_argument("--station-version must be 0 or 2 to 30");
            parsed.options.stationVersion = *n;
        } else if (arg == QLatin1String("--receipts-version")) {
            const auto n = parseNumber(value());
            // The upper bound is kRequiredReceiptsVersion, the same constant CreateOptions uses as
            // its default.
            if (!n || *n < 0 || *n > db::schema::kRequiredReceiptsVersion)
                throw std::invalid_argument("--receipts-version must be 0 to 20");
            parsed.options.receiptsVersion = *n;
        } else if (arg == QLatin1String("--demo")) {
            parsed.options.demo = true;
        } else if (arg == QLatin1String("--scale")) {
            const auto n = parseNumber(value());
            if (!n || *n < 1)
                throw std::invalid_argument("--scale must be a number of documents, 1 or more");
            parsed.options.scale = *n;
        } else if (arg == QLatin1String("--charset")) {
            parsed.charset = value();
        } else if (arg == QLatin1String("--client")) {
            parsed.client = value();
        } else if (arg == QLatin1String("--user")) {
            parsed.user = value();
        } else if (arg == QLatin1String("--password")) {
            parsed.password = value();
        } else if (arg.startsWith(QLatin1String("-"))) {
            throw std::invalid_argument(QStringLiteral("unknown option %1").arg(arg).toStdString());
        } else if (!command) {
            if (arg != QLatin1String("create"))
                throw std::invalid_argument(QStringLiteral("unknown command %1").arg(arg).toStdString());
            command = true;
        } else if (parsed.path.isEmpty()) {
            parsed.path = arg;
        } else {
            throw std::invalid_argument("only one PATH may be given");
        }
    }
    // With --help neither the command nor PATH is required.
    if (parsed.help)
        return parsed;
    if (!command)
        throw std::invalid_argument("the command \"create\" is missing");
    if (parsed.path.isEmpty())
        throw std::invalid_argument("PATH of the database file is missing");
    // The history of --scale needs the demo and the newest receipts tables: "--scale 500" alone
    // fails, and so does "--demo --receipts-version 19 --scale 500".
    if (parsed.options.scale > 0
        && (!parsed.options.demo || parsed.options.receiptsVersion != db::schema::kRequiredReceiptsVersion))
        throw std::invalid_argument("--scale needs --demo and the current receipts version");
    return parsed;
}

// A file created by root must belong to the server's user before a server
// started as that user can open it.
void handOverToServer(const QString& path, QTextStream& out)
{
    // Only an effective root user can give the file away; for anyone else the owner stays as
    // created.
    if (geteuid() != 0)
        return;
    const passwd* account = getpwnam("firebird");
    // Without a "firebird" account the step is skipped silently.
    if (!account)
        return;
    const QByteArray file = QFile::encodeName(path);
    // A failed chown only prints a warning; the exit code stays 0.
    if (chown(file.constData(), account->pw_uid, account->pw_gid) != 0) {
        out << "Warning: could not give " << path << " to the user firebird\n";
        return;
    }
    out << "The file belongs to the user firebird.\n";
}

} // namespace

int main(int argc, char* argv[])
{
    // Needed for app.arguments(), which parse reads from index 1 onwards.
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    Arguments args;
    try {
        args = parse(app.arguments());
    } catch (const std::invalid_argument& e) {
        err << "orvix-stationdb: " << e.what() << "\nTry 'orvix-stationdb --help'.\n";
        return 2;
    }
    if (args.help) {
        out << QString::fromUtf8(HelpText);
        return 0;
    }

    // A relative PATH is resolved against the working directory and from here on only the absolute
    // path is used.
    const QFileInfo target(args.path);
    if (target.exists()) {
        err << "orvix-stationdb: " << target.absoluteFilePath()
            << " exists already; it is never overwritten. Remove it first or choose another path.\n";
        return 2;
    }
    if (!QFileInfo(args.client).isFile()) {
        err << "orvix-stationdb: the Firebird client library " << args.client << " does not exist.\n";
        return 2;
    }

    // Slot 0 and params carry the same path, user, password and charset: create() works through
    // slot 0, while setBulkMode gets params directly.
    db::Firebird firebird;
    firebird.setClientLibrary(args.client);
    db::SlotSettings& slot = firebird.settings(0);
    slot.databasePath = target.absoluteFilePath();
    slot.embedded = true;
    slot.userName = args.user;
    slot.password = args.password;
    slot.codePage = args.charset;

    db::ConnectionParams params;
    params.clientLibrary = args.client;
    params.database = slot.databasePath;
    params.embedded = true;
    params.user = args.user;
    params.password = args.password;
    params.charset = args.charset;
    // The page size is the slot's default value, not an option.
    params.pageSize = slot.pageSize;

    // Set only after createDatabase succeeds, so a failure while creating the file leaves nothing
    // for the handler to drop.
    bool created = false;
    try {
        out << "Creating " << params.database << " (" << args.charset << ")\n";
        out.flush();
        firebird.connection(0).createDatabase(params);
        created = true;
        // Bulk mode is used only for --scale, which parse allows only together with --demo.
        const bool bulk = args.options.scale > 0;
        if (bulk) {
            stationdb::setBulkMode(params, true);
            // The page cache of bulk mode comes with a new attachment.
            firebird.connection(0).disconnect();
            firebird.connection(0).connect(params);
        }
        // Started after the bulk setup, so the reported time covers create() and closing the slot.
        QElapsedTimer time;
        time.start();
        // Every progress line is flushed at once so it shows while a long fill is still running.
        stationdb::create(firebird, args.options, [&out](const QString& line) {
            out << line << '\n';
            out.flush();
        });
        // The slot is closed before bulk mode is set back; on success nothing else touches slot 0.
        firebird.closeDatabase(0);
        if (bulk) {
            stationdb::setBulkMode(params, false);
            out << "Forced writes on and the default page cache again; filled in "
                << QString::number(double(time.elapsed()) / 1000.0, 'f', 1) << " s.\n";
        }
    } catch (const db::Error& e) {
        // The SQL is printed only when the error carries one.
        err << "orvix-stationdb: " << e.message() << '\n';
        if (!e.sql().isEmpty())
            err << "SQL: " << e.sql() << '\n';
        // A half-built file would only be mistaken for a usable database.
        if (created) {
            // Dropping goes through the engine; if that throws too, the slot is closed and the
            // file is deleted directly.
            try {
                firebird.connection(0).dropDatabase();
            } catch (const db::Error&) {
                firebird.closeDatabase(0);
                QFile::remove(params.database);
            }
        }
        // Any db::Error, before or after creation, ends with 1.
        return 1;
    }

    // Printed only after a complete run, and before ownership is handed over.
    out << "Station version " << args.options.stationVersion << ", receipts version "
        << args.options.receiptsVersion << (args.options.demo ? ", with demo data" : "") << ".\n";
    handOverToServer(params.database, out);
    out << "Done.\n";
    return 0;
}
