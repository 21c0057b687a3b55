/*
 * Handles the frame level of the terminal link, over a serial or TCP channel chosen from the
 * configuration by initComm. Outgoing messages are built with frame::build and copied into
 * m_buffer before sending. receive refills the same buffer, so m_buffer and m_length hold the last
 * message sent or received. sendRequest stamps the date-time and keeps the header that
 * checkReceived and sendErrMsg later reuse, which makes it the first call of each exchange.
 * rcvConfirm and rcvRespons then read with their own timeouts.
 */
#include "termlink/CLowProtocol.h"

#include "termlink/CLogs.h"
#include "termlink/CSerialCom.h"
#include "termlink/CTcpIp.h"
#include "termlink/Clock.h"
#include "termlink/IniReader.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace termlink {

namespace {

constexpr const char* kLogOwner = "CLowProtocol";

using SteadyClock = std::chrono::steady_clock;

std::string headerDateTime(const std::tm& t)
{
    char text[40];
    // Twelve digits result: two each for year, month, day, hour, minute and second. tm_mon is
    // 0-based, hence the + 1.
    std::snprintf(text, sizeof text, "%02d%02d%02d%02d%02d%02d", t.tm_year % 100, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

} // namespace

CLowProtocol::CLowProtocol(CLogs& log, const Clock& clock)
    : m_log(log)
    , m_clock(clock)
{
}

CLowProtocol::~CLowProtocol() = default;

int CLowProtocol::initComm(const char* configPath)
{
    // Without a path no channel is made, and openComm later answers kChannelError.
    if (!configPath) {
        TL_ERROR(m_log, "Input configuration data is NULL");
        return frame::kMalformed;
    }
    const IniReader ini(configPath);

    // Compared exactly: only "Profile_Eth" selects TCP.
    if (ini.string("General", "DefaultProfile", "Profile_Com", 19) == "Profile_Eth") {
        m_tcp = true;
        m_channel = std::make_unique<CTcpIp>(m_log);
        m_terminalIp = ini.string("Profile_Eth", "TerminalIP", "127.0.0.1", 31);
        // Only the selected profile is read. The other profile's members keep their previous or
        // default values.
        m_terminalPort = ini.integer("Profile_Eth", "TerminalPort", 1236);
        TL_DEBUG(m_log, "Type TCP IP = %s, port = %d", m_terminalIp.c_str(), m_terminalPort);
    } else {
        m_tcp = false;
        m_channel = std::make_unique<CSerialCom>(m_log);
        m_portNo = ini.integer("Profile_Com", "portNo", 1);
        m_device = ini.path("Profile_Com", "device", "");
        TL_DEBUG(m_log, "Type COM RS232 : COM  = COM%d", m_portNo);
    }

    m_timeConfirm = timeout(ini, "timeConfirm", kDefaultTimeConfirm);
    TL_DEBUG(m_log, "Timeout Confirm = %d", static_cast<int>(m_timeConfirm));
    m_timeResponse = timeout(ini, "timeResponse", kDefaultTimeResponse);
    TL_DEBUG(m_log, "Timeout Response = %d", static_cast<int>(m_timeResponse));

    // The version is the first two characters of Protocol followed by "01"; a
    // shorter value would give a header of the wrong width, so it keeps "B0".
    const std::string protocol = ini.string("PosProtocol", "Protocol", "B0");
    // A Protocol value of three or more characters is cut to its first two before 01 is appended.
    m_version = (protocol.size() >= 2 ? protocol.substr(0, 2) : std::string("B0")) + "01";
    // Only the exact value 1 sets the fourth header flag in sendRequest.
    m_deviceMsg = ini.integer("PosProtocol", "DeviceMsg", 0) == 1;
    return 0;
}

unsigned CLowProtocol::timeout(const IniReader& ini, const char* key, unsigned fallback)
{
    // A timeout of 0 would wait for ever on a silent terminal; a hand-edited
    // file gets the floor that the program applies when it saves the file.
    const int value = ini.integer("General", key, static_cast<int>(fallback));
    if (value >= kShortestTimeout)
        return static_cast<unsigned>(value);
    // The default replaces a value that is too small; kShortestTimeout itself is not used.
    TL_WARNING(m_log, "%s = %d is below %d ms, %u used", key, value, kShortestTimeout, fallback);
    return fallback;
}

void CLowProtocol::useChannel(std::unique_ptr<CCommInterface> channel, bool tcp)
{
    m_channel = std::move(channel);
    m_tcp = tcp;
    // Cleared so that the next openComm really opens the new serial channel instead of trusting
    // the old one.
    m_serialOpen = false;
}

int CLowProtocol::openComm()
{
    if (!m_channel)
        return kChannelError;
    if (m_tcp) {
        // TCP opens on every call; only closComm closes it.
        if (m_channel->open(m_terminalIp.c_str(), m_terminalPort) != 0) {
            TL_ERROR(m_log, "TCP IP connect was failed");
            return kChannelError;
        }
        TL_DEBUG(m_log, "TCP IP connect was successfully established");
        return 0;
    }
    // A serial line is opened once and then stays open, because closComm leaves it alone.
    if (m_serialOpen)
        return 0;
    if (m_channel->open(m_device.c_str(), m_portNo) != 0) {
        TL_ERROR(m_log, "Channel was not opened %s", "");
        return kChannelError;
    }
    m_serialOpen = true;
    TL_DEBUG(m_log, "Channel %s is successfully opened", "");
    return 0;
}

void CLowProtocol::closComm()
{
    if (!m_tcp || !m_channel)
        return;
    m_channel->close();
    TL_DEBUG(m_log, "Channel closed");
}

void CLowProtocol::store(const std::string& message)
{
    std::memcpy(m_buffer.data(), message.data(), message.size());
    m_length = message.size();
}

int CLowProtocol::sendRequest(std::string_view data)
{
    if (!m_channel || !m_channel->isOpen())
        return kChannelError;
    // The stamp is kept because checkReceived matches the answers against it.
    m_requestDateTime = headerDateTime(m_clock.localNow());
    const std::string flags = std::string("000") + (m_deviceMsg ? '1' : '0');
    const std::string message = frame::build(m_version, "", m_requestDateTime, flags, data);
    // The sent header is kept for sendErrMsg, which falls back on it when the refused message is
    // shorter than a header.
    m_requestHeader = message.substr(0, frame::kHeaderSize);
    store(message);
    return m_channel->sendMsg(m_buffer.data(), m_length);
}

void CLowProtocol::sendConfirmMsg()
{
    const std::string_view received = message();
    // The confirmation echoes the terminal id and date-time of the message just received, with
    // flags 0000 and no data. It must follow receive before anything else overwrites the buffer.
    const std::string message = frame::build(m_version, received.substr(frame::kTerminalIdPos, frame::kTerminalIdLen),
                                             received.substr(frame::kDateTimePos, frame::kDateTimeLen), "0000", "");
    store(message);
    TL_DEBUG(m_log, "Send confirmation message to POST");
    if (m_channel && m_channel->isOpen())
        m_channel->sendMsg(m_buffer.data(), m_length);
}

void CLowProtocol::sendErrMsg(int code)
{
    // The refused message's own header, as far as it came; a short message
    // leaves the rest of our request's header in place.
    std::string header = m_requestHeader.empty() ? std::string(frame::kHeaderSize, ' ') : m_requestHeader;
    // m_buffer still holds the refused message here, so sendErrMsg must come before any other
    // send.
    header.replace(0, std::min(m_length, frame::kHeaderSize), m_buffer.data(), std::min(m_length, frame::kHeaderSize));
    char data[8];
    // For example, 103 gives FS R103, and -1234 gives R234, since only the last three digits of
    // the magnitude are kept.
    std::snprintf(data, sizeof data, "%cR%03d", frame::kFs, std::abs(code) % 1000);
    const std::string message = frame::build(m_version, header.substr(frame::kTerminalIdPos, frame::kTerminalIdLen),
                                             header.substr(frame::kDateTimePos, frame::kDateTimeLen),
                                             header.substr(frame::kFlagsPos, frame::kFlagsLen), data);
    store(message);
    TL_DEBUG(m_log, "Send error message to POS");
    if (m_channel && m_channel->isOpen())
        m_channel->sendMsg(m_buffer.data(), m_length);
}

int CLowProtocol::receive(unsigned timeoutMs)
{
    // Zeroed first, so a failed read leaves no older message to be checked or confirmed.
    m_length = 0;
    if (!m_channel || !m_channel->isOpen())
        return kChannelError;
    // A terminal may send a message in pieces (TCP segments, a pause on the
    // line). The pieces are read until the message is whole, within the one
    // timeout, and it is dumped only then: dumped piece by piece, a card number
    // split between two pieces would show whole across the two dumps.
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(timeoutMs);
    unsigned wait = timeoutMs;
    int result = 0;
    while (m_length < m_buffer.size()) {
        // Each read gets what remains of the total timeout. With 3000 ms and a first piece after
        // 1200 ms, the next read waits about 1800 ms.
        m_channel->setTimeRcv(wait);
        result = m_channel->readMsg(m_buffer.data() + m_length, m_buffer.size() - m_length);
        if (result <= 0)
            break;
        m_length += static_cast<std::size_t>(result);
        if (frame::complete(message()))
            break;
        // Rounding up keeps a remainder below one millisecond from ending the wait early; it
        // becomes a 1 ms wait.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
        if (left <= 0)
            break;
        wait = static_cast<unsigned>(left);
    }
    // When nothing was read, the last read's own code goes back unchanged and nothing is dumped.
    if (m_length == 0)
        return result;
    m_log.dump(m_channel->dumpTitle(m_length), m_buffer.data(), m_length);
    return static_cast<int>(m_length);
}

int CLowProtocol::rcvConfirm()
{
    const int n = receive(m_timeConfirm);
    if (n <= 0) {
        // Serial codes are mapped only for the serial channel. Over TCP, every failure becomes
        // kChannelError.
        if (!m_tcp && n == CSerialCom::kTimeout) {
            TL_ERROR(m_log, "Timeout - POS did not answer");
            return kTimeout;
        }
        if (!m_tcp && n == CSerialCom::kDamaged) {
            TL_ERROR(m_log, "Communication was corrupted");
            return kDamaged;
        }
        TL_ERROR(m_log, "General communication error");
        return kChannelError;
    }
    TL_DEBUG(m_log, "Received data length = %d", n);
    // Here the frame is checked before the byte count is returned; rcvRespons returns its bytes
    // without this check.
    const int check = checkReceived();
    if (check != frame::kOk) {
        TL_ERROR(m_log, "Received message is not correct = %d", check);
        return kDamaged;
    }
    return n;
}

int CLowProtocol::rcvRespons()
{
    const int n = receive(m_timeResponse);
    // Every failure, whether a timeout or a channel error, is reported as kTimeout.
    return n > 0 ? n : kTimeout;
}

int CLowProtocol::checkReceived() const
{
    // This is valid only after sendRequest, because the check uses the version and the date-time
    // stamped there.
    return frame::check(message(), m_version, m_requestDateTime);
}

} // namespace termlink
