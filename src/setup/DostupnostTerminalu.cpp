/*
 * Checks whether a host answers. The address is resolved to its first IPv4 entry, and one ICMP
 * echo goes out through an unprivileged datagram ICMP socket, with poll waiting for the reply.
 * Where no such socket can be opened, a non-blocking TCP connect to the given port decides
 * instead, and an active refusal also counts as an answer. Socket closes its descriptor when it
 * leaves scope, so each early return releases it.
 */
#include "setup/DostupnostTerminalu.h"

#include <QDateTime>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace setup {

namespace {

// Owns one descriptor and closes it on destruction; copying is deleted so the same descriptor is
// never closed twice.
class Socket
{
public:
    explicit Socket(int fd)
        : m_fd(fd)
    {
    }
    ~Socket()
    {
        // A failed socket() leaves -1 here, and that is not closed.
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// True only when poll reports exactly this descriptor with the requested event among its flags; a
// timeout or a poll error gives false. An interrupted poll is retried with the full limit again.
bool cekat(int fd, short udalost, int casovyLimitMs)
{
    pollfd p{fd, udalost, 0};
    int n;
    do {
        n = ::poll(&p, 1, casovyLimitMs);
    } while (n < 0 && errno == EINTR);
    return n == 1 && (p.revents & udalost) != 0;
}

// -1: the system gives no unprivileged ICMP socket; 0 no reply; 1 a reply.
int icmpEcho(const sockaddr_in& cil, int casovyLimitMs)
{
    // Failure here (for example, the process's group is outside the allowed ping range) yields -1,
    // and the caller then falls back to TCP.
    Socket s(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP));
    if (s.fd() < 0)
        return -1;
    // The data block carries the time of sending, as a ping of the station's
    // own tools does.
    const QByteArray data = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz")).toLatin1();
    // The header starts zeroed, so code and checksum are 0 before the time text is appended: 8
    // header bytes plus 17 characters of time makes 25 bytes.
    QByteArray paket(sizeof(icmphdr), '\0');
    auto* hlavicka = reinterpret_cast<icmphdr*>(paket.data());
    hlavicka->type = ICMP_ECHO;
    hlavicka->un.echo.sequence = htons(1);
    paket += data;
    // The kernel fills in the identifier and the checksum of such a socket.
    if (::sendto(s.fd(), paket.constData(), size_t(paket.size()), 0, reinterpret_cast<const sockaddr*>(&cil),
                 sizeof cil)
        < 0)
        return 0;
    if (!cekat(s.fd(), POLLIN, casovyLimitMs))
        return 0;
    char odpoved[512];
    const ssize_t n = ::recv(s.fd(), odpoved, sizeof odpoved, 0);
    // A reply shorter than an ICMP header cannot be read as one and counts as no reply.
    if (n < ssize_t(sizeof(icmphdr)))
        return 0;
    // Only an echo reply counts; any other ICMP type is treated as silence.
    return reinterpret_cast<const icmphdr*>(odpoved)->type == ICMP_ECHOREPLY ? 1 : 0;
}

bool tcpSpojeni(sockaddr_in cil, int port, int casovyLimitMs)
{
    // A port outside 1–65535 gives false without opening a socket.
    if (port < 1 || port > 65535)
        return false;
    Socket s(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (s.fd() < 0)
        return false;
    cil.sin_port = htons(quint16(port));
    if (::connect(s.fd(), reinterpret_cast<const sockaddr*>(&cil), sizeof cil) == 0)
        return true;
    if (errno == ECONNREFUSED)
        return true; // the host answered, only the port is closed
    // A non-blocking connect usually returns EINPROGRESS; the socket turns writable once the
    // attempt is decided.
    if (errno != EINPROGRESS || !cekat(s.fd(), POLLOUT, casovyLimitMs))
        return false;
    int chyba = 0;
    socklen_t delka = sizeof chyba;
    ::getsockopt(s.fd(), SOL_SOCKET, SO_ERROR, &chyba, &delka);
    // SO_ERROR holds the outcome of the attempt: 0 is connected, and ECONNREFUSED still proves the
    // host replied.
    return chyba == 0 || chyba == ECONNREFUSED;
}

} // namespace

DostupnostTerminalu::Odpoved DostupnostTerminalu::overit(const QString& adresa, int port, int casovyLimitMs)
{
    addrinfo pozadavek{};
    pozadavek.ai_family = AF_UNSPEC;
    pozadavek.ai_socktype = SOCK_DGRAM;
    addrinfo* vysledky = nullptr;
    // The datagram hint keeps the resolver from listing each address once per socket type.
    // Surrounding spaces are trimmed, and an unknown name returns the resolver's text.
    const int rc = ::getaddrinfo(adresa.trimmed().toUtf8().constData(), nullptr, &pozadavek, &vysledky);
    if (rc != 0)
        return {Vysledek::ChybaAdresy, QString::fromLocal8Bit(::gai_strerror(rc))};
    sockaddr_in cil{};
    bool ipv4 = false;
    // Only the first IPv4 entry is used, so a name with IPv6 addresses only ends as ChybaAdresy.
    for (addrinfo* a = vysledky; a && !ipv4; a = a->ai_next) {
        if (a->ai_family == AF_INET) {
            std::memcpy(&cil, a->ai_addr, sizeof cil);
            ipv4 = true;
        }
    }
    ::freeaddrinfo(vysledky);
    if (!ipv4)
        return {Vysledek::ChybaAdresy, QStringLiteral("Name doesn't resolve to an IPv4 address")};

    // For example, with ICMP sockets refused and a terminal actively refusing port 2050, the TCP
    // check returns true, so the result is Odpovida.
    int icmp = icmpEcho(cil, casovyLimitMs);
    if (icmp < 0)
        icmp = tcpSpojeni(cil, port, casovyLimitMs) ? 1 : 0;
    return {icmp == 1 ? Vysledek::Odpovida : Vysledek::Neodpovida, {}};
}

} // namespace setup
