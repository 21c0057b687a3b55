/*
 * Builds the log form of a system error: the system's text for it, then the number in hexadecimal.
 */
#include "termlink/SystemError.h"

#include <cstdio>
#include <cstring>

namespace termlink {

std::string systemErrorText(int error)
{
    char code[16];
    std::snprintf(code, sizeof code, "%x", static_cast<unsigned>(error));
    return std::string(std::strerror(error)) + " (0x" + code + ")";
}

} // namespace termlink
