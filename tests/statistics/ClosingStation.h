#pragma once

#include "ReceiptsRecords.h"

#include "StationDatabase.h"
#include "support/TestDatabase.h"

#include "db/Firebird.h"
#include "db/Query.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <ostream>

#include <gtest/gtest.h>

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

    struct Item
    {
        int popis = 1;          // "Technická prohlídka pravidelná"
        int vehicle = 1;        // 1BA2345, category M1
        int sazba = 4;          // 21 %
        QString cena = QStringLiteral("1210,00");
        QDate datum = {};       // the document's date when empty
        int kategorie = 1;
    };

    struct Doc
    {
        Platba platba = Platba::Hotove;
        bool fakturovano = false;
        QDate datum = QDate(2026, 3, 10);
        std::vector<Item> items = {Item{}};
        bool storno = false;
        int operatorId = 10;
        int dodavatel = 1;
        QString cislo = {};
        QString rz = {};
    };

protected:
    static void SetUpTestSuite();
    void SetUp() override;

    static db::Firebird& firebird() { return *s_firebird; }
    static db::Connection& connection() { return s_firebird->connection(0); }
    static void execute(const QString& sql);
    static QString value(const QString& sql);

    // Writes the document with its items; returns the document's id and
    // appends the ids of its items to itemIds.
    int doc(const Doc& d, std::vector<int>* itemIds = nullptr);

private:
    int m_nextDoc = 1;
    int m_nextItem = 1;

    friend class ClosingStationCleanup;
    static inline testsupport::TestDatabase* s_database = nullptr;
    static inline db::Firebird* s_firebird = nullptr;
};
