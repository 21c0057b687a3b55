/*
 * Provides a googletest fixture template whose SetUpTestSuite creates one temporary station
 * database with demo data at the two schema versions given as template arguments. The database and
 * its Firebird object live in static pointers, so every test of that instantiation sees rows left
 * by the earlier ones and must work with rows of its own. The helpers row, execute and count all
 * run on connection slot 0 of that shared object, prepare the SQL and bind the named parameters
 * from a map before running it. A nested googletest environment deletes both objects at the end of
 * the program and sets their pointers to null.
 */
#pragma once

#include "StationDatabase.h"
#include "support/TestDatabase.h"

#include "db/Firebird.h"
#include "db/Query.h"

#include <QFile>
#include <QString>
#include <QVariantMap>

#include <gtest/gtest.h>

// A station database with the demo data at the given schema versions, made
// once for all tests of a test program: each test works with rows of its own.
template <int StationVersion, int ReceiptsVersion>
class StationTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Each suite calls this, but only the first call creates the database, because later calls
        // find the pointer already set.
        if (s_firebird)
            return;
        s_database = new testsupport::TestDatabase;
        s_firebird = new db::Firebird;
        s_database->open(*s_firebird);
        stationdb::CreateOptions options;
        options.stationVersion = StationVersion;
        options.receiptsVersion = ReceiptsVersion;
        options.demo = true;
        // The schema and demo data are built through the open connection at the requested
        // versions.
        stationdb::create(*s_firebird, options);
    }

    static db::Firebird& firebird() { return *s_firebird; }
    static const testsupport::TestDatabase& database() { return *s_database; }

    // The columns of the first row joined by '|' (trimmed, "<null>" for NULL).
    static QString row(const QString& sql, const QVariantMap& params = {})
    {
        db::Query query(s_firebird->connection(0));
        query.setSql(sql);
        // The query is prepared before the parameters are bound, because setParam names parameters
        // of the prepared statement.
        query.prepare();
        for (auto it = params.begin(); it != params.end(); ++it)
            query.setParam(it.key(), it.value());
        query.open();
        QStringList columns;
        // A query with no rows gives an empty string, which count turns into 0 through toInt.
        if (!query.eof()) {
            for (int i = 0; i < query.fieldCount(); ++i)
                columns << (query.field(i).isNull() ? QStringLiteral("<null>") : query.field(i).asString().trimmed());
        }
        query.close();
        return columns.join(QLatin1Char('|'));
    }

    static void execute(const QString& sql, const QVariantMap& params = {})
    {
        db::Query query(s_firebird->connection(0));
        query.setSql(sql);
        query.prepare();
        for (auto it = params.begin(); it != params.end(); ++it)
            query.setParam(it.key(), it.value());
        query.execute();
    }

    static int count(const QString& table)
    {
        return row(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    }

    static QString fixture(const char* name)
    {
        // The folder comes from a macro holding a string literal, which is joined with "/" at
        // compile time.
        return QStringLiteral(ORVIX_DOCUMENTS_FIXTURES "/") + QString::fromLatin1(name);
    }

    static QString fixtureText(const char* name)
    {
        QFile file(fixture(name));
        // A file that does not open records a non-fatal failure and yields empty text, so the test
        // goes on.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        return QString::fromUtf8(file.readAll());
    }

private:
    // Closes and removes the database when the test program ends.
    class Cleanup : public ::testing::Environment
    {
    public:
        void TearDown() override
        {
            // The Firebird object is deleted before the database it was opened on.
            delete s_firebird;
            delete s_database;
            s_firebird = nullptr;
            s_database = nullptr;
        }
    };

    static inline testsupport::TestDatabase* s_database = nullptr;
    static inline db::Firebird* s_firebird = nullptr;
    static inline ::testing::Environment* const s_cleanup = ::testing::AddGlobalTestEnvironment(new Cleanup);
};
