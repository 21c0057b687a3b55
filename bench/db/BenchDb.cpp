// Prints the median time of a ping and of one id reservation with the UPDATE
// that completes the row, through the database layer and through the raw
// Firebird OO API on the same database, embedded and over TCP.

#include "db/Firebird.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <firebird/Interface.h>

#include <dlfcn.h>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Printed on stdout for --help or -h with exit code 0, and on stderr with exit code 2 for any
// unknown argument or an option given without its value.
const char* const Usage = R"(bench_db - timings of the database layer against the raw Firebird OO API

Usage: bench_db [--iterations N] [--mode embedded|tcp|both] [--client PATH]

For each mode it creates a fresh database in /tmp/orvix-bench, then times,
alternating between the two ways so that both see the same disk:
  ping        Firebird::isConnected() against IAttachment::ping()
  reserve     Firebird::reserveID() (connection check, SELECT MAX(id), INSERT of the
              placeholder row) plus the UPDATE that completes the row, against the
              same four steps with statements prepared once through the OO API
  select      the SELECT MAX(id) alone, read through Query against the raw cursor
              (no commit of a write, so no disk flush hides the layer's own cost)
and prints the median of each in milliseconds and the ratio layer/raw.

  --iterations N   timed repetitions of each step (default 200, after 20 unmeasured)
  --mode M         embedded, tcp or both (default both)
  --client PATH    Firebird client library (default ORVIX_FB_CLIENT or
                   /usr/lib/x86_64-linux-gnu/libfbclient.so.2)

The tcp mode needs the server on 127.0.0.1:3050: start it first with
  sudo bash scripts/fb-server start
SYSDBA's password is taken from ORVIX_SYSDBA_PASSWORD (default "dbsec7x2q").
The database files are created as root and handed to user firebird.
)";

// Settings read from the command line. main fills client from ORVIX_FB_CLIENT, or a fixed path,
// before it parses the arguments, so --client overrides both.
struct Options
{
    int iterations = 200;
    // --mode sets this flag and tcp together; "both" leaves both true, and any other word leaves
    // both false, which main rejects.
    bool embedded = true;
    bool tcp = true;
    QString client;
};

