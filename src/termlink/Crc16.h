#pragma once

#include <cstdint>
#include <string_view>

namespace termlink {

// CRC-16/XMODEM (polynomial 0x1021, initial 0, no reflection, no final XOR):
// the checksum the terminal expects over the data part of a message.
std::uint16_t crc16Xmodem(std::string_view data);

} // namespace termlink
