#include "termlink/Frame.h"

#include "termlink/Crc16.h"

#include <cstdio>

namespace termlink::frame {

namespace {

std::string fixed(std::string_view text, std::size_t width)
{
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
    std::snprintf(text, sizeof text, "%04X", value & 0xFFFFu);
    return text;
}

std::string build(std::string_view version, std::string_view terminalId, std::string_view dateTime,
                  std::string_view flags, std::string_view data)
{
    std::string message;
    message.reserve(EmptySize + data.size());
    message += STX;
    message += fixed(version, VersionLen);
    message += fixed(terminalId, TerminalIdLen);
    message += fixed(dateTime, DateTimeLen);
    message += fixed(flags, FlagsLen);
    message += hex4(static_cast<unsigned>(data.size()));
    message += data.empty() ? std::string("A5A5") : hex4(crc16Xmodem(data));
    message += data;
    message += ETX;
    return message;
}

bool complete(std::string_view received)
{
    if (received.empty())
        return false;
    if (received[0] != STX)
        return true;
    if (received.size() < EmptySize)
        return false;
    // A data part never holds ETX, so the first one after the header ends the
    // message even when its length field is damaged.
    if (received.find(ETX, HeaderSize) != std::string_view::npos)
        return true;
    const int length = parseHex4(received.substr(LengthPos, 4));
    return length >= 0 && received.size() >= EmptySize + static_cast<std::size_t>(length);
}

std::string_view dataPart(std::string_view message)
{
    if (message.size() <= EmptySize)
        return {};
    return message.substr(HeaderSize, message.size() - EmptySize);
}

int check(std::string_view message, std::string_view version, std::string_view dateTime)
{
    if (message.size() < EmptySize || message.size() > MaxSize || message[0] != STX)
        return Malformed;
    if (message.substr(VersionPos, VersionLen) != version)
        return WrongVersion;
    if (message.substr(DateTimePos, DateTimeLen) != dateTime)
        return Malformed;
    if (message.size() == EmptySize)
        return Ok;
    const std::string_view data = dataPart(message);
    if (parseHex4(message.substr(LengthPos, 4)) != static_cast<int>(data.size()))
        return Malformed;
    if (parseHex4(message.substr(CrcPos, 4)) != crc16Xmodem(data))
        return WrongChecksum;
    return Ok;
}

} // namespace termlink::frame
