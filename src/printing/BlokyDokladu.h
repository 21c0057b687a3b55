#pragma once

#include <QString>

namespace db {
class Query;
}

// The supplier and customer blocks that every document report prints the
// same way: the columns its header query selects, and how they fill the
// header fields (cut to the fields' widths).
namespace printing {

class DataRecord;

// Columns dNazev, dAdresa, dObec, dICO, ucetTextOR, dDIC of the supplier row "ud".
QString dodavatelSloupce();
// Columns oNazev, oAdresa, oObec, oICO, oDIC of the Customer row "c". A
// customer without a name prints "Neevidovaný odběratel" on the address line.
QString odberatelSloupce();

// dodavatelNazev, dodavatelAdresa, dodavatelObec, dodavatelICO, dodavatelDIC,
// dodavatelRejstrik from the current row; empty texts without a row.
void vyplnitDodavatele(DataRecord& hlavicka, const db::Query* radek);
// odberatelNazev, odberatelAdresa, odberatelObec, odberatelICO, odberatelDIC.
void vyplnitOdberatele(DataRecord& hlavicka, const db::Query* radek);

// Prepares a header query that selects both blocks and takes the document as
// :id, opens it and fills both blocks. False when the document has no header
// row (a missing supplier or customer): the blocks are empty then. The query
// stays open on its row.
bool otevritHlavicku(db::Query& dotaz, int dokladId, DataRecord& hlavicka);

} // namespace printing
