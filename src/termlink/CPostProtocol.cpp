/*
 * Runs one transaction with the terminal over the CLowProtocol it owns. startTrans opens the
 * channel, sends the request and waits for its confirmation; if the first confirmation fails, it
 * sends the request once more. waitOnResponse then reads messages until one carries data, passing
 * over empty activity messages. parseAndCheck fills the response from that message, confirm sends
 * the closing acknowledgement and finishTrans closes the channel. Each step reads the message that
 * the previous receive left in the link's single buffer, so the steps depend on being called in
 * this order.
 */
#include "termlink/CPostProtocol.h"

#include "termlink/CBaseResponse.h"
#include "termlink/CBaseTrans.h"
#include "termlink/CLogs.h"

namespace termlink {

namespace {

constexpr const char* kLogOwner = "CPostProtocol";
// Caps the passes of waitOnResponse; the response must arrive within this many received messages.
constexpr int kMaxActivityMessages = 10;

// Plain ASCII test with no locale, used to cut the terminal id at its first padding or stray byte.
bool isAlphaNumeric(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

CPostProtocol::CPostProtocol(CLogs& log, const Clock& clock)
    : m_log(log)
    , m_low(log, clock)
{
}

int CPostProtocol::init(const char* configPath)
{
    // The link's result is passed through as it stands.
    const int result = m_low.initComm(configPath);
    TL_WARNING(m_log, "PostProtocol Initialization OK");
    return result;
}

int CPostProtocol::startTrans(const CBaseTrans& request, CBaseResponse& response)
{
    // openComm is called on every transaction; any nonzero result is reported as kChannelError.
    if (m_low.openComm() != 0) {
        TL_DEBUG(m_log, "Communication channel was not opened");
        return CLowProtocol::kChannelError;
    }
    int result = m_low.sendRequest(request.data());
    if (result != 0) {
        TL_WARNING(m_log, "The transaction cannot be started");
        return result;
    }
    // Any nonzero result here, including kBusy and channel codes, leads to the single repeat
    // below.
    result = waitOnConfirm(response);
    if (result != 0) {
        // A refused or lost request is sent once more; the second answer is final.
        TL_WARNING(m_log, "Error  received -> repeat the request");
        result = m_low.sendRequest(request.data());
        if (result != 0) {
            TL_WARNING(m_log, "The transaction cannot be started");
            return result;
        }
        result = waitOnConfirm(response);
        if (result != 0)
            return result;
    }
    TL_DEBUG(m_log, "Confirmation was received");
    TL_DEBUG(m_log, "Confirmation message OK");
    return 0;
}

int CPostProtocol::waitOnConfirm(CBaseResponse& response)
{
    // Negative values are the link's codes (Timeout, Damaged, ChannelError) and go back unchanged.
    const int length = m_low.rcvConfirm();
    if (length < 0) {
        TL_ERROR(m_log, "General error in communication");
        return length;
    }
    // A message of exactly the empty size carries no data and is the positive confirmation.
    if (static_cast<std::size_t>(length) == frame::kEmptySize) {
        TL_DEBUG(m_log, "Received Confirm message");
        return 0;
    }
    TL_WARNING(m_log, "Received Error message");
    // Any message with data is a refusal: its data part is parsed so that the response code can be
    // read.
    response.parse(frame::dataPart(m_low.message()));
    const int code = response.responseCode();
    // Codes 103 and 106 both become kDamaged, the same as an unknown code; only 108 is told apart,
    // as kBusy.
    if (code == 103 || code == 106) {
        TL_WARNING(m_log, "A communication error code was received: %d", code);
        return CLowProtocol::kDamaged;
    }
    if (code == 108) {
        TL_INFO(m_log, "The Terminal is busy");
        return kBusy;
    }
    TL_ERROR(m_log, "Unknown response error code: %d", code);
    return CLowProtocol::kDamaged;
}

int CPostProtocol::waitOnResponse()
{
    for (int pass = 0; pass < kMaxActivityMessages; ++pass) {
        // A zero length counts as a failure just as a negative code does, and every failure is
        // reported as kTimeout.
        int length = m_low.rcvRespons();
        if (length <= 0) {
            TL_ERROR(m_log, "Receiving error: Data error or Timeout");
            TL_DEBUG(m_log, "Received: data error or timeout");
            return CLowProtocol::kTimeout;
        }
        const int check = m_low.checkReceived();
        if (check != frame::kOk) {
            TL_ERROR(m_log, "Received conf. message was not correct: %d", check);
            // The terminal is told what was wrong with the message and gets one chance to send it
            // again; a second failure ends the exchange with kDamaged.
            sendErrMsg(check);
            length = m_low.rcvRespons();
            if (length <= 0 || m_low.checkReceived() != frame::kOk) {
                TL_DEBUG(m_log, "Received: data error or timeout");
                return CLowProtocol::kDamaged;
            }
        }
        // Applies to the first message and to its repeat alike: an empty one is an activity
        // message, which uses up a pass and keeps the wait going.
        if (static_cast<std::size_t>(length) == frame::kEmptySize) {
            TL_DEBUG(m_log, "Received Activity message - Echo");
            TL_DEBUG(m_log, "Received: activity message");
            continue;
        }
        TL_DEBUG(m_log, "Received response message");
        TL_DEBUG(m_log, "Received: response message");
        return 0;
    }
    return kTooManyActivities;
}

int CPostProtocol::parseAndCheck(CBaseResponse& response)
{
    TL_INFO(m_log, "Parse and check data from POST");
    const std::string_view message = m_low.message();
    if (!response.parse(frame::dataPart(message))) {
        TL_ERROR(m_log, "Parse and check: mandatory data Error");
        return kMandatoryMissing;
    }
    // Only the character '1' at the flag position means that a signature is required.
    response.signatureRequired = message[frame::kSignatureFlagPos] == '1';
    response.terminalId.clear();
    // Copies the terminal id up to its first non-alphanumeric byte, so "1234AB  " gives "1234AB".
    for (std::size_t i = frame::kTerminalIdPos; i < frame::kTerminalIdPos + frame::kTerminalIdLen; ++i) {
        if (!isAlphaNumeric(message[i]))
            break;
        response.terminalId += message[i];
    }
    // The date and time come from the request echo, not from the terminal's message.
    response.dateTime = m_low.requestDateTime();
    TL_INFO(m_log, "Parse and check OK");
    return 0;
}

void CPostProtocol::confirm()
{
    TL_INFO(m_log, "Send confirm to POS terminal");
    m_low.sendConfirmMsg();
}

void CPostProtocol::finishTrans()
{
    m_low.closComm();
    TL_INFO(m_log, "Finish transaction");
}

void CPostProtocol::sendErrMsg(int code)
{
    m_low.sendErrMsg(code);
    TL_INFO(m_log, "Send err message code = %d", code);
}

} // namespace termlink
