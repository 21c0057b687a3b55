#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The framing of one terminal message: a 37-byte header, the data part and ETX.
// Everything here is pure so that the tests and the fuzzer can call it directly.
namespace termlink::frame {

inline constexpr char kStx = 0x02;
inline constexpr char kEtx = 0x03;
inline constexpr char kFs = 0x1C;

inline constexpr std::size_t kHeaderSize = 37;
inline constexpr std::size_t kEmptySize = 38; // header + ETX, no data
inline constexpr std::size_t kMaxSize = 4096;

inline constexpr std::size_t kVersionPos = 1;
inline constexpr std::size_t kVersionLen = 4;
inline constexpr std::size_t kTerminalIdPos = 5;
inline constexpr std::size_t kTerminalIdLen = 8;
inline constexpr std::size_t kDateTimePos = 13;
inline constexpr std::size_t kDateTimeLen = 12;
inline constexpr std::size_t kFlagsPos = 25;
inline constexpr std::size_t kFlagsLen = 4;
inline constexpr std::size_t kSignatureFlagPos = 28;
inline constexpr std::size_t kLengthPos = 29;
inline constexpr std::size_t kCrcPos = 33;

// Results of checkMessage.
inline constexpr int kOk = 0;
inline constexpr int kMalformed = -50;
inline constexpr int kWrongVersion = -103;
inline constexpr int kWrongChecksum = -106;

// Builds a whole message; the four text arguments are cut or padded with
// spaces to their header widths. A message without data carries "A5A5" as
// checksum, as the terminal expects.
std::string build(std::string_view version, std::string_view terminalId, std::string_view dateTime,
                  std::string_view flags, std::string_view data);

// The received-message check, in its fixed order: size and start byte, protocol
// version, date and time echo, then (for a message with data) the length and
// checksum fields. Returns Ok or one of the negative codes above.
int check(std::string_view message, std::string_view version, std::string_view dateTime);

// Whether the bytes read so far can be taken as one message: they reach an ETX
// after the header or the size their length field gives, or they do not start
// with STX and so never become a message. A message may come in pieces.
bool complete(std::string_view received);

// The data part of a message that passed the size check (empty for 38 bytes).
std::string_view dataPart(std::string_view message);

// "%04X" of a value.
std::string hex4(unsigned value);

} // namespace termlink::frame
