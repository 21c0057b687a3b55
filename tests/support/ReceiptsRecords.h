#pragma once

#include "db/schema/UctenkyDoklad.h"
#include "db/schema/UctenkyUkon.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace db {
class Connection;
}

// Documents, items and jobs written straight into the tables from the typed
// records, for tests of what reads them.
namespace testsupport::records {

void insert(db::Connection& connection, const db::schema::UctenkyDoklad& doklad);
void insert(db::Connection& connection, const db::schema::UctenkyUkon& ukon);

// A completed or other job of the station's queue.
struct Job
{
    int id = 0;
    QString protocol;
    QString registration;
    int technician = 12;
    int status = 4;
    bool sme = false;
    QDateTime begin;
};
void insert(db::Connection& connection, const Job& job);

// Empties the documents, their items and the job queue, so that the demo
// station's own do not mix with what a test writes.
void clear(db::Connection& connection);

// An item of a test document: the price with VAT, split by the rate.
struct Item
{
    int popis = 1;   // "Technická prohlídka pravidelná"
    int vehicle = 1; // 1BA2345, category M1
    int sazba = 4;   // 21 % (3: 15 %, 1: 0 %)
    QString cena = QStringLiteral("1210,00");
    QDate datum = {}; // the document's date when empty
    int kategorie = 1;
};

struct Doc
{
    db::schema::UctenkyDoklad::Platba platba = db::schema::UctenkyDoklad::Platba::Hotove;
    bool fakturovano = false;
    QDate datum = QDate(2026, 3, 10);
    std::vector<Item> items = {Item{}};
    bool storno = false;
    int operatorId = 10;
    int dodavatel = 1;
    QString cislo = {};
    QString rz = {};
};

// Writes documents with their items into a database without documents,
// numbering them from 1.
class DocumentWriter
{
public:
    explicit DocumentWriter(db::Connection& connection)
        : m_connection(connection)
    {
    }

    // Returns the document's id and appends the ids of its items to itemIds.
    int write(const Doc& d, std::vector<int>* itemIds = nullptr);

private:
    db::Connection& m_connection;
    int m_nextDoc = 1;
    int m_nextItem = 1;
};

} // namespace testsupport::records
