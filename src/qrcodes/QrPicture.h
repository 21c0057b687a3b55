#pragma once

#include <string>
#include <vector>

namespace qrcodes {

// The QR code of a UTF-8 text (error correction M, 4 modules of quiet zone)
// as a black-and-white PNG of exactly side × side pixels. A module is the
// largest whole number of pixels that fits; what is left over widens the
// white margin around the code. Empty with the reason in error on failure.
std::vector<unsigned char> qrPng(const std::string& text, int side, std::string& error);

// Pictures larger than this are refused (they would only cost memory).
inline constexpr int kMaxPictureSide = 4096;

} // namespace qrcodes
