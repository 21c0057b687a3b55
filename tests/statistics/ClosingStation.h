#pragma once

#include "StationDatabase.h"
#include "support/ReceiptsRecords.h"
#include "support/TestDatabase.h"

#include "db/Firebird.h"
#include "db/Query.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <ostream>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Readable failures: gtest prints Qt texts as their bytes otherwise.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '[' << list.join(QStringLiteral("\n ")).toStdString() << ']';
}
QT_END_NAMESPACE

// A demo station made once for the test program; every test starts without
// documents and jobs and writes its own through the typed records.
class ClosingStation : public ::testing::Test
{
public:
    using Platba = db::schema::UctenkyDoklad::Platba;
    using Item = testsupport::records::Item;
    using Doc = testsupport::records::Doc;

protected:
    static void SetUpTestSuite();
    void SetUp() override;

    static db::Firebird& firebird() { return *s_firebird; }
    static db::Connection& connection() { return s_firebird->connection(0); }
    static void execute(const QString& sql);
    static QString value(const QString& sql);

    int doc(const Doc& d, std::vector<int>* itemIds = nullptr) { return m_writer->write(d, itemIds); }

private:
    std::unique_ptr<testsupport::records::DocumentWriter> m_writer;

    friend class ClosingStationCleanup;
    static inline testsupport::TestDatabase* s_database = nullptr;
    static inline db::Firebird* s_firebird = nullptr;
};
