#pragma once

namespace db {
class Firebird;
}

namespace db::schema {

// Indexes the program's own queries need beyond those of the versioned steps
// (the revenue closing reads a period's items by their date; a save reserves
// its rows after the largest id; the new document looks for the jobs without
// a document). They belong to
// no version: each one is created on slot 0 when it is missing, so running
// this again changes nothing. Throws db::Error when a creation fails (another
// station may hold the table); nothing is left half made and the next call
// tries again.
void createProgramIndexes(db::Firebird& firebird);

} // namespace db::schema
