/*
 * Stands in for the terminal connection in LinkTest. readMsg pops the next scripted piece from a
 * deque the test owns, and sendMsg appends each outgoing frame to a vector the test owns; open,
 * close and the timeout setters succeed without doing anything.
 */
#pragma once

#include "termlink/CCommInterface.h"

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

// A channel that hands out scripted pieces, one per read, and keeps what is
// sent; an empty script or an empty piece reads as a TCP time-out.
class ScriptedChannel : public termlink::CCommInterface
{
public:
    ScriptedChannel(std::deque<std::string>& incoming, std::vector<std::string>& sent)
        : m_incoming(incoming)
        , m_sent(sent)
    {
    }

    int open(const char*, int) override { return 0; }
    int close() override { return 0; }
    bool isOpen() const override { return true; }
    // Copies at most size bytes and drops the rest of the piece; -2 is the time-out answer.
    int readMsg(char* buffer, std::size_t size) override
    {
        if (m_incoming.empty() || m_incoming.front().empty()) {
            if (!m_incoming.empty())
                m_incoming.pop_front();
            return -2;
        }
        const std::string message = m_incoming.front();
        m_incoming.pop_front();
        const std::size_t n = std::min(size, message.size());
        message.copy(buffer, n);
        return static_cast<int>(n);
    }
    int sendMsg(const char* data, std::size_t length) override
    {
        // Stored as a std::string of the given length, so bytes past an embedded NUL are kept.
        m_sent.emplace_back(data, length);
        return 0;
    }
    int setTimeSend(unsigned) override { return 0; }
    int setTimeRcv(unsigned) override { return 0; }
    std::string dumpTitle(std::size_t received) const override { return "Scripted " + std::to_string(received); }

private:
    std::deque<std::string>& m_incoming;
    std::vector<std::string>& m_sent;
};
