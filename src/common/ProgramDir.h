#pragma once

#include <QString>

namespace common {

// The program folder: ORVIX_PROGRAM_DIR when set, else the folder of the
// executable. Returned without a trailing separator.
QString programDir();

// The same folder with a trailing "/".
QString programDirSlash();

} // namespace common
