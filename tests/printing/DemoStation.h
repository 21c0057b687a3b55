#pragma once

#include "printing/KontextTisku.h"
#include "printing/Sestava.h"

#include "support/ReportPdf.h"
#include "support/TestDocuments.h"

#include <QStringList>
#include <QVariantMap>

#include <memory>

namespace db {
class Connection;
}

// One demo station database for a whole test program (the tests only add
// documents and set the supplier's print settings they rely on), a program
// folder and the settings module of a fresh configuration.
namespace demo {

void setUp();
void tearDown();

db::Connection& connection();
const printing::KontextTisku& kontext();
QString programDir();
QString databasePath();

// Runs one statement with named parameters on the demo database.
void execute(const QString& sql, const QVariantMap& params = {});

// Sets supplier 1 (the VAT payer) or 2 to exactly these print settings.
void supplier(int id, const testsupport::SupplierPrint& print);
int document(const testsupport::DocumentSpec& doc);

// A vehicle of its own (make ŠKODA, type OCTAVIA) with that registration number and VIN.
int vehicle(const QString& registration, const QString& vin);

// Loads the document into the report, lays it out and writes the PDF.
std::unique_ptr<testsupport::ReportPdf> render(printing::Sestava& report, int dokladId);

} // namespace demo
