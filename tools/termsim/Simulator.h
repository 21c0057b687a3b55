#pragma once

#include "Options.h"

#include <cstdio>
#include <optional>
#include <string>

namespace termsim {

// Plays the terminal on one connected file descriptor (a TCP connection or the
// master side of a pseudo-terminal): reads the library's messages, records
// them and answers as the scenario says. Every message goes out in one write,
// unless responses are to be split.
class Simulator
{
public:
    Simulator(int fd, const Options& options, std::FILE* record);

    // Serves requests until the other side goes away.
    void run();

private:
    std::optional<std::string> readMessage(int timeoutMs);
    void recordMessage(const std::string& message);
    void send(const std::string& message);
    void sendResponse(const std::string& message);
    void pause() const;

    void handleRequest(const std::string& request);
    std::string response(const std::string& request, bool firstTry) const;
    std::string errorMessage(const std::string& request, int code) const;

    int m_fd;
    const Options& m_options;
    std::FILE* m_record;
    std::string m_pending;
    int m_refusals = 0;
    bool m_closed = false;
};

} // namespace termsim
