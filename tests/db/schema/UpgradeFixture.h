#pragma once

#include "StationDatabase.h"
#include "support/TestDatabase.h"

#include "db/Connection.h"
#include "db/Firebird.h"
#include "db/Query.h"
#include "db/schema/Upgrade.h"

#include <QStringList>

#include <gtest/gtest.h>

// Records what the upgrade shows in the busy window.
class RecordingProgress : public db::schema::UpgradeProgress
{
public:
    void begin(int total) override
    {
        ++begun;
        maximum = total;
    }
    void section(const QString& caption) override { sections << caption; }
    void caption(const QString& caption) override { shownAgain << caption; }
    void advance(int ticks) override { advanced += ticks; }
    void end() override { ++ended; }

    int begun = 0;
    int ended = 0;
    int maximum = -1;
    int advanced = 0;
    QStringList sections;
    QStringList shownAgain;
};

// A fresh database for each test, opened on slot 0 of its own Firebird module.
class UpgradeFixture : public ::testing::Test
{
protected:
    void SetUp() override { m_database.open(firebird); }

    void createStation(int stationVersion, int receiptsVersion)
    {
        stationdb::CreateOptions options;
        options.stationVersion = stationVersion;
        options.receiptsVersion = receiptsVersion;
        stationdb::create(firebird, options);
    }

    void exec(const QString& sql) { firebird.connection(0).executeImmediate(sql); }

    // The first column of the first row as text; empty for no row.
    QString value(const QString& sql)
    {
        db::Query query(firebird.connection(0));
        query.setSql(sql);
        query.prepare();
        query.open();
        const QString result = query.eof() ? QString() : query.field(0).asString().trimmed();
        query.close();
        return result;
    }

    // All rows, the columns of each joined by '|'.
    QStringList rows(const QString& sql)
    {
        db::Query query(firebird.connection(0));
        query.setSql(sql);
        query.prepare();
        QStringList result;
        for (query.open(); !query.eof(); query.next()) {
            QStringList columns;
            for (int i = 0; i < query.fieldCount(); ++i)
                columns << (query.field(i).isNull() ? QStringLiteral("<null>")
                                                    : query.field(i).asString().trimmed());
            result << columns.join(QLatin1Char('|'));
        }
        query.close();
        return result;
    }

    testsupport::TestDatabase m_database;
    db::Firebird firebird;
};
