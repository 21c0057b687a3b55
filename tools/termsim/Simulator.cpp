/*
 * Plays a card terminal on one connected descriptor. run reads whole frames, records them and
 * passes every request, a message with a two-character T field, to handleRequest. handleRequest
 * follows the scenario: it refuses, stays silent, or confirms, sends activity messages and a
 * response, then reads up to three replies and sends the response again on anything other than the
 * final empty confirmation or a new request. m_pending holds bytes read but not yet framed,
 * m_closed ends all further sending and reading once the peer has gone or a write fell short, and
 * m_refusals counts refusals over the whole life of the Simulator, not per request.
 */
#include "Simulator.h"

#include "termlink/FieldParser.h"
#include "termlink/Frame.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace termsim {

namespace tf = termlink::frame;

namespace {

// One data field: separator, letter, value; field('R', "000") gives FS "R000".
std::string field(char letter, const std::string& value)
{
    return std::string(1, tf::kFs) + letter + value;
}

// The first field with this letter; an absent field and an empty one both give "".
std::string fieldValue(std::string_view data, char letter)
{
    for (const auto& f : termlink::parseFields(data))
        if (f.letter == letter)
            return std::string(f.value);
    return {};
}

// YYMMDDhhmmss one second later.
std::string oneSecondLater(const std::string& dateTime)
{
    // Expects at least twelve digits; fewer or non-digit text makes std::stoi throw.
    std::tm t{};
    auto num = [&](std::size_t pos) { return std::stoi(dateTime.substr(pos, 2)); };
    t.tm_year = 100 + num(0);
    t.tm_mon = num(2) - 1;
    t.tm_mday = num(4);
    t.tm_hour = num(6);
    t.tm_min = num(8);
    // Second 60 is left to mktime to normalise: "241231235959" becomes "250101000000". Years are
    // read as 2000 plus YY.
    t.tm_sec = num(10) + 1;
    t.tm_isdst = -1;
    std::mktime(&t);
    char text[40];
    std::snprintf(text, sizeof text, "%02d%02d%02d%02d%02d%02d", t.tm_year % 100, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

// Size of the frame at the start of pending, npos while incomplete. A length
// field that is no number falls back to the first ETX after the header.
std::size_t frameEnd(const std::string& pending)
{
    // Called only once pending holds a whole header, so the four length characters exist. strtoul
    // must consume all four hex digits: "001A" gives 26 data bytes and a frame of kEmptySize + 26.
    const std::string lengthField = pending.substr(tf::kLengthPos, 4);
    char* end = nullptr;
    const unsigned long length = std::strtoul(lengthField.c_str(), &end, 16);
    if (end == lengthField.c_str() + 4) {
        const std::size_t size = tf::kEmptySize + length;
        return pending.size() >= size ? size : std::string::npos;
    }
    // Without a readable length the frame ends at the first ETX after the header; npos means more
    // bytes are needed.
    const std::size_t etx = pending.find(tf::kEtx, tf::kHeaderSize);
    return etx == std::string::npos ? etx : etx + 1;
}

std::string dateTimeOf(const std::string& message)
{
    return message.substr(tf::kDateTimePos, tf::kDateTimeLen);
}

} // namespace

Simulator::Simulator(int fd, const Options& options, std::FILE* record)
    : m_fd(fd)
    , m_options(options)
    , m_record(record)
{
}

void Simulator::run()
{
    // Blocks without a time limit; run returns when the peer closes or poll fails.
    while (!m_closed) {
        const auto message = readMessage(-1);
        if (!message)
            return;
        recordMessage(*message);
        // Confirmations and other messages without a two-character T field are only recorded.
        if (message->size() > tf::kEmptySize && fieldValue(tf::dataPart(*message), 'T').size() == 2)
            handleRequest(*message);
    }
}

std::optional<std::string> Simulator::readMessage(int timeoutMs)
{
    // With timeoutMs -1 the deadline is never used, because wait stays -1 and poll blocks.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        // A whole frame: STX, 37 header bytes, the data its length field gives, ETX.
        const auto start = m_pending.find(tf::kStx);
        // Bytes before the next STX are thrown away; with no STX the whole buffer is.
        if (start == std::string::npos)
            m_pending.clear();
        else if (start > 0)
            m_pending.erase(0, start);
        if (m_pending.size() >= tf::kHeaderSize) {
            std::size_t end = frameEnd(m_pending);
            if (end != std::string::npos) {
                std::string message = m_pending.substr(0, end);
                m_pending.erase(0, end);
                return message;
            }
        }
        int wait = -1;
        // The wait is worked out again from the deadline on every round, so partial reads do not
        // stretch the total time.
        if (timeoutMs >= 0) {
            wait = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        deadline - std::chrono::steady_clock::now())
                                        .count());
            if (wait <= 0)
                return std::nullopt;
        }
        pollfd pfd{m_fd, POLLIN, 0};
        const int ready = ::poll(&pfd, 1, wait);
        if (ready < 0 && errno == EINTR)
            continue;
        // A timeout or poll error returns nothing but leaves m_closed false, so handleRequest can
        // stop waiting while run goes on.
        if (ready <= 0)
            return std::nullopt;
        char buffer[4096];
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        // End of file or a read error marks the connection closed; bytes still in m_pending are
        // not looked at again.
        if (n <= 0) {
            m_closed = true;
            return std::nullopt;
        }
        m_pending.append(buffer, static_cast<std::size_t>(n));
    }
}

