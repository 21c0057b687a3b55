#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <utility>

namespace db {
class Connection;
class Firebird;
}

namespace stationdb {

// A small, realistic station: the code lists that the station application
// keeps, its users, customers, vehicles and today's queue of inspections, and
// with current receipts tables the suppliers, their price list and terminals.
class DemoData
{
public:
    explicit DemoData(db::Firebird& firebird);

    // The station application's code lists, written before the upgrade so
    // that the upgrade sees them as it would on a real station.
    void fillCodeLists();
    // Users, customers, vehicles, inspections and jobs, written after the
    // upgrade (the receipts upgrade marks jobs that exist at its start as
    // never to be billed).
    void fillStation();
    // Suppliers, assignments, price list and terminal rows; needs the
    // receipts tables in their current form.
    void fillReceipts();
    // Issued documents of the last days and two invoices made of them, after
    // fillReceipts (and after a history in bulk, which they continue).
    void fillIssued();

private:
    using Row = std::initializer_list<QVariant>;

    db::Connection& connection();
    bool hasColumn(const QString& table, const QString& column);
    // Prepares one INSERT with the given columns and runs it for every row.
    void insertRows(const QString& table, const QStringList& columns, std::initializer_list<Row> rows);
    void execute(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> params);

    void fillUsers();
    void fillCustomers();
    void fillVehicles();
    void fillJobs();
    void fillSuppliers();
    void fillPriceList();
    // Cash, card and account documents of both suppliers over the last
    // days, saved as the new-document window saves them; some cancelled.
    void fillDocuments();
    // Two invoices made from those documents by the invoicing service: one
    // of the STK with its logo and bank account, one of the emission station
    // partly paid.
    void fillInvoices();

    db::Firebird& m_firebird;
};

// The stored form of a password: MD5 of the trimmed password's UTF-8 bytes as
// 32 upper-case hexadecimal digits.
QString passwordHash(const QString& password);

} // namespace stationdb
