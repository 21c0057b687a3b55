#pragma once

#include <string>

namespace termlink {

// The system's text for an error number followed by " (0x" + the number in
// hexadecimal + ")", the form the library log gives system errors in.
std::string systemErrorText(int error);

} // namespace termlink