void Simulator::recordMessage(const std::string& message)
{
    if (!m_record)
        return;
    // The check takes the version and date-time from the message itself; 0 is printed as "ok", any
    // other value as its number.
    const int check = tf::check(message, message.substr(tf::kVersionPos, tf::kVersionLen), dateTimeOf(message));
    std::string data(tf::dataPart(message));
    for (char& c : data)
        if (c == tf::kFs)
            c = '|';
    std::fprintf(m_record, "%s %s %s %s\n", message.substr(tf::kVersionPos, tf::kVersionLen).c_str(),
                 message.substr(tf::kFlagsPos, tf::kFlagsLen).c_str(),
                 check == 0 ? "ok" : std::to_string(check).c_str(), data.c_str());
    std::fflush(m_record);
}

void Simulator::send(const std::string& message)
{
    if (m_closed)
        return;
    // One write per message, as a terminal sends it.
    if (::write(m_fd, message.data(), message.size()) != static_cast<ssize_t>(message.size()))
        m_closed = true;
}

void Simulator::sendResponse(const std::string& message)
{
    // A negative --split counts as no split.
    const auto split = static_cast<std::size_t>(m_options.split > 0 ? m_options.split : 0);
    // A split at or beyond the message size sends it whole; split 10 on a 60-byte response sends
    // 10 bytes, waits the gap, then the other 50.
    if (split == 0 || split >= message.size()) {
        send(message);
        return;
    }
    send(message.substr(0, split));
    pause();
    send(message.substr(split));
}

void Simulator::pause() const
{
    std::this_thread::sleep_for(std::chrono::milliseconds(m_options.gapMs));
}

std::string Simulator::errorMessage(const std::string& request, int code) const
{
    // FS, 'R' and three digits plus the terminating NUL fill the eight bytes exactly; code 108
    // gives FS "R108".
    char data[8];
    std::snprintf(data, sizeof data, "%cR%03d", tf::kFs, code);
    return tf::build(m_options.version, m_options.terminalId, dateTimeOf(request), "0000", data);
}

