#pragma once

#include <QString>

namespace db::schema {

// A row of UctenkyObjednavky: a customer order reference printed on invoices.
// Row 0 (empty) stands for no order text.
struct UctenkyObjednavky
{
    int id = 0;
    QString popis;
};

} // namespace db::schema
