/*
 * The constructor builds the station database once into the template file. setUp gives each test a
 * fresh program folder, a file copy of that template and a TestContext connected to it, and
 * tearDown releases these in reverse order. The query helpers all use the context's connection, so
 * they work only between setUp and tearDown.
 */
#include "support/widgets/WindowTestStation.h"

#include "db/Query.h"

#include <QCoreApplication>
#include <QFile>

namespace testsupport {

WindowTestStation::WindowTestStation(const stationdb::CreateOptions& options)
{
    db::Firebird firebird;
    m_template.open(firebird);
    stationdb::create(firebird, options);
    firebird.closeDatabase();
}

void WindowTestStation::setUp()
{
    m_dir = std::make_unique<TempProgramDir>();
    m_database = std::make_unique<TestDatabase>();
    // The new database file is removed first because QFile::copy does not overwrite an existing
    // file, and a failure of either step aborts the program.
    if (!QFile::remove(m_database->path()) || !QFile::copy(m_template.path(), m_database->path()))
        qFatal("cannot copy the station database to %s", qPrintable(m_database->path()));
    m_kontext = std::make_unique<TestContext>(m_dir->path());
    m_database->open(m_kontext->firebird());
}

void WindowTestStation::tearDown()
{
    // A work window closed at the end of a test is deleted later; its lists
    // hold cursors on this connection, so it must go before the connection does.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_kontext->firebird().closeDatabase();
    // The context goes before the database and the folder, releasing everything in the reverse of
    // the order setUp created it.
    m_kontext.reset();
    m_database.reset();
    m_dir.reset();
}

QVariant WindowTestStation::value(const QString& sql)
{
    db::Query q(m_kontext->firebird().connection());
    q.setSql(sql);
    q.prepare();
    q.open();
    // A query without rows gives an invalid QVariant rather than an error.
    const QVariant v = q.eof() ? QVariant() : q.field(0).asVariant();
    q.close();
    return v;
}

QString WindowTestStation::row(const QString& sql)
{
    return rows(sql).value(0);
}

QStringList WindowTestStation::rows(const QString& sql)
{
    db::Query q(m_kontext->firebird().connection());
    q.setSql(sql);
    q.prepare();
    q.open();
    QStringList rows;
    for (; !q.eof(); q.next()) {
        QStringList columns;
        for (int i = 0; i < q.fieldCount(); ++i)
            columns << q.field(i).asString().trimmed();
        // For example, a row whose fields are "A  " and 12 becomes "A|12".
        rows << columns.join(u'|');
    }
    q.close();
    return rows;
}

void WindowTestStation::execute(const QString& sql)
{
    db::Query q(m_kontext->firebird().connection());
    q.setSql(sql);
    q.prepare();
    q.execute();
}

} // namespace testsupport
