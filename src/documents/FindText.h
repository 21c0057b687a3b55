#pragma once

#include "documents/TypRetezce.h"

#include <QString>

namespace documents {

// One search of ISTPParser: the element name to look for, its kind and what
// was found (empty until found).
struct FindText
{
    TypRetezce Typ = trValue;
    QString Text;
    QString Result;
};

} // namespace documents
