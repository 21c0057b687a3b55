#pragma once

#include "termlink/CCommInterface.h"

#include <cstdint>

namespace termlink {

class CLogs;

// A TCP connection to the terminal, made for one transaction.
class CTcpIp : public CCommInterface
{
public:
    static constexpr int kFailed = -1;
    static constexpr int kRecvTimeout = -2;
    static constexpr int kNoSocket = -3;

    explicit CTcpIp(CLogs& log);
    ~CTcpIp() override;

    // name: the terminal's IPv4 address as four dotted decimal numbers; number: the port.
    int open(const char* name, int number) override;
    int close() override;
    bool isOpen() const override { return m_socket >= 0; }
    int readMsg(char* buffer, std::size_t size) override;
    int sendMsg(const char* data, std::size_t length) override;
    int setTimeSend(unsigned milliseconds) override;
    int setTimeRcv(unsigned milliseconds) override;
    std::string dumpTitle(std::size_t received) const override;

    // Exactly four decimal numbers of at most 255 separated by dots.
    static bool parseAddress(const char* address, std::uint32_t& hostOrder);

private:
    bool setTimeout(int option, unsigned milliseconds);

    CLogs& m_log;
    int m_socket = -1;
};

} // namespace termlink
