#pragma once

#include "documents/Customer.h"

#include <QString>

namespace documents {

// What the business register ARES answered for an IČO.
struct SubjektAres
{
    Customer zakaznik;   // the look-up's result; zakaznik.active_ 0: no such subject
    QString dic;         // the subject's VAT number as the register gives it (JSON answers only)
};

} // namespace documents