// Takes the vector by value because it sorts it. With an even count it returns the upper of the
// two middle values, so {1, 2, 3, 4} gives 3. An empty vector gives 0.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// Wall time of one call of step, in milliseconds, measured on the steady clock so that a change of
// the system clock cannot skew it.
double timeMs(const std::function<void()>& step)
{
    const auto start = Clock::now();
    step();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Only a process running as root may chown, so any other user returns at once. Without a firebird
// account nothing happens, and a failed chown is reported but does not stop the run.
void giveToFirebird(const QString& path)
{
    if (geteuid() != 0)
        return;
    if (const passwd* user = getpwnam("firebird"))
        if (chown(QFile::encodeName(path).constData(), user->pw_uid, user->pw_gid) != 0)
            std::fprintf(stderr, "bench_db: cannot give %s to user firebird\n", qPrintable(path));
}

// The same work written directly against the OO API, as plainly as it goes.
class RawClient
{
public:
    // Loads the client library, reaches the master interface, attaches as SYSDBA with the WIN1250
    // character set and prepares the three statements once, so each timed call only fills buffers
    // and executes. OO API errors throw Firebird::FbException through m_status, and a failed
    // dlopen throws std::runtime_error carrying the dlerror text.
    RawClient(const QString& library, const QByteArray& target, const QByteArray& password)
    {
        m_handle = dlopen(QFile::encodeName(library).constData(), RTLD_NOW);
        if (!m_handle)
            throw std::runtime_error(dlerror());
        auto getMaster = reinterpret_cast<Firebird::IMaster* (*)()>(dlsym(m_handle, "fb_get_master_interface"));
        m_master = getMaster();
        m_statusObject = m_master->getStatus();
        m_status = new Firebird::ThrowStatusWrapper(m_statusObject);
        // The database parameter block is built with the util interface's XPB builder and disposed
        // once attachDatabase has returned.
        Firebird::IXpbBuilder* dpb = m_master->getUtilInterface()->getXpbBuilder(m_status, Firebird::IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(m_status, isc_dpb_user_name, "SYSDBA");
        dpb->insertString(m_status, isc_dpb_password, password.constData());
        dpb->insertString(m_status, isc_dpb_lc_ctype, "WIN1250");
        m_attachment = m_master->getDispatcher()->attachDatabase(m_status, target.constData(),
                                                                 dpb->getBufferLength(m_status), dpb->getBuffer(m_status));
        dpb->dispose();

        // The statements are prepared in a short read transaction that is committed at once. They
        // belong to the attachment, so they stay usable after that commit.
        Firebird::ITransaction* tra = start(kReadTpb, sizeof kReadTpb);
        m_max = prepare(tra, "SELECT MAX(id) AS idx FROM BenchRow");
        m_insert = prepare(tra, "INSERT INTO BenchRow(id) VALUES (?)");
        m_update = prepare(tra, "UPDATE BenchRow SET name = ? WHERE id = ?");
        tra->commit(m_status);

        // Each message layout (value offsets and null indicators) is read once, and a buffer of
        // its length is kept for reuse on every call.
        m_maxOut = m_max->getOutputMetadata(m_status);
        m_maxBuffer.resize(m_maxOut->getMessageLength(m_status));
        m_insertIn = m_insert->getInputMetadata(m_status);
        m_insertBuffer.resize(m_insertIn->getMessageLength(m_status));
        m_updateIn = m_update->getInputMetadata(m_status);
        m_updateBuffer.resize(m_updateIn->getMessageLength(m_status));
    }

    ~RawClient()
    {
        // A CheckStatusWrapper on the same status object records teardown errors instead of
        // throwing them out of the destructor. The throwing wrapper is deleted before the status
        // object it wraps is disposed.
        Firebird::CheckStatusWrapper quiet(m_statusObject);
        for (Firebird::IMessageMetadata* meta : {m_maxOut, m_insertIn, m_updateIn})
            meta->release();
        for (Firebird::IStatement* statement : {m_max, m_insert, m_update})
            statement->free(&quiet);
        m_attachment->detach(&quiet);
        delete m_status;
        m_statusObject->dispose();
    }

    // Throws through m_status if the attachment is lost.
    void ping() { m_attachment->ping(m_status); }

    // Counterpart of the layer's Query select. It opens the prepared cursor in its own read
    // transaction, fetches the one row, copies the 4-byte integer from the offset the metadata
    // gives, then closes and commits. The caller discards the value; only the time counts.
    ISC_LONG selectMax()
    {
        Firebird::ITransaction* tra = start(kReadTpb, sizeof kReadTpb);
        Firebird::IResultSet* cursor = m_max->openCursor(m_status, tra, nullptr, nullptr, m_maxOut, 0);
        cursor->fetchNext(m_status, m_maxBuffer.data());
        ISC_LONG id = 0;
        std::memcpy(&id, &m_maxBuffer[m_maxOut->getOffset(m_status, 0)], sizeof id);
        cursor->close(m_status);
        tra->commit(m_status);
        return id;
    }

    // Repeats the layer's four steps: ping, MAX(id) in a read transaction, INSERT of the
    // placeholder row, and UPDATE of its name. Each write gets its own committed transaction, so a
    // call commits three times.
    void reserveAndUpdate()
    {
        ping();
        Firebird::ITransaction* tra = start(kReadTpb, sizeof kReadTpb);
        Firebird::IResultSet* cursor = m_max->openCursor(m_status, tra, nullptr, nullptr, m_maxOut, 0);
        cursor->fetchNext(m_status, m_maxBuffer.data());
        // The null indicator is a short at getNullOffset. It is nonzero when MAX runs over an
        // empty table, and then the first id is 1; otherwise the id is max + 1, so a max of 41
        // gives 42.
        const bool null = *reinterpret_cast<short*>(&m_maxBuffer[m_maxOut->getNullOffset(m_status, 0)]) != 0;
        ISC_LONG id = 1;
        if (!null) {
            std::memcpy(&id, &m_maxBuffer[m_maxOut->getOffset(m_status, 0)], sizeof id);
            ++id;
        }
        cursor->close(m_status);
        tra->commit(m_status);

        tra = start(kWriteTpb, sizeof kWriteTpb);
        // Zeroing the buffer sets the id's null indicator to 0, which marks the value as present.
        std::memset(m_insertBuffer.data(), 0, m_insertBuffer.size());
        std::memcpy(&m_insertBuffer[m_insertIn->getOffset(m_status, 0)], &id, sizeof id);
        m_insert->execute(m_status, tra, m_insertIn, m_insertBuffer.data(), nullptr, nullptr);
        tra->commit(m_status);

        tra = start(kWriteTpb, sizeof kWriteTpb);
        std::memset(m_updateBuffer.data(), 0, m_updateBuffer.size());
        // A VARCHAR in a message is a 2-byte length followed by the bytes. sizeof "raw" is 4 with
        // the terminator, so length 3 goes at the name's offset and the three characters at offset
        // + 2. Parameter 0 is the name and parameter 1 is the id, in the order of the ? marks.
        const char name[] = "raw";
        const unsigned nameOffset = m_updateIn->getOffset(m_status, 0);
        const unsigned short length = sizeof name - 1;
        std::memcpy(&m_updateBuffer[nameOffset], &length, sizeof length);
        std::memcpy(&m_updateBuffer[nameOffset + 2], name, length);
        std::memcpy(&m_updateBuffer[m_updateIn->getOffset(m_status, 1)], &id, sizeof id);
        m_update->execute(m_status, tra, m_updateIn, m_updateBuffer.data(), nullptr, nullptr);
        tra->commit(m_status);
    }

private:
    // Read-committed with record versions and nowait, so a lock conflict fails at once instead of
    // waiting. The write block serves INSERT and UPDATE; the read block below serves the SELECTs.
    static constexpr unsigned char kWriteTpb[]
        = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_nowait};
    static constexpr unsigned char kReadTpb[]
        = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_nowait};

    Firebird::ITransaction* start(const unsigned char* tpb, unsigned length)
    {
        return m_attachment->startTransaction(m_status, length, tpb);
    }

    // Prepares in SQL dialect 3 and fetches the statement's metadata together with the prepare.
    Firebird::IStatement* prepare(Firebird::ITransaction* tra, const char* sql)
    {
        return m_attachment->prepare(m_status, tra, 0, sql, SQL_DIALECT_V6,
                                     Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    }

    void* m_handle = nullptr;
    Firebird::IMaster* m_master = nullptr;
    // One status object is shared by the throwing wrapper used in every call and by the quiet
    // wrapper of the destructor.
    Firebird::IStatus* m_statusObject = nullptr;
    Firebird::ThrowStatusWrapper* m_status = nullptr;
    Firebird::IAttachment* m_attachment = nullptr;
    Firebird::IStatement* m_max = nullptr;
    Firebird::IStatement* m_insert = nullptr;
    Firebird::IStatement* m_update = nullptr;
    Firebird::IMessageMetadata* m_maxOut = nullptr;
    Firebird::IMessageMetadata* m_insertIn = nullptr;
    Firebird::IMessageMetadata* m_updateIn = nullptr;
    std::vector<unsigned char> m_maxBuffer;
    std::vector<unsigned char> m_insertBuffer;
    std::vector<unsigned char> m_updateBuffer;
};

// Prints both medians and the ratio layer/raw, so 0.30 ms against 0.20 ms prints 1.50x. A raw
// median of 0 prints the ratio as 0 instead of dividing by zero.
void report(const char* what, const std::vector<double>& layer, const std::vector<double>& raw)
{
    const double ours = median(layer);
    const double plain = median(raw);
    std::printf("  %-8s layer %9.4f ms   raw %9.4f ms   ratio %5.2fx\n", what, ours, plain,
                plain > 0 ? ours / plain : 0.0);
}

// Creates a new database file and opens it through the layer and through RawClient in the chosen
// mode. It then times ping, reserve and select, each round timing the layer before raw. Returns 0,
// or 1 after any error caught below; the file is deleted after the try block.
int runMode(const Options& options, bool embedded)
{
    const QString folder = QStringLiteral("/tmp/orvix-bench");
    // The folder goes to user firebird as well, so a server running under that account can reach
    // the file.
    QDir().mkpath(folder);
    giveToFirebird(folder);
    // Id128 gives 32 hex digits without braces or dashes, so every run writes a file of its own.
    const QString path = folder + QStringLiteral("/bench-") + QUuid::createUuid().toString(QUuid::Id128)
        + QStringLiteral(".fdb");
    const QString password = qEnvironmentVariableIsEmpty("ORVIX_SYSDBA_PASSWORD")
        ? QStringLiteral("dbsec7x2q") : qEnvironmentVariable("ORVIX_SYSDBA_PASSWORD");

    db::ConnectionParams params;
    params.clientLibrary = options.client;
    params.database = path;
    params.password = password;
    // The file is always created through embedded access, whatever the mode; the tcp connection
    // comes later.
    params.embedded = true;
    {
        db::Connection creator;
        creator.createDatabase(params);
        creator.executeImmediate(QStringLiteral("CREATE TABLE BenchRow (id INTEGER NOT NULL PRIMARY KEY, name VARCHAR(40))"));
        creator.disconnect();
        // Hands over the finished file after disconnecting, so that in tcp mode the server can
        // open it.
        giveToFirebird(path);
    }

    std::printf("%s (%d iterations)\n", embedded ? "embedded" : "tcp 127.0.0.1:3050", options.iterations);
    int result = 0;
    try {
        db::Firebird firebird;
        firebird.setClientLibrary(options.client);
        firebird.settings().password = password;
        firebird.settings().embedded = embedded;
        if (firebird.openDatabase(QStringLiteral("127.0.0.1"), path) != db::Firebird::NoErrors) {
            // When the layer reports an error, a connection of its own is tried with the same host
            // and mode. If that throws db::Error, the catch below prints the message and, for tcp,
            // the hint about the server.
            db::Connection probe;
            params.embedded = embedded;
            params.host = QStringLiteral("127.0.0.1");
            probe.connect(params);
        }
        const QByteArray target = embedded ? QFile::encodeName(path)
                                           : QByteArray("127.0.0.1/3050:") + QFile::encodeName(path);
        RawClient raw(options.client, target, password.toUtf8());

        // The UPDATE is prepared once outside the lambda, so layerReserve times only reserveID,
        // the two setParam calls and execute, like the raw side with its prepared statements.
        db::Query update(firebird.connection());
        update.setSql(QStringLiteral("UPDATE BenchRow SET name = :name WHERE id = :id"));
        update.prepare();
        auto layerReserve = [&] {
            const int id = firebird.reserveID(QStringLiteral("BenchRow"));
            update.setParam(QStringLiteral("name"), QStringLiteral("vrstva"));
            update.setParam(QStringLiteral("id"), id);
            update.execute();
        };
        // The result of isConnected is discarded; only its time counts.
        auto layerPing = [&] { firebird.isConnected(); };
        db::Query max(firebird.connection());
        max.setSql(QStringLiteral("SELECT MAX(id) AS idx FROM BenchRow"));
        max.prepare();
        auto layerSelect = [&] {
            max.open();
            max.field(QStringLiteral("idx")).asInt();
            max.close();
        };

        std::vector<double> layerTimes, rawTimes;
        // The first 20 rounds run but are not recorded, keeping first-use costs out of the
        // medians. With the default 200, each loop runs 220 rounds.
        const int warmUp = 20;
        for (int i = 0; i < warmUp + options.iterations; ++i) {
            const double a = timeMs(layerPing);
            const double b = timeMs([&] { raw.ping(); });
            if (i >= warmUp) {
                layerTimes.push_back(a);
                rawTimes.push_back(b);
            }
        }
        report("ping", layerTimes, rawTimes);

        // The vectors are cleared so each report covers only its own step.
        layerTimes.clear();
        rawTimes.clear();
        for (int i = 0; i < warmUp + options.iterations; ++i) {
            const double a = timeMs(layerReserve);
            const double b = timeMs([&] { raw.reserveAndUpdate(); });
            if (i >= warmUp) {
                layerTimes.push_back(a);
                rawTimes.push_back(b);
            }
        }
        report("reserve", layerTimes, rawTimes);

        layerTimes.clear();
        rawTimes.clear();
        for (int i = 0; i < warmUp + options.iterations; ++i) {
            const double a = timeMs(layerSelect);
            const double b = timeMs([&] { raw.selectMax(); });
            if (i >= warmUp) {
                layerTimes.push_back(a);
                rawTimes.push_back(b);
            }
        }
        report("select", layerTimes, rawTimes);
    } catch (const db::Error& e) {
        std::fprintf(stderr, "bench_db: %s\n", qPrintable(e.message()));
        if (!embedded)
            std::fprintf(stderr, "bench_db: is the server running? sudo bash scripts/fb-server start\n");
        result = 1;
    } catch (const Firebird::FbException& e) {
        char text[1024];
        Firebird::IMaster* master = nullptr;
        if (void* handle = dlopen(QFile::encodeName(options.client).constData(), RTLD_NOW | RTLD_NOLOAD))
            master = reinterpret_cast<Firebird::IMaster* (*)()>(dlsym(handle, "fb_get_master_interface"))();
        if (master)
            master->getUtilInterface()->formatStatus(text, sizeof text, e.getStatus());
        std::fprintf(stderr, "bench_db: %s\n", master ? text : "Firebird error");
        result = 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_db: %s\n", e.what());
        result = 1;
    }
    // Deleted whether the run succeeded or failed.
    QFile::remove(path);
    return result;
}

} // namespace

