/*
 * Holds a TCP connection to the terminal at a dotted IPv4 address and port. It relies on the
 * socket's own send and receive timeouts instead of polling. m_socket is -1 while there is no
 * connection, and every operation checks it first. open checks the address before any socket
 * exists, then sets a 1 s send timeout and a 60 s receive timeout, which setTimeSend and
 * setTimeRcv may replace later. readMsg returns what a single recv delivers, which can be only
 * part of a message.
 */
#include "termlink/CTcpIp.h"

#include "termlink/CLogs.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace termlink {

namespace {

constexpr const char* kLogOwner = "CTcpIp";

} // namespace

CTcpIp::CTcpIp(CLogs& log)
    : m_log(log)
{
    // Sockets need no start-up here; the line keeps the log reading as the
    // terminal's service staff know it.
    TL_DEBUG(m_log, "WSA Init Ok");
}

CTcpIp::~CTcpIp()
{
    // The destructor closes the socket without logging.
    if (m_socket >= 0)
        ::close(m_socket);
}

bool CTcpIp::parseAddress(const char* address, std::uint32_t& hostOrder)
{
    if (!address)
        return false;
    int parts = 0;
    hostOrder = 0;
    const char* p = address;
    while (true) {
        int digits = 0;
        unsigned value = 0;
        while (*p >= '0' && *p <= '9') {
            value = value * 10 + static_cast<unsigned>(*p - '0');
            // A fourth digit fails at once, so "0001" is refused while "007" is accepted.
            if (++digits > 3)
                return false;
            ++p;
        }
        // An empty part fails here, which covers "1..2.3", a leading or trailing dot and an empty
        // string.
        if (digits == 0 || value > 255)
            return false;
        hostOrder = (hostOrder << 8) | value;
        ++parts;
        if (*p == '\0')
            return parts == 4;
        // Refuses any character other than a dot, and a fifth part after four complete ones.
        if (*p != '.' || parts == 4)
            return false;
        ++p;
    }
}

int CTcpIp::open(const char* name, int number)
{
    std::uint32_t address = 0;
    // The address is checked even when a connection already exists.
    if (!parseAddress(name, address)) {
        TL_ERROR(m_log, "Input IP address not valid : %s", name ? name : "");
        return kFailed;
    }
    // An existing connection is kept as it is, even if name or number now point somewhere else.
    if (m_socket >= 0) {
        TL_WARNING(m_log, "TCPIP connect is alread established");
        return 0;
    }
    m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_socket < 0) {
        TL_ERROR(m_log, "TcpIp: Error failed to close socket, Err:%d", errno);
        return kNoSocket;
    }
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    // htons and htonl put the port and address into network byte order.
    peer.sin_port = htons(static_cast<std::uint16_t>(number));
    peer.sin_addr.s_addr = htonl(address);
    if (::connect(m_socket, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) != 0) {
        TL_ERROR(m_log, "TcpIp: Connection to server failed %d", errno);
        ::close(m_socket);
        m_socket = -1;
        return kFailed;
    }
    setTimeout(SO_SNDTIMEO, 1000);
    setTimeout(SO_RCVTIMEO, 60000);
    return 0;
}

int CTcpIp::close()
{
    if (m_socket < 0) {
        TL_INFO(m_log, "There is no any live connection");
        return kFailed;
    }
    if (::close(m_socket) != 0)
        TL_ERROR(m_log, "Close connection fail");
    // m_socket is reset even if close fails, so a later open does not reuse the old descriptor.
    m_socket = -1;
    return 0;
}

bool CTcpIp::setTimeout(int option, unsigned milliseconds)
{
    timeval value{};
    // For example, 1500 ms becomes 1 s and 500000 us. A value of 0 means the socket operation
    // never times out.
    value.tv_sec = static_cast<time_t>(milliseconds / 1000);
    value.tv_usec = static_cast<suseconds_t>((milliseconds % 1000) * 1000);
    return ::setsockopt(m_socket, SOL_SOCKET, option, &value, sizeof value) == 0;
}

int CTcpIp::setTimeSend(unsigned milliseconds)
{
    if (m_socket < 0)
        return kFailed;
    // A failed setsockopt is only logged; the call still returns 0 and the old timeout stays in
    // force.
    if (!setTimeout(SO_SNDTIMEO, milliseconds))
        TL_ERROR(m_log, "TCPIP set send timeout failed");
    return 0;
}

int CTcpIp::setTimeRcv(unsigned milliseconds)
{
    if (m_socket < 0) {
        TL_ERROR(m_log, "TCPIP: fail set recv timeout");
        return kFailed;
    }
    if (!setTimeout(SO_RCVTIMEO, milliseconds))
        TL_ERROR(m_log, "TCPIP set send timeout failed");
    return 0;
}

std::string CTcpIp::dumpTitle(std::size_t received) const
{
    return "Reciave " + std::to_string(received);
}

int CTcpIp::sendMsg(const char* data, std::size_t length)
{
    if (m_socket < 0)
        return kFailed;
    std::size_t sent = 0;
    while (sent < length) {
        // A terminal that hung up must not end the host program with SIGPIPE.
        const ssize_t n = ::send(m_socket, data + sent, length - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        // A return of 0 is treated as a failure, so the loop cannot spin without making progress.
        if (n <= 0) {
            TL_ERROR(m_log, "TcpIp: Error sending data %d", errno);
            return kFailed;
        }
        sent += static_cast<std::size_t>(n);
    }
    m_log.dump("Send ", data, length);
    return 0;
}

int CTcpIp::readMsg(char* buffer, std::size_t size)
{
    if (m_socket < 0)
        return kFailed;
    ssize_t n;
    do {
        n = ::recv(m_socket, buffer, size, 0);
    } while (n < 0 && errno == EINTR);
    // With SO_RCVTIMEO set, EAGAIN or EWOULDBLOCK means the receive timeout ran out before any
    // data came.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        TL_ERROR(m_log, "TcpIp: Recv data timeout");
        return kRecvTimeout;
    }
    if (n < 0) {
        TL_ERROR(m_log, "TcpIp: Error recv data %d", errno);
        return kFailed;
    }
    // The peer closed the connection in an orderly way; this becomes kFailed, so readMsg never
    // returns 0.
    if (n == 0) {
        TL_ERROR(m_log, "TcpIp: Connection closed by the terminal");
        return kFailed;
    }
    return static_cast<int>(n);
}

} // namespace termlink
