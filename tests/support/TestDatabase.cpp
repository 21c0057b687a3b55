/*
 * Creates a uniquely named Firebird file in a shared folder, hands it to the firebird user when
 * running as root, and deletes it on destruction. Connection parameters and slot settings are
 * built from the same host, port, user, password and character set. This lets embedded and server
 * access reach the same file.
 */
#include "support/TestDatabase.h"

#include "db/Firebird.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace testsupport {

namespace {

const QString kServerHost = QStringLiteral("127.0.0.1");
constexpr quint16 kServerPort = 3050;

// Files created as root are handed to the server's user, or it cannot open them.
void giveToFirebird(const QString& path)
{
    // Only root can chown. Other users, and systems without a firebird user, leave the file as it
    // is.
    if (geteuid() != 0)
        return;
    const passwd* user = getpwnam("firebird");
    if (!user)
        return;
    if (chown(QFile::encodeName(path).constData(), user->pw_uid, user->pw_gid) != 0)
        throw db::Error(QStringLiteral("Cannot give %1 to user firebird").arg(path));
}

} // namespace

QString TestDatabase::clientLibrary()
{
    const QString configured = qEnvironmentVariable("ORVIX_FB_CLIENT");
    return configured.isEmpty() ? QStringLiteral("/usr/lib/x86_64-linux-gnu/libfbclient.so.2") : configured;
}

QString TestDatabase::sysdbaPassword()
{
    const QString configured = qEnvironmentVariable("ORVIX_SYSDBA_PASSWORD");
    return configured.isEmpty() ? QStringLiteral("dbsec7x2q") : configured;
}

QString TestDatabase::folder()
{
    return QStringLiteral("/tmp/orvix-testdb");
}

TestDatabase::TestDatabase()
{
    QDir().mkpath(folder());
    // The owner and group get full access, others none.
    QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                        | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup);
    giveToFirebird(folder());
    // Id128 gives 32 hex digits without braces, so concurrent tests get separate files.
    m_path = folder() + QStringLiteral("/test-") + QUuid::createUuid().toString(QUuid::Id128)
        + QStringLiteral(".fdb");

    db::Connection connection;
    connection.createDatabase(params(Mode::Embedded));
    connection.disconnect();
    // The file is handed over only after the connection that created it is closed.
    giveToFirebird(m_path);
}

TestDatabase::~TestDatabase()
{
    QFile::remove(m_path);
}

db::ConnectionParams TestDatabase::params(Mode mode) const
{
    return params(m_path, mode);
}

db::ConnectionParams TestDatabase::params(const QString& path, Mode mode)
{
    db::ConnectionParams params;
    params.clientLibrary = clientLibrary();
    params.host = kServerHost;
    params.port = kServerPort;
    params.database = path;
    params.user = QStringLiteral("SYSDBA");
    params.password = sysdbaPassword();
    params.charset = QStringLiteral("WIN1250");
    params.embedded = mode == Mode::Embedded;
    return params;
}

void TestDatabase::open(db::Firebird& firebird, Mode mode) const
{
    open(firebird, m_path, mode);
}

void TestDatabase::open(db::Firebird& firebird, const QString& path, Mode mode)
{
    firebird.setClientLibrary(clientLibrary());
    // Only slot 0 is configured and opened.
    db::SlotSettings& settings = firebird.settings(0);
    settings.userName = QStringLiteral("SYSDBA");
    settings.password = sysdbaPassword();
    settings.codePage = QStringLiteral("WIN1250");
    settings.port = kServerPort;
    settings.embedded = mode == Mode::Embedded;
    if (firebird.openDatabase(kServerHost, path) == db::Firebird::NoErrors)
        return;
    // The module keeps the reason to itself; connect once more to report it.
    db::Connection probe;
    probe.connect(params(path, mode));
    throw db::Error(QStringLiteral("Slot 0 did not open %1 (error %2)").arg(path).arg(firebird.lastError()));
}

void TestDatabase::execute(const QStringList& statements, Mode mode) const
{
    // One connection serves all statements and is closed after the last. If a statement throws,
    // the rest are not run.
    db::Connection connection;
    connection.connect(params(mode));
    for (const QString& sql : statements)
        connection.executeImmediate(sql);
    connection.disconnect();
}

} // namespace testsupport
