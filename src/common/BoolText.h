#pragma once

#include <QString>

namespace common {

// A text is true when, upper-cased, it is one of "1", "A", "ANO", "Y", "YES", "T", "TRUE".
bool textToBool(const QString& text);

// Booleans are written as "1" and "0".
QString boolToText(bool value);

} // namespace common
