// libFuzzer target for the receiving side of the link: whatever the terminal
// sends during one purchase, the library ends with a code and every message it
// sends back (error messages built from damaged headers included) is framed
// and checksummed correctly.
//
// The input is a script of messages separated by the byte 0x1D. A script
// entry starting with "H" becomes a well-framed message carrying the request's
// date and time, its second byte as the flag and the rest as data; any other
// entry is sent as it is, and an empty one reads as a time-out.

#include "../FixedClock.h"
#include "../ScriptedChannel.h"

#include "termlink/CBaseTrans.h"
#include "termlink/CLogs.h"
#include "termlink/CPostProtocol.h"
#include "termlink/CSaleResponse.h"
#include "termlink/Frame.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace frame = termlink::frame;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::deque<std::string> script;
    std::size_t start = 0;
    while (start <= input.size() && script.size() < 32) {
        std::size_t end = input.find('\x1D', start);
        if (end == std::string::npos)
            end = input.size();
        std::string entry = input.substr(start, end - start);
        if (entry.size() >= 2 && entry[0] == 'H')
            entry = frame::build("B001", "TID00042", "261213101500", std::string("000") + entry[1], entry.substr(2));
        script.push_back(entry);
        start = end + 1;
    }

    static const FixedClock clock;
    termlink::CLogs log("/nonexistent/EcrCfg.ini", clock);
    termlink::CPostProtocol protocol(log, clock);
    std::vector<std::string> sent;
    protocol.link().useChannel(std::make_unique<ScriptedChannel>(script, sent), true);

    termlink::CBaseTrans request("00");
    request.addField('B', "1234");
    termlink::CSaleResponse response;
    if (protocol.startTrans(request, response) == 0 && protocol.waitOnResponse() == 0) {
        if (protocol.parseAndCheck(response) != 0) {
            protocol.sendErrMsg(103);
            if (protocol.waitOnResponse() == 0 && protocol.parseAndCheck(response) == 0)
                protocol.confirm();
        } else {
            protocol.confirm();
        }
    }
    protocol.finishTrans();

    for (const std::string& message : sent) {
        if (message.size() < frame::kEmptySize
            || frame::check(message, "B001", message.substr(frame::kDateTimePos, frame::kDateTimeLen)) != frame::kOk)
            std::abort();
    }
    return 0;
}
