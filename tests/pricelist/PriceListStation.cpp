/*
 * Builds the demo station database once as a template and gives each fixture its own copy of that
 * file. Fixtures then open the copy and use the row, rows and execute helpers to run SQL and
 * compare rows as text.
 */
#include "PriceListStation.h"

#include "db/Connection.h"
#include "db/Query.h"

#include <QFile>

#include <stdexcept>

const testsupport::TestDatabase& PriceListStation::templateDatabase()
{
    // Made on first use and left to the end of the program.
    static const auto* const database = [] {
        auto* created = new testsupport::TestDatabase;
        db::Firebird firebird;
        created->open(firebird);
        stationdb::CreateOptions options;
        options.demo = true;
        stationdb::create(firebird, options);
        // The template is closed once the demo data is created, before any fixture copies its
        // file.
        firebird.closeDatabase();
        return created;
    }();
    return *database;
}

PriceListStation::PriceListStation()
    : m_database(std::make_unique<testsupport::TestDatabase>())
{
    // The old file is removed first because QFile::copy does not overwrite an existing file. A
    // failure in either step throws.
    if (!QFile::remove(m_database->path()) || !QFile::copy(templateDatabase().path(), m_database->path()))
        throw std::runtime_error("cannot copy the station database");
}

PriceListStation::~PriceListStation() = default;

void PriceListStation::open(db::Firebird& firebird) const
{
    m_database->open(firebird);
}

namespace {

void runQuery(db::Query& q, const QString& sql, const QVariantMap& params)
{
    q.setSql(sql);
    q.prepare();
    for (auto it = params.begin(); it != params.end(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
}

QString currentRow(const db::Query& q)
{
    QStringList columns;
    for (int i = 0; i < q.fieldCount(); ++i)
        columns << (q.field(i).isNull() ? QStringLiteral("<null>") : q.field(i).asString().trimmed());
    return columns.join(QLatin1Char('|'));
}

} // namespace

QString PriceListStation::row(db::Firebird& firebird, const QString& sql, const QVariantMap& params)
{
    db::Query q(firebird.connection());
    runQuery(q, sql, params);
    // A query that returns no rows gives a null QString.
    const QString result = q.eof() ? QString() : currentRow(q);
    q.close();
    return result;
}

QStringList PriceListStation::rows(db::Firebird& firebird, const QString& sql, const QVariantMap& params)
{
    db::Query q(firebird.connection());
    runQuery(q, sql, params);
    QStringList result;
    // Collects every remaining row in the order the query returns them.
    for (; !q.eof(); q.next())
        result << currentRow(q);
    q.close();
    return result;
}

void PriceListStation::execute(db::Firebird& firebird, const QString& sql)
{
    firebird.connection().executeImmediate(sql);
}
