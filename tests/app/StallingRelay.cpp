#include "StallingRelay.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int connectTo(quint16 port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

} // namespace

StallingRelay::StallingRelay(quint16 serverPort)
    : m_serverPort(serverPort)
{
    m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // Port 0 in the zeroed address lets the kernel pick a free port, which getsockname reads back.
    // On any failure the constructor returns with m_port still 0 and no thread, so the destructor
    // has nothing to join.
    if (::bind(m_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(m_listenFd, 8) != 0
        || ::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    m_port = ntohs(address.sin_port);
    m_wakeFd = ::eventfd(0, EFD_CLOEXEC);
    m_thread = std::thread([this] { run(); });
}

StallingRelay::~StallingRelay()
{
    if (m_thread.joinable()) {
        const std::uint64_t one = 1;
        // The eventfd write makes entry 0 readable, which ends run() at its next poll, including a
        // frozen poll with no timeout.
        [[maybe_unused]] const ssize_t written = ::write(m_wakeFd, &one, sizeof one);
        m_thread.join();
    }
    for (int fd : m_fds)
        if (fd >= 0)
            ::close(fd);
    for (int fd : {m_listenFd, m_wakeFd})
        if (fd >= 0)
            ::close(fd);
}

void StallingRelay::run()
{
    for (;;) {
        // The wake descriptor is always entry 0 and the listener entry 1, so relayed sockets start
        // at entry 2, and entry i belongs to m_fds[i - 2].
        std::vector<pollfd> fds{{m_wakeFd, POLLIN, 0}};
        // Frozen, nothing is read any more: whatever is sent stays unanswered.
        if (!m_frozen) {
            fds.push_back({m_listenFd, POLLIN, 0});
            for (int fd : m_fds)
                fds.push_back({fd, POLLIN, 0});
        }
        // While frozen, poll waits with no timeout on the wake descriptor alone. Otherwise the 50
        // ms timeout lets the loop notice freeze() soon after it is called.
        if (::poll(fds.data(), fds.size(), m_frozen ? -1 : 50) < 0)
            return;
        if (fds[0].revents != 0)
            return;
        if (m_frozen)
            continue;
        if (fds[1].revents & POLLIN) {
            const int client = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
            // If connecting to the server fails, the accepted client is closed at once, so to the
            // client the server looks down.
            const int server = client >= 0 ? connectTo(m_serverPort) : -1;
            // m_fds grows only two at a time, so clients sit at even indexes and their servers at
            // the next odd one. A new pair is not in this round's poll list and is first polled in
            // the next round.
            if (server >= 0) {
                m_fds.push_back(client);
                m_fds.push_back(server);
            } else if (client >= 0) {
                ::close(client);
            }
        }
        for (size_t i = 2; i < fds.size(); ++i) {
            if ((fds[i].revents & (POLLIN | POLLHUP)) == 0)
                continue;
            const size_t index = i - 2;
            // index ^ 1 maps a client to its server and back, for example 4 to 5 and 5 to 4.
            // Closed entries stay in the vector as -1 so that later pairs keep their positions.
            if (!relay(m_fds[index], m_fds[index ^ 1])) {
                ::close(m_fds[index]);
                m_fds[index] = -1;   // poll passes over it from now on
            }
        }
    }
}

bool StallingRelay::relay(int from, int to)
{
    char buffer[65536];
    const ssize_t n = ::read(from, buffer, sizeof buffer);
    if (n <= 0) {
        if (to >= 0)
            ::shutdown(to, SHUT_WR);
        return false;
    }
    if (const int delay = m_delayMs.load(); delay > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    // If the relay froze while this chunk was delayed, the chunk is dropped but the reading side
    // stays open.
    if (m_frozen || to < 0)
        return true;
    for (ssize_t sent = 0; sent < n;) {
        // MSG_NOSIGNAL stops a closed peer from raising SIGPIPE in the test process. A failed send
        // drops the rest of the chunk but keeps the reading side open.
        const ssize_t w = ::send(to, buffer + sent, static_cast<size_t>(n - sent), MSG_NOSIGNAL);
        if (w <= 0)
            return true;
        sent += w;
    }
    return true;
}
