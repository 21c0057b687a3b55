/*
 * Drives a serial device as a raw line at 9600 baud with 8 data bits, no parity, one stop bit and
 * no flow control. Every call works through the descriptor m_fd, which is -1 while the port is
 * closed. readMsg waits with poll until a deadline that setTimeRcv helps set. setTimeRcv stores
 * its value only while the port is open, so a timeout must be set after open. close drops the
 * exclusive claim made by open before it closes the descriptor.
 */
#include "termlink/CSerialCom.h"

#include "termlink/CLogs.h"
#include "termlink/SystemError.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace termlink {

namespace {

constexpr const char* kLogOwner = "CSerialCom";

using SteadyClock = std::chrono::steady_clock;

// Time left until deadline in milliseconds, clamped at 0 once the deadline has passed, so the
// result can go straight to poll.
int millisecondsUntil(SteadyClock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

} // namespace

CSerialCom::CSerialCom(CLogs& log)
    : m_log(log)
{
}

CSerialCom::~CSerialCom()
{
    close();
}

std::string CSerialCom::deviceName(const char* name, int number)
{
    if (name && *name)
        return name;
    // Port numbers start at 1: number 1 gives "/dev/ttyS0".
    return "/dev/ttyS" + std::to_string(number - 1);
}

// Closes the half-set-up descriptor and resets m_fd to -1, so isOpen reports false after a failed
// open.
int CSerialCom::failOpen(const char* format, int error)
{
    TL_ERROR(m_log, format, systemErrorText(error).c_str());
    ::close(m_fd);
    m_fd = -1;
    return kNotOpen;
}

int CSerialCom::open(const char* name, int number)
{
    const std::string device = deviceName(name, number);
    // A port that is already open is not opened again, and name is ignored; its pending input and
    // output are thrown away and 0 is returned.
    if (isOpen()) {
        ::tcflush(m_fd, TCIOFLUSH);
        TL_WARNING(m_log, "%s was alread opened", device.c_str());
        return 0;
    }
    // Opened without blocking so that a line without carrier does not hang the
    // open; reads and writes block again once the line ignores the modem lines.
    m_fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0) {
        TL_ERROR(m_log, "Serial port cannot be opened");
        return kNotOpen;
    }
    // Nobody else may open the line while the library holds it.
    ::ioctl(m_fd, TIOCEXCL);
    TL_INFO(m_log, "Com port %s opened", device.c_str());

    termios settings{};
    if (::tcgetattr(m_fd, &settings) != 0) {
        TL_ERROR(m_log, "Serial port cannot be opened");
        ::close(m_fd);
        m_fd = -1;
        return kNotOpen;
    }
    ::cfmakeraw(&settings);
    // CSIZE is cleared before CS8 is set; CLOCAL ignores the modem control lines and CREAD turns
    // the receiver on.
    settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
    settings.c_cflag |= CS8 | CLOCAL | CREAD;
    // With software flow control off, bytes that match XON or XOFF inside a message reach the
    // reader as data.
    settings.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    // With VMIN and VTIME both 0, read returns at once with whatever is waiting; poll in readMsg
    // does all of the waiting.
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    if (::cfsetispeed(&settings, B9600) != 0 || ::cfsetospeed(&settings, B9600) != 0)
        return failOpen("Error init DCB : %s", errno);
    if (::tcsetattr(m_fd, TCSANOW, &settings) != 0)
        return failOpen("Port error : %s", errno);
    ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) & ~O_NONBLOCK);
    ::tcflush(m_fd, TCIOFLUSH);
    return 0;
}

int CSerialCom::close()
{
    if (m_fd >= 0) {
        // The exclusive mark stays on a line that someone else still holds
        // open (a simulator's pseudo-terminal), which would lock out our own
        // next open.
        ::ioctl(m_fd, TIOCNXCL);
        ::close(m_fd);
        m_fd = -1;
        TL_INFO(m_log, "Com port closed");
    }
    return 0;
}

int CSerialCom::readMsg(char* buffer, std::size_t size)
{
    if (!buffer || size == 0) {
        TL_ERROR(m_log, "Input data is NULL");
        return kDamaged;
    }
    if (!isOpen())
        return kNotOpen;

    // The whole read may take the receive timeout plus one millisecond per byte
    // asked for; once bytes flow, 200 ms of quiet ends it.
    const auto deadline = SteadyClock::now() + std::chrono::milliseconds(m_timeoutMs + size);
    std::size_t got = 0;
    int error = 0;
    while (got < size) {
        int wait = millisecondsUntil(deadline);
        // After the first byte, each wait is capped at the byte gap, so 200 ms of quiet ends the
        // read even when the deadline is further off.
        if (got > 0 && wait > kByteGapMs)
            wait = kByteGapMs;
        // The deadline has passed with nothing received; leaving the loop here reports kTimeout.
        if (wait == 0 && got == 0)
            break;
        pollfd pfd{m_fd, POLLIN, 0};
        const int ready = ::poll(&pfd, 1, wait);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            break;
        }
        // No data came before the wait ended: this is the overall timeout or, once bytes have
        // come, the end of the message.
        if (ready == 0)
            break;
        const ssize_t n = ::read(m_fd, buffer + got, size - got);
        if (n < 0) {
            // The descriptor is blocking by now, so EAGAIN is not expected; like EINTR, it just
            // restarts the loop.
            if (errno == EINTR || errno == EAGAIN)
                continue;
            error = errno;
            break;
        }
        if (n == 0) {
            // The other end of a pseudo-terminal hung up: nothing more will come.
            if (got == 0)
                error = EIO;
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    ::tcflush(m_fd, TCIFLUSH);

    // An error is reported as kDamaged even when some bytes were already read.
    if (error != 0) {
        TL_ERROR(m_log, "Com Read err: %s", systemErrorText(error).c_str());
        return kDamaged;
    }
    if (got == 0) {
        TL_ERROR(m_log, "Not recive data - Timeout");
        return kTimeout;
    }
    return static_cast<int>(got);
}

int CSerialCom::sendMsg(const char* data, std::size_t length)
{
    if (!data || length == 0) {
        TL_ERROR(m_log, "Input Data is NULL ");
        return kDamaged;
    }
    if (!isOpen())
        return kNotOpen;
    std::size_t sent = 0;
    while (sent < length) {
        const ssize_t n = ::write(m_fd, data + sent, length - sent);
        if (n < 0) {
            // An interrupted or refused write is retried at the same offset; a partial write moves
            // the offset on and the rest is sent.
            if (errno == EINTR || errno == EAGAIN)
                continue;
            TL_ERROR(m_log, "Com Send err: %s", systemErrorText(errno).c_str());
            return kDamaged;
        }
        if (n == 0) {
            TL_ERROR(m_log, "Comm not send whole message");
            return kDamaged;
        }
        sent += static_cast<std::size_t>(n);
    }
    ::tcdrain(m_fd);
    m_log.dump("Send", data, length);
    return 0;
}

std::string CSerialCom::dumpTitle(std::size_t received) const
{
    return "Received Data :" + std::to_string(received);
}

int CSerialCom::setTimeSend(unsigned milliseconds)
{
    // The line keeps a single timeout, so setting the send time also changes how long readMsg
    // waits.
    return setTimeRcv(milliseconds);
}

int CSerialCom::setTimeRcv(unsigned milliseconds)
{
    // When the port is closed, the value is thrown away rather than stored for a later open.
    if (!isOpen())
        return -1;
    m_timeoutMs = milliseconds;
    return 0;
}

} // namespace termlink
