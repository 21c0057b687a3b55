#pragma once

#include "termlink/CCommInterface.h"
#include "termlink/Frame.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace termlink {

class CLogs;
class Clock;
class IniReader;

// The link to the terminal: settings of the channel, the one message buffer,
// framing of the messages the library sends and reading of those it receives.
class CLowProtocol
{
public:
    // Link results.
    static constexpr int kTimeout = -200;
    static constexpr int kDamaged = -202;
    static constexpr int kChannelError = -203;

    CLowProtocol(CLogs& log, const Clock& clock);
    ~CLowProtocol();

    static constexpr unsigned kDefaultTimeConfirm = 15000;
    static constexpr unsigned kDefaultTimeResponse = 60000;
    static constexpr int kShortestTimeout = 1000;

    int initComm(const char* configPath);
    // Puts in a channel of the caller's (tests drive the link without a device).
    void useChannel(std::unique_ptr<CCommInterface> channel, bool tcp);

    int openComm();
    void closComm();

    // A request with a fresh header; its date and time become the echo every
    // later message must carry. 0 or the channel's code.
    int sendRequest(std::string_view data);
    void sendConfirmMsg();
    void sendErrMsg(int code);

    // Reads with timeConfirm: the message length, or Timeout, Damaged or
    // ChannelError; a message failing the check gives Damaged.
    int rcvConfirm();
    // Reads with timeResponse: the message length or a negative code.
    int rcvRespons();
    int checkReceived() const;

    std::string_view message() const { return {m_buffer.data(), m_length}; }
    const std::string& requestDateTime() const { return m_requestDateTime; }

private:
    unsigned timeout(const IniReader& ini, const char* key, unsigned fallback);
    int receive(unsigned timeoutMs);
    void store(const std::string& message);

    CLogs& m_log;
    const Clock& m_clock;
    std::unique_ptr<CCommInterface> m_channel;
    bool m_tcp = false;
    bool m_serialOpen = false;

    int m_portNo = 1;
    std::string m_device;
    std::string m_terminalIp = "127.0.0.1";
    int m_terminalPort = 1236;
    unsigned m_timeConfirm = kDefaultTimeConfirm;
    unsigned m_timeResponse = kDefaultTimeResponse;
    std::string m_version = "B001";
    bool m_deviceMsg = false;

    std::array<char, frame::kMaxSize> m_buffer{};
    std::size_t m_length = 0;
    std::string m_requestHeader;
    std::string m_requestDateTime;
};

} // namespace termlink
