#pragma once

#include "db/schema/UctenkyDoklad.h"
#include "db/schema/UctenkyUkon.h"

#include <QDateTime>
#include <QString>

namespace db {
class Connection;
}

// The closing and performance tests write their documents, items and jobs
// straight into the tables from the typed records.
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

} // namespace testsupport::records