std::string Simulator::response(const std::string& request, bool firstTry) const
{
    using S = Options::Scenario;
    const std::string type = fieldValue(tf::dataPart(request), 'T');
    const S scenario = m_options.scenario;

    // Approve and the other scenarios answer 000, Partial 010, Decline --code or 051; --code
    // matters here only for Decline.
    int code = 0;
    if (scenario == S::Partial)
        code = 10;
    else if (scenario == S::Decline)
        code = m_options.code >= 0 ? m_options.code : 51;
    char codeText[8];
    std::snprintf(codeText, sizeof codeText, "%03d", code % 1000);

    std::string data = field('T', type) + field('R', codeText);
    // Partial's 010 still counts as approved, so it carries the card fields.
    const bool approved = code <= 10;
    const bool missing = scenario == S::Missing || (scenario == S::MissingOnce && firstTry);
    // Only types 00, 04 and 10 get the card fields, and type 10 without E and a.
    if ((type == "00" || type == "04" || type == "10") && approved && !missing) {
        data += field('F', "AUTH" + type + "9");
        data += field('P', m_options.cardNumber);
        data += field('J', "VISA");
        data += field('n', "000000123456");
        if (type != "10") {
            data += field('E', "0001");
            data += field('a', "A0000000031010");
        }
    }
    const std::string totals = fieldValue(tf::dataPart(request), 'L');
    // A closing request of type 60 gets its own L totals back.
    if (type == "60" && !totals.empty())
        data += field('L', totals);
    data += field('f', "1");
    data += field('t', m_options.ticket.empty() ? "STK TERMINAL TICKET " + type + " CARD " + m_options.cardNumber
                                                : m_options.ticket);

    // The signature flag goes only on type 00; other types, such as a reversal, get "0000" and are
    // plainly approved.
    const bool signature = scenario == S::Signature && type == "00";
    std::string dateTime = dateTimeOf(request);
    // WrongDate and WrongCrc spoil only the first response, so the one sent after the library's
    // error is correct.
    if (scenario == S::WrongDate && firstTry)
        dateTime = oneSecondLater(dateTime);
    std::string message = tf::build(m_options.version, m_options.terminalId, dateTime, signature ? "0001" : "0000", data);
    if (scenario == S::WrongCrc && firstTry)
        message[tf::kCrcPos] = message[tf::kCrcPos] == '0' ? '1' : '0';
    return message;
}

void Simulator::handleRequest(const std::string& request)
{
    using S = Options::Scenario;
    const S scenario = m_options.scenario;
    // A serial line cannot be dropped; there the terminal just goes quiet.
    if (scenario == S::Silence || (scenario == S::Drop && !m_options.tcp))
        return;
    if (scenario == S::Drop) {
        ::close(m_fd);
        m_closed = true;
        return;
    }
    // A negative --times refuses forever. Otherwise m_refusals is never reset, so with --times 2
    // the first two requests on this Simulator are refused and every later one is served.
    if ((scenario == S::kBusy || scenario == S::kDamaged) && (m_options.times < 0 || m_refusals < m_options.times)) {
        ++m_refusals;
        // busy always sends 108 and ignores --code.
        const int code = scenario == S::kBusy ? 108 : (m_options.code >= 0 ? m_options.code : 103);
        send(errorMessage(request, code));
        return;
    }

    // The confirmation is an empty frame with the request's date and time.
    std::string confirmation = tf::build(m_options.version, m_options.terminalId, dateTimeOf(request), "0000", "");
    // Eight header characters from the length position are overwritten.
    if (scenario == S::GarbledConfirm)
        confirmation.replace(tf::kLengthPos, 8, "00FF1234");
    send(confirmation);
    // The request stays confirmed but unanswered.
    if (scenario == S::SilenceAfterConfirm)
        return;

    // Each activity message is an empty frame, sent after one gap.
    for (int i = 0; i < m_options.activity; ++i) {
        pause();
        send(tf::build(m_options.version, m_options.terminalId, dateTimeOf(request), "0000", ""));
    }
    pause();
    sendResponse(response(request, true));

    // The library's answer: the final confirmation, or an error message that
    // asks for the response once more.
    for (int attempt = 0; attempt < 3 && !m_closed; ++attempt) {
        const auto reply = readMessage(10000);
        if (!reply)
            return;
        recordMessage(*reply);
        if (reply->size() == tf::kEmptySize)
            return;
        if (fieldValue(tf::dataPart(*reply), 'T').size() == 2) {
            // A new request in place of the confirmation is handled completely before this one
            // returns.
            handleRequest(*reply);
            return;
        }
        pause();
        sendResponse(response(request, false));
    }
}

} // namespace termsim
