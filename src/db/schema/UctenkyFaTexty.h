#pragma once

#include <QString>

namespace db::schema {

// A row of UctenkyFaTexty: a note printed on a document or the text of a free
// invoice line. Row 0 (empty) stands for no note.
struct UctenkyFaTexty
{
    int id = 0;
    QString popis;
};

} // namespace db::schema
