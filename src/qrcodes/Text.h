#pragma once

#include <string>
#include <string_view>

namespace qrcodes {

// UTF-16 from the caller to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf8FromUtf16(const char16_t* text);
// UTF-8 that the library made itself (always well formed) to UTF-16.
std::u16string utf16FromUtf8(std::string_view text);

// Blanks (space, tab, CR, LF) off both ends.
std::string trimmed(std::string_view text);
bool allDigits(std::string_view text);

std::string base64(const unsigned char* data, std::size_t size);

} // namespace qrcodes
