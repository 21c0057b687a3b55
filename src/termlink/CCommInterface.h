#pragma once

#include <cstddef>
#include <string>

namespace termlink {

// One channel to the terminal: a serial line or a TCP connection. Tests put in
// their own implementation to drive the link layer without a device.
class CCommInterface
{
public:
    virtual ~CCommInterface() = default;
    virtual int open(const char* name, int number) = 0;
    virtual int close() = 0;
    virtual bool isOpen() const = 0;
    // Bytes read (at least one) or a negative code. The link dumps what it
    // read once the message is whole (see dumpTitle).
    virtual int readMsg(char* buffer, std::size_t size) = 0;
    virtual int sendMsg(const char* data, std::size_t length) = 0;
    virtual int setTimeSend(unsigned milliseconds) = 0;
    virtual int setTimeRcv(unsigned milliseconds) = 0;
    // The title of the log's dump of a received message of that many bytes.
    virtual std::string dumpTitle(std::size_t received) const = 0;
};

} // namespace termlink
