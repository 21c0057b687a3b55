/*
 * Drives the link layer directly, a CPostProtocol over a ScriptedChannel with a fixed clock and a
 * log whose ini file does not exist. It checks framing, error replies, joining of split reads,
 * activity counting and the repeat in the confirmation phase. Each test fills m_incoming with what
 * the terminal sends and calls startTrans, waitOnResponse, parseAndCheck and confirm in that
 * order. It then compares m_sent with the exact bytes expected.
 */
#include "FixedClock.h"
#include "ScriptedChannel.h"

#include "termlink/CBaseTrans.h"
#include "termlink/CLogs.h"
#include "termlink/CPostProtocol.h"
#include "termlink/CSaleResponse.h"
#include "termlink/Crc16.h"
#include "termlink/Frame.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

namespace frame = termlink::frame;

const std::string kStamp = "261213101500";

// Cases write field separators as '|'; fs swaps each for frame::kFs, so "|T00" becomes kFs
// followed by "T00".
std::string fs(std::string text)
{
    for (char& c : text)
        if (c == '|')
            c = frame::kFs;
    return text;
}

class LinkTest : public ::testing::Test
{
protected:
    LinkTest()
        : m_log("/nonexistent/EcrCfg.ini", m_clock)
        , m_protocol(m_log, m_clock)
    {
        // The channel holds references to m_incoming and m_sent, so tests can refill the script
        // between runs without touching the protocol.
        m_protocol.link().useChannel(std::make_unique<ScriptedChannel>(m_incoming, m_sent), true);
    }

    // Builds a frame as the terminal sends it, with terminal id TID00042. The default stamp equals
    // the one the fixed clock puts into requests, so an empty frame with that stamp serves as the
    // confirmation echo.
    std::string fromTerminal(const std::string& data, const std::string& stamp = kStamp, const char* flags = "0000")
    {
        return frame::build("B001", "TID00042", stamp, flags, fs(data));
    }

    // Starts a request of kind "00" with field B=1234; the first test checks its frame byte for
    // byte.
    int startPurchase()
    {
        termlink::CBaseTrans request("00");
        request.addField('B', "1234");
        return m_protocol.startTrans(request, m_response);
    }

    FixedClock m_clock;
    termlink::CLogs m_log;
    termlink::CPostProtocol m_protocol;
    termlink::CSaleResponse m_response;
    std::deque<std::string> m_incoming;
    std::vector<std::string> m_sent;
};

TEST_F(LinkTest, RefusedResponseGetsAnErrorMessageWithItsHeader)
{
    // The second frame carries its own stamp and flags 0001. It is answered with an R050 error
    // built from its header, and the third frame is the one that is parsed and confirmed.
    m_incoming = {fromTerminal(""), fromTerminal("|T00|R000|FA1|P4111", "261213101501", "0001"),
                  fromTerminal("|T00|R000|FA1|P4111")};
    ASSERT_EQ(startPurchase(), 0);
    ASSERT_EQ(m_protocol.waitOnResponse(), 0);
    ASSERT_EQ(m_protocol.parseAndCheck(m_response), 0);
    m_protocol.confirm();

    ASSERT_EQ(m_sent.size(), 3u);
    EXPECT_EQ(m_sent[0], frame::build("B001", "", kStamp, "0000", fs("|T00|B1234")));
    // The refused message's header (its terminal id, date and flags), "R050".
    const std::string error = m_sent[1];
    // 43 bytes: 29 for the STX and the header (4+8+12+4), 4 for the length "0005", 4 for the CRC,
    // 5 for kFs and "R050", and 1 for the ETX.
    ASSERT_EQ(error.size(), 43u);
    EXPECT_EQ(error.substr(0, 29), "\x02" "B001TID00042261213101501" "0001");
    EXPECT_EQ(error.substr(29, 4), "0005");
    EXPECT_EQ(error.substr(33, 4), frame::hex4(termlink::crc16Xmodem(fs("|R050"))));
    EXPECT_EQ(error.substr(37), fs("|R050") + "\x03");
    // The final confirmation has the response's header, an empty data part, length 0000 and A5A5
    // where the CRC goes.
    EXPECT_EQ(m_sent[2], "\x02" "B001TID00042261213101500" "0000" "0000" "A5A5" "\x03");

    EXPECT_EQ(m_response.terminalId, "TID00042");
    EXPECT_EQ(m_response.dateTime, kStamp);
    EXPECT_FALSE(m_response.signatureRequired);
}

