#pragma once

#include "termlink/CCommInterface.h"

#include <string>

namespace termlink {

class CLogs;

// The terminal's serial line at the fixed 9600 baud, 8 data bits, no parity,
// one stop bit.
class CSerialCom : public CCommInterface
{
public:
    // Codes of readMsg and sendMsg that the link layer tells apart.
    static constexpr int kTimeout = -200;
    static constexpr int kDamaged = -202;
    static constexpr int kNotOpen = -203;
    // Quiet time that ends a read once its first byte has come.
    static constexpr int kByteGapMs = 200;

    explicit CSerialCom(CLogs& log);
    ~CSerialCom() override;

    // name: the device path; when empty the standard device of port number is used.
    int open(const char* name, int number) override;
    int close() override;
    bool isOpen() const override { return m_fd >= 0; }
    int readMsg(char* buffer, std::size_t size) override;
    int sendMsg(const char* data, std::size_t length) override;
    int setTimeSend(unsigned milliseconds) override;
    int setTimeRcv(unsigned milliseconds) override;
    std::string dumpTitle(std::size_t received) const override;

    static std::string deviceName(const char* name, int number);

private:
    int failOpen(const char* format, int error);

    CLogs& m_log;
    int m_fd = -1;
    unsigned m_timeoutMs = 0;
};

} // namespace termlink
