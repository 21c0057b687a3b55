#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Firebird;
}

// What must hold of a station's documents whatever happened to the
// workstations that wrote them, as a list of the faults found (empty when
// all holds). checkDocuments, over all suppliers:
// - every numbered document has items (on it, or on the invoice they went
//   to), except a cancelled invoice, which gave its items back;
// - every item belongs to a numbered document, and an item that went to an
//   invoice lies on a valid invoice;
// - no number of the supplier is used twice;
// - every document's total is the sum of the items it holds (invoices,
//   receipts, bases not invoiced).
// checkStation adds, for the test supplier (addTestSupplier):
// - each series of the supplier is 1, 2, 3 … without a gap, and its
//   counter holds the number that follows.
QStringList checkDocuments(db::Firebird& firebird);
QStringList checkStation(db::Firebird& firebird, int supplier);

// A supplier of its own for a test: receipts "R", bases "RP" and invoices
// "RF", each counted from 1 with six digits.
void addTestSupplier(db::Firebird& firebird, int supplier);

// Numbered documents of the supplier in a series: "receipts", "bases" or "invoices".
int countDocuments(db::Firebird& firebird, int supplier, const QString& series);