TEST_F(LinkTest, MessagesInPiecesAreReadWhole)
{
    const std::string confirmation = fromTerminal("");
    const std::string response = fromTerminal("|T00|R000|FAUTH01|P4761739001010010|tticket");
    // Reads cut at bytes 20, 62 and 72 are joined back into one message, and the partial reads
    // cause no extra sends.
    m_incoming = {confirmation.substr(0, 20), confirmation.substr(20), response.substr(0, 62),
                  response.substr(62, 10), response.substr(72)};
    ASSERT_EQ(startPurchase(), 0);
    ASSERT_EQ(m_protocol.waitOnResponse(), 0);
    EXPECT_EQ(m_protocol.link().message(), response);
    ASSERT_EQ(m_protocol.parseAndCheck(m_response), 0);
    EXPECT_EQ(m_response.value('P'), "4761739001010010");
    EXPECT_EQ(m_sent.size(), 1u);

    // A piece that is never completed is refused once its time is up.
    m_incoming = {confirmation, response.substr(0, 62)};
    m_sent.clear();
    ASSERT_EQ(startPurchase(), 0);
    // After the script runs out, the read times out on the partial frame; the link answers with
    // R050 and reports kDamaged.
    EXPECT_EQ(m_protocol.waitOnResponse(), termlink::CLowProtocol::kDamaged);
    ASSERT_EQ(m_sent.size(), 2u);
    EXPECT_EQ(frame::dataPart(m_sent[1]), fs("|R050"));
}

TEST_F(LinkTest, ActivityMessagesAreCountedToTen)
{
    // Empty frames after the confirmation count as activity: nine are tolerated, and the tenth
    // makes waitOnResponse return kTooManyActivities.
    for (int activities : {9, 10}) {
        SCOPED_TRACE(activities);
        m_incoming.assign(1, fromTerminal(""));
        for (int i = 0; i < activities; ++i)
            m_incoming.push_back(fromTerminal(""));
        m_incoming.push_back(fromTerminal("|T00|R000|FA1|P4111"));
        ASSERT_EQ(startPurchase(), 0);
        EXPECT_EQ(m_protocol.waitOnResponse(), activities < 10 ? 0 : termlink::CPostProtocol::kTooManyActivities);
    }
}

TEST_F(LinkTest, ConfirmationPhaseRepeatsTheRequestOnce)
{
    struct Case
    {
        std::deque<std::string> incoming;
        int result;
        std::size_t requests;
    };
    // A busy R108 or an R106 reply makes the request go out once more. A second busy ends in
    // kBusy, and a bad echo or silence ends in kChannelError after the repeat, so every row sends
    // two requests.
    const std::string busy = fromTerminal("|R108");
    const Case cases[] = {
        {{busy, fromTerminal("")}, 0, 2},
        {{busy, busy}, termlink::CPostProtocol::kBusy, 2},
        {{fromTerminal("|R106"), fromTerminal("")}, 0, 2},
        {{fromTerminal("", "261213101459")}, termlink::CLowProtocol::kChannelError, 2}, // bad echo, then nothing
        {{}, termlink::CLowProtocol::kChannelError, 2},
    };
    for (const Case& c : cases) {
        m_incoming = c.incoming;
        m_sent.clear();
        EXPECT_EQ(startPurchase(), c.result);
        EXPECT_EQ(m_sent.size(), c.requests);
    }
}

} // namespace
