#pragma once

#include <QtGlobal>

#include <atomic>
#include <thread>
#include <vector>

// A TCP relay in front of the test's Firebird server on 127.0.0.1 for cases
// that need a server which stops answering. freeze() stops relaying in both
// directions while every connection stays open: to its clients the server
// then looks exactly like one stopped with SIGSTOP, and the real server is
// never touched.
class StallingRelay
{
public:
    explicit StallingRelay(quint16 serverPort = 3050);
    ~StallingRelay();
    StallingRelay(const StallingRelay&) = delete;
    StallingRelay& operator=(const StallingRelay&) = delete;

    quint16 port() const { return m_port; }
    // Each chunk waits this long before it is passed on: a slow server.
    void setDelay(int milliseconds) { m_delayMs = milliseconds; }
    void freeze() { m_frozen = true; }

private:
    void run();
    // Passes one chunk on; false when the sending side has closed.
    bool relay(int from, int to);

    quint16 m_serverPort;
    quint16 m_port = 0;
    int m_listenFd = -1;
    int m_wakeFd = -1;
    std::atomic<int> m_delayMs{0};
    std::atomic<bool> m_frozen{false};
    std::vector<int> m_fds;   // pairs: client, server; -1 once closed
    std::thread m_thread;
};
