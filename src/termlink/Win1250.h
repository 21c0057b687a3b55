#pragma once

#include <string>
#include <string_view>

namespace termlink {

// Paths in the configuration file are windows-1250 text, as the program writes
// them, while file names on this system are UTF-8: the library converts a path
// before it touches the file system. Bytes without a character in
// windows-1250 become U+FFFD.
std::string win1250ToUtf8(std::string_view text);

} // namespace termlink
