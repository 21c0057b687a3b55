#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include <vector>

namespace db {
class Connection;
}

namespace testsupport {

// Documents written straight into the receipts tables, as saving a document
// leaves them, for tests of what reads documents (printing, the register).
// Ids refer to a database made by orvix-stationdb --demo: supplier 1 is the
// VAT payer "Vaduvod STK s.r.o.", 2 the non-payer; customer 0 the unregistered
// one; user 10 the operator Jana Nováková; vehicle 1 "1BA2345" ŠKODA OCTAVIA,
// 9 the imported BMW known as "DOVOZ"; VAT rates 1 (0 %), 2 (10 %, retired),
// 3 (15 %), 4 (21 %), 5 (12 %); descriptions 1 to 10.
//
//   testsupport::DocumentSpec receipt;
//   receipt.items = {{.vehicle = 1, .description = 1, .price = "1500,00"}};
//   const int id = testsupport::insertDocument(connection, receipt);
struct ItemSpec
{
    int vehicle = 0;
    int description = 1;   // UctenkyPopisUkonu.id
    int vatRate = 4;       // UctenkySazbaDPH.id
    QString price = QStringLiteral("1210,00"); // with VAT; split by the rate's percent
};

struct DocumentSpec
{
    int supplier = 1;
    int customer = 0;
    int operatorId = 10;
    int payment = 0;       // 0 cash, 1 on account, 2 card
    bool invoiced = false;
    bool cancelled = false;
    int note = 0;          // UctenkyFaTexty.id
    QString number = QStringLiteral("P00001/26");
    QDate date = QDate(2026, 3, 14);
    QTime time = QTime(9, 5);
    std::vector<ItemSpec> items = {ItemSpec{}};
};

// Inserts the document and its items (ids: the largest so far + 1) with
// both forms of every amount and the total of the items; returns its id.
int insertDocument(db::Connection& connection, const DocumentSpec& document);

// Issues an invoice (number, supplier, customer and operator as given,
// no items of its own) from the given items of waiting account documents,
// as invoicing leaves them: each item moves onto the invoice remembering
// its basis; a basis that gave all its items is invoiced and hidden, one
// that keeps some has its total lowered by what it gave. Returns the id.
int invoiceItems(db::Connection& connection, DocumentSpec invoice, const std::vector<int>& itemIds);

// The item ids of a document, in their order.
std::vector<int> itemIds(db::Connection& connection, int document);

// A vehicle of its own (make 1 ŠKODA, type 1 OCTAVIA) with that registration
// number and VIN; returns its id.
int insertVehicle(db::Connection& connection, const QString& registration, const QString& vin);

// The print settings of a supplier that the receipts read.
struct SupplierPrint
{
    bool twoPerSheet = false;  // tisk2Doklady
    int runs = 1;              // tiskPocetKopii
    bool vatPayer = true;      // platceDPH
    bool operatorName = true;  // tiskJmenoOperatora
};
void setSupplierPrint(db::Connection& connection, int supplier, const SupplierPrint& print);

} // namespace testsupport
