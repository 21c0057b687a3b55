/*
 * Unit tests for the terminal link's parts that run without a device: the XMODEM CRC, building
 * frames, checking them and deciding when one is complete, splitting response fields, masking card
 * numbers in text and log lines, the INI reader, the Windows-1250 converter, and the serial and
 * TCP address helpers. Frames are built with one fixed version and the stamp that FixedClock
 * gives. The helpers fs() and lower() turn readable strings into frame data, so each case shows
 * which byte or field it changes.
 */
#include "FixedClock.h"

#include "termlink/CLogs.h"
#include "termlink/CSaleResponse.h"
#include "termlink/CSerialCom.h"
#include "termlink/CTotalResponse.h"
#include "termlink/CTcpIp.h"
#include "termlink/CardMask.h"
#include "termlink/Crc16.h"
#include "termlink/FieldParser.h"
#include "termlink/Frame.h"
#include "termlink/IniReader.h"
#include "termlink/Win1250.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iconv.h>
#include <string>

namespace {

namespace frame = termlink::frame;

// Every frame built or checked here uses this version and stamp; kStamp is the date FixedClock
// yields, which also names the log file in the masking test.
const std::string kVersion = "B001";
const std::string kStamp = "261213101500";

// Cases write '|' where the protocol puts the separator kFs, so fs("|R000") is kFs followed by
// R000.
std::string fs(const std::string& text)
{
    std::string out = text;
    for (char& c : out)
        if (c == '|')
            c = frame::kFs;
    return out;
}

std::string lower(std::string text)
{
    // The cast through unsigned char is needed because std::tolower is undefined for negative char
    // values.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

TEST(Crc, KnownValues)
{
    // "123456789" is the usual check input for CRC algorithms; empty input leaves the initial
    // value 0, and hex4 writes four upper-case hex digits.
    EXPECT_EQ(termlink::crc16Xmodem("123456789"), 0x31C3);
    EXPECT_EQ(termlink::crc16Xmodem(""), 0);
    EXPECT_EQ(frame::hex4(termlink::crc16Xmodem("123456789")), "31C3");
}

TEST(Frame, BuildsHeaderLengthAndChecksum)
{
    const std::string data = fs("|T00|B1234");
    const std::string message = frame::build(kVersion, "", kStamp, "0000", data);
    // The asserted layout is STX, a 4-character version, an 8-character terminal id padded with
    // blanks, the 12-character stamp and a 4-character code, making 29 bytes; then 4 hex digits of
    // data length, 4 of CRC, the data and ETX, so 38 bytes plus the data.
    ASSERT_EQ(message.size(), 38u + data.size());
    EXPECT_EQ(message.substr(0, 29), "\x02" "B001        261213101500" "0000");
    // The data "|T00|B1234" is ten bytes, so the length field reads 000A.
    EXPECT_EQ(message.substr(29, 4), "000A");
    EXPECT_EQ(message.substr(33, 4), frame::hex4(termlink::crc16Xmodem(data)));
    EXPECT_EQ(message.substr(37, data.size()), data);
    EXPECT_EQ(message.back(), frame::kEtx);

    const std::string empty = frame::build(kVersion, "12345678", kStamp, "0000", "");
    // With no data the length field is 0000, and the checksum field holds A5A5 rather than the CRC
    // of empty data.
    EXPECT_EQ(empty, "\x02" "B00112345678261213101500" "0000" "0000" "A5A5" "\x03");
}

TEST(Frame, CheckRunsInItsOrder)
{
    const std::string good = frame::build(kVersion, "T1", kStamp, "0000", fs("|R000|T00"));
    // Overwrites bytes of a copy of the good frame at pos, so the frame keeps its length and only
    // that field changes.
    auto with = [&](std::size_t pos, const std::string& text) {
        std::string m = good;
        m.replace(pos, text.size(), text);
        return m;
    };
    const std::string confirmation = frame::build(kVersion, "T1", kStamp, "0000", "");
    struct Case
    {
        const char* name;
        std::string message;
        int expected;
    };
    // Each case alters the good frame, and the expected code shows which check rejects it: -50 for
    // shape, length and date faults, -103 for the version, -106 for the checksum, and 0 when
    // accepted. "version before date" breaks both the version and the first stamp digit at offset
    // 13 and still gets -103, so the version is checked first. Lower-case hex passes. A frame
    // without data passes whatever its length and checksum fields hold.
    const Case cases[] = {
        {"good", good, 0},
        {"lower-case hex fields", with(33, lower(frame::hex4(termlink::crc16Xmodem(fs("|R000|T00"))))), 0},
        {"too short", good.substr(0, 37), -50},
        {"too long", good + std::string(4096, 'x'), -50},
        {"no STX", with(0, "X"), -50},
        {"version", with(1, "B101"), -103},
        {"version before date", with(1, "C001").replace(13, 1, "9"), -103},
        {"date one second off", with(24, "1"), -50},
        {"length field", with(29, "0008"), -50},
        {"length field not hex", with(29, "00G9"), -50},
        {"checksum", with(33, "0000"), -106},
        {"confirmation with any length and checksum", with(0, confirmation).substr(0, 29) + "FFFFzzzz\x03", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frame::check(c.message, kVersion, kStamp), c.expected) << c.name;
}

TEST(Frame, CompleteAtItsEtxOrItsLength)
{
    const std::string message = frame::build(kVersion, "T1", kStamp, "0000", fs("|R000|T00"));
    std::string noEtx = message;
    noEtx.back() = 'x';
    std::string confirmation = frame::build(kVersion, "T1", kStamp, "0000", "");
    // Puts a wrong length (00FF) and a wrong checksum into the empty frame's fields at kLengthPos.
    confirmation.replace(frame::kLengthPos, 8, "00FF1234");
    struct Case
    {
        const char* name;
        std::string received;
        bool complete;
    };
    // complete() is true when the last byte is ETX, when the declared length has arrived even if
    // the last byte is not ETX, for anything not starting with STX, and for a frame without data
    // whatever its length field says. A bare header, a frame still missing its ETX, and empty
    // input all wait for more.
    const Case cases[] = {
        {"whole", message, true},
        {"header only", message.substr(0, frame::kHeaderSize), false},
        {"all but ETX", message.substr(0, message.size() - 1), false},
        {"last byte not ETX", noEtx, true},
        {"confirmation with a wrong length field", confirmation, true},
        {"no STX", "garbage", true},
        {"nothing", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frame::complete(c.received), c.complete) << c.name;
}

TEST(Fields, SplitAtSeparatorsAndDropEmptyFields)
{
    // Empty fields are dropped, leaving R000, T00, "tline one" and F. The first character of each
    // field is its letter and the rest is its value, so field 2 has the value "line one" and F has
    // an empty value.
    const std::string data = fs("||R000|T00||tline one|F");
    const auto fields = termlink::parseFields(data);
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[0].letter, 'R');
    EXPECT_EQ(fields[0].value, "000");
    EXPECT_EQ(fields[2].value, "line one");
    EXPECT_EQ(fields[3].letter, 'F');
    EXPECT_EQ(fields[3].value, "");
    EXPECT_TRUE(termlink::parseFields("").empty());
}

TEST(Response, MandatoryFieldsCountOnlyWhenApproved)
{
    struct Case
    {
        const char* data;
        bool complete;
        int code;
    };
    // R must be exactly three digits and T exactly two characters. With a nonzero R code the
    // response is complete without F and P, while R000 needs both, and an F longer than 8
    // characters does not count. A missing or malformed R leaves the code at -1.
    const Case cases[] = {
        {"|R000|T00|FAUTH01|P4111111111111111", true, 0},
        {"|R010|T00|FAUTH01|P4111111111111111", true, 10},
        {"|R000|T00|FAUTH01", false, 0},
        {"|R000|T00|FAUTH01234|P4111", false, 0},     // F longer than 8 is ignored
        {"|R051|T00", true, 51},
        {"|R51|T00", false, -1},                       // R must have three digits
        {"|T00|FAUTH01|P4111", false, -1},
        {"|R000|T0|FA|P4", false, 0},                  // T must have two characters
    };
    for (const Case& c : cases) {
        termlink::CSaleResponse response;
        EXPECT_EQ(response.parse(fs(c.data)), c.complete) << c.data;
        EXPECT_EQ(response.responseCode(), c.code) << c.data;
    }
    termlink::CTotalResponse totals;
    // A 75-character L field is accepted. The second parse, with no T and a 76-character L, fails
    // and leaves has('L') false, so each parse starts with no fields.
    EXPECT_TRUE(totals.parse(fs("|R000|T60|L" + std::string(75, '1') + "|FAUTH01")));
    EXPECT_TRUE(totals.has('L'));
    EXPECT_FALSE(totals.has('F'));
    EXPECT_FALSE(totals.parse(fs("|R000|L" + std::string(76, '1'))));
    EXPECT_FALSE(totals.has('L'));
}

TEST(CardMask, ShowsAtMostSixAndFourDigits)
{
    struct Case
    {
        std::string text;
        std::string masked;
    };
    // Runs of 13 or more digits keep their first six and last four digits and star the rest, even
    // with single blanks or dashes between the groups, which stay in place. Twelve digits stay
    // unmasked, two blanks end a run, and a run glued to letters still counts. More digits beside
    // the number, such as a trailing group, join the run and are starred too.
    const Case cases[] = {
        {fs("|P4111111111111111|J"), fs("|P411111******1111|J")},
        {fs("|P4111 1111 1111 1111"), fs("|P4111 11** **** 1111")},
        {"card 5500000000000004 ok", "card 550000******0004 ok"},
        {"4761 7390 0101 0010", "4761 73** **** 0010"},
        {"4761-7390-0101-0010", "4761-73**-****-0010"},
        {"KARTA4761739001010010", "KARTA476173******0010"},
        {"4761739001010010EXP1226", "476173******0010EXP1226"},
        {"4761 7390 0101 0010 1226", "4761 73** **** **** 1226"},  // more digits beside it
        {"A0000000031010", "A000000***1010"},                       // thirteen digits glued to a letter
        {"id 000000123456", "id 000000123456"},                     // twelve digits stay
        {"1234 5678 9012", "1234 5678 9012"},
        {"4761  7390  0101  0010", "4761  7390  0101  0010"},        // two blanks part the groups
        {"4761 7390 0101 0010-", "4761 73** **** 0010-"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(termlink::maskCardNumbers(c.text), c.masked) << c.text;

    const std::string message = frame::build(kVersion, "12345678", kStamp, "0000", fs("|P4111111111111111"));
    // With the header size as the start offset, the header, whose own digits form a long run,
    // comes back unchanged, and only the data after it is masked.
    const std::string masked = termlink::maskCardNumbers(message, frame::kHeaderSize);
    EXPECT_EQ(masked.substr(0, frame::kHeaderSize), message.substr(0, frame::kHeaderSize));
    EXPECT_EQ(masked.substr(frame::kHeaderSize), fs("|P411111******1111") + "\x03");

    // A value known to be a card number is masked whatever its length.
    EXPECT_EQ(termlink::maskCardNumber("4111111111111111"), "411111******1111");
    // maskCardNumber keeps six and four digits even for a 12-digit value, and an already masked
    // value comes back the same.
    EXPECT_EQ(termlink::maskCardNumber("5412 7512 3412"), "5412 75** 3412");
    EXPECT_EQ(termlink::maskCardNumber("411111******1111"), "411111******1111");
}

TEST(CardMask, LogLinesAreMaskedBeforeTheyAreCut)
{
    const std::string folder = ::testing::TempDir() + "termlink-log-test";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    std::ofstream(folder + "/EcrCfg.ini") << "[Logger]\nLogging=1\nLevel=ERROR\nPathLog=" << folder << "\n";
    const FixedClock clock;
    termlink::CLogs log(folder + "/EcrCfg.ini", clock);
    // A message is cut to 249 characters; here twelve digits of the number fit.
    log.write(termlink::LogLevel::Error, "Test", "run", 1, "%s %s", std::string(236, 'x').c_str(), "4761739001010010");
    // The log file is named from the fixed clock's date, so it is LOG_261213.txt.
    std::ifstream in(folder + "/LOG_261213.txt");
    const std::string line((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Only twelve digits of the number fit before the cut, and they appear as six digits and six
    // stars, so the number was masked in full before the line was shortened.
    EXPECT_NE(line.find(" 476173******] "), std::string::npos) << line;
    std::filesystem::remove_all(folder);
}

TEST(IniReader, NamesWithoutCaseFirstKeyWins)
{
    const std::string path = ::testing::TempDir() + "termlink-ini-test.ini";
    std::ofstream(path, std::ios::binary) << "; comment\r\n[general]\r\n DefaultProfile = Profile_Eth \r\n"
                                            "defaultprofile=second\r\ntimeConfirm=-5\r\ntimeResponse=250ms\r\n"
                                            "[Logger]\r\nPathLog=\"/var/log/x\"\r\n"
                                            "[Logger\nLevel=no bracket, still [Logger]\n"
                                            "[GENERAL]\nLate=a repeated section is skipped\n"
                                            "[Profile_Com]\ndevice=/dev/\x8Elut\xFD\n";
    const termlink::IniReader ini(path);
    EXPECT_TRUE(ini.loaded());
    // Section and key names match regardless of case, blanks around the value are trimmed, and the
    // first of two equal keys wins.
    EXPECT_EQ(ini.string("GENERAL", "DEFAULTPROFILE", "x"), "Profile_Eth");
    // The fourth argument caps the result at that many characters.
    EXPECT_EQ(ini.string("General", "DefaultProfile", "x", 7), "Profile");
    // Here -5 reads as 0, and "250ms" reads as its leading number, 250.
    EXPECT_EQ(ini.integer("General", "timeConfirm", 15000), 0);
    EXPECT_EQ(ini.integer("General", "timeResponse", 60000), 250);
    EXPECT_EQ(ini.integer("General", "missing", 60000), 60000);
    // Double quotes around a value are removed.
    EXPECT_EQ(ini.string("logger", "pathlog", ""), "/var/log/x");
    // A header without its closing bracket still opens the section.
    EXPECT_EQ(ini.string("Logger", "Level", "x"), "no bracket, still [Logger]");
    // The repeated [GENERAL] section is skipped whole, so its keys are never found.
    EXPECT_EQ(ini.string("General", "Late", "missing"), "missing");
    // path() returns the value converted from Windows-1250 to UTF-8, and its length cap counts
    // characters, not bytes.
    EXPECT_EQ(ini.path("Profile_Com", "device", ""), "/dev/\u017Dlut\u00FD");
    EXPECT_EQ(ini.path("Profile_Com", "device", "", 7), "/dev/\u017Dl");
    EXPECT_EQ(ini.path("Profile_Com", "missing", "./"), "./");
    // A missing file leaves loaded() false.
    EXPECT_FALSE(termlink::IniReader(path + ".none").loaded());
    std::remove(path.c_str());
}

TEST(Win1250, MatchesTheSystemConverter)
{
    const iconv_t converter = ::iconv_open("UTF-8", "CP1250");
    ASSERT_NE(converter, reinterpret_cast<iconv_t>(-1));
    // Each byte except 0 is converted on its own and compared with iconv, and a byte that iconv
    // rejects must come out as U+FFFD.
    for (int byte = 1; byte < 256; ++byte) {
        char in[1] = {static_cast<char>(byte)};
        char out[8] = {};
        char* inPtr = in;
        char* outPtr = out;
        std::size_t inLeft = 1;
        std::size_t outLeft = sizeof out;
        const bool defined = ::iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1);
        ::iconv(converter, nullptr, nullptr, nullptr, nullptr);
        const std::string expected = defined ? std::string(out, outPtr) : std::string("\uFFFD");
        EXPECT_EQ(termlink::win1250ToUtf8(std::string(1, in[0])), expected) << "byte " << byte;
    }
    ::iconv_close(converter);
}

TEST(Channels, DeviceNamesAndAddresses)
{
    // Port numbers count from 1, so port 12 is /dev/ttyS11, and a device path that is given is
    // used as it is.
    EXPECT_EQ(termlink::CSerialCom::deviceName("", 12), "/dev/ttyS11");
    EXPECT_EQ(termlink::CSerialCom::deviceName("", 1), "/dev/ttyS0");
    EXPECT_EQ(termlink::CSerialCom::deviceName("/dev/pts/3", 1), "/dev/pts/3");

    std::uint32_t address = 0;
    EXPECT_TRUE(termlink::CTcpIp::parseAddress("192.168.1.30", address));
    // The first octet ends up in the high byte, and a leading zero is read as decimal, so 010
    // becomes 10.
    EXPECT_EQ(address, 0xC0A8011Eu);
    EXPECT_TRUE(termlink::CTcpIp::parseAddress("010.0.0.1", address));
    EXPECT_EQ(address, 0x0A000001u);
    // Rejected: an octet over 255, too few or too many octets, a trailing or empty octet, letters,
    // an empty string, and a trailing blank.
    for (const char* bad : {"192.168.1.300", "192.168.1", "192.168.1.1.1", "1.2.3.", "a.b.c.d", "1..2.3", "", "1.2.3.4 "})
        EXPECT_FALSE(termlink::CTcpIp::parseAddress(bad, address)) << bad;
}

} // namespace