// Runs embedded first, then tcp. The results are ORed, so the exit code is 1 if either mode
// failed, and 2 is kept for bad arguments.
int main(int argc, char** argv)
{
    Options options;
    options.client = qEnvironmentVariableIsEmpty("ORVIX_FB_CLIENT")
        ? QStringLiteral("/usr/lib/x86_64-linux-gnu/libfbclient.so.2") : qEnvironmentVariable("ORVIX_FB_CLIENT");
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            std::fputs(Usage, stdout);
            return 0;
        } else if (arg == "--iterations" && hasValue) {
            // atoi gives 0 for a non-number and std::max raises it to 1, so "--iterations abc"
            // times one round per step.
            options.iterations = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--mode" && hasValue) {
            const std::string mode = argv[++i];
            options.embedded = mode == "embedded" || mode == "both";
            options.tcp = mode == "tcp" || mode == "both";
            if (!options.embedded && !options.tcp) {
                std::fprintf(stderr, "bench_db: unknown mode %s\n", mode.c_str());
                return 2;
            }
        } else if (arg == "--client" && hasValue) {
            options.client = QString::fromLocal8Bit(argv[++i]);
        } else {
            std::fputs(Usage, stderr);
            return 2;
        }
    }

    int result = 0;
    if (options.embedded)
        result |= runMode(options, true);
    if (options.tcp)
        result |= runMode(options, false);
    return result;
}
