/*
 * Builds and checks the terminal's framed messages: STX, fixed-width version, terminal id,
 * date-time and flag fields, a four-digit hexadecimal data length and CRC, the data part, then
 * ETX. complete tells a reader whether the bytes gathered so far form a whole message. dataPart
 * pulls the data out of a message, and check tests a received message against the expected version
 * and echoed date-time before it checks length and CRC.
 */
#include "termlink/Frame.h"

#include "termlink/Crc16.h"

#include <cstdio>

namespace termlink::frame {

namespace {

std::string fixed(std::string_view text, std::size_t width)
{
    // Longer text is cut to width and shorter text is padded with spaces, so every header field
    // stays at its fixed position.
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

// Strictly four hexadecimal digits; anything else never matches a value.
int parseHex4(std::string_view text)
{
    int value = 0;
    for (const char c : text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else
            return -1;
        value = value * 16 + digit;
    }
    return value;
}

} // namespace

std::string hex4(unsigned value)
{
    char text[8];
    // Only the low 16 bits are kept, in upper case: 300 gives "012C".
    std::snprintf(text, sizeof text, "%04X", value & 0xFFFFu);
    return text;
}

std::string build(std::string_view version, std::string_view terminalId, std::string_view dateTime,
                  std::string_view flags, std::string_view data)
{
    std::string message;
    message.reserve(kEmptySize + data.size());
    message += kStx;
    message += fixed(version, kVersionLen);
    message += fixed(terminalId, kTerminalIdLen);
    message += fixed(dateTime, kDateTimeLen);
    message += fixed(flags, kFlagsLen);
    message += hex4(static_cast<unsigned>(data.size()));
    // An empty data part gets a fixed four-character field in place of a computed CRC.
    message += data.empty() ? std::string("A5A5") : hex4(crc16Xmodem(data));
    message += data;
    message += kEtx;
    return message;
}

bool complete(std::string_view received)
{
    if (received.empty())
        return false;
    // Bytes that do not start with STX cannot become a message, so reading stops and check reports
    // them as malformed.
    if (received[0] != kStx)
        return true;
    if (received.size() < kEmptySize)
        return false;
    // A data part never holds ETX, so the first one after the header ends the
    // message even when its length field is damaged.
    if (received.find(kEtx, kHeaderSize) != std::string_view::npos)
        return true;
    const int length = parseHex4(received.substr(kLengthPos, 4));
    // If no ETX has come yet, the length field decides: the message is complete once the empty
    // size plus the declared length has arrived, and an unreadable length keeps the read going.
    return length >= 0 && received.size() >= kEmptySize + static_cast<std::size_t>(length);
}

std::string_view dataPart(std::string_view message)
{
    // A message no longer than the empty size carries no data, so the result is empty.
    if (message.size() <= kEmptySize)
        return {};
    return message.substr(kHeaderSize, message.size() - kEmptySize);
}

int check(std::string_view message, std::string_view version, std::string_view dateTime)
{
    // A bad size or start byte, or an echo that does not match, gives kMalformed; only the version
    // field has its own code.
    if (message.size() < kEmptySize || message.size() > kMaxSize || message[0] != kStx)
        return kMalformed;
    if (message.substr(kVersionPos, kVersionLen) != version)
        return kWrongVersion;
    if (message.substr(kDateTimePos, kDateTimeLen) != dateTime)
        return kMalformed;
    // An empty message has no length or CRC to verify.
    if (message.size() == kEmptySize)
        return kOk;
    const std::string_view data = dataPart(message);
    if (parseHex4(message.substr(kLengthPos, 4)) != static_cast<int>(data.size()))
        return kMalformed;
    if (parseHex4(message.substr(kCrcPos, 4)) != crc16Xmodem(data))
        return kWrongChecksum;
    return kOk;
}

} // namespace termlink::frame
