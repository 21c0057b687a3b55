/*
 * Computes the CRC bit by bit, most significant bit first: each byte is XORed into the high byte,
 * and each shift that drops a set top bit folds in 0x1021.
 */
#include "termlink/Crc16.h"

namespace termlink {

std::uint16_t crc16Xmodem(std::string_view data)
{
    std::uint16_t crc = 0;
    for (const char c : data) {
        crc ^= static_cast<std::uint16_t>(static_cast<unsigned char>(c) << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? static_cast<std::uint16_t>((crc << 1) ^ 0x1021)
                                 : static_cast<std::uint16_t>(crc << 1);
    }
    return crc;
}

} // namespace termlink
