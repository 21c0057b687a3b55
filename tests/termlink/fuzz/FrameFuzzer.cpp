// libFuzzer target for the received-message check and the field parser: the
// bytes a terminal (or anything else on the line) may send.

#include "termlink/CReverResponse.h"
#include "termlink/CSaleResponse.h"
#include "termlink/CTotalResponse.h"
#include "termlink/CardMask.h"
#include "termlink/FieldParser.h"
#include "termlink/Frame.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace frame = termlink::frame;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);

    // As received: whatever the bytes, the check answers with one of its codes.
    const int raw = frame::check(input, "B001", "261213101500");
    if (raw != frame::kOk && raw != frame::kMalformed && raw != frame::kWrongVersion && raw != frame::kWrongChecksum)
        std::abort();

    // As data of a well-formed message: the check must accept what build made.
    const std::string body = input.substr(0, frame::kMaxSize - frame::kEmptySize);
    const std::string message = frame::build("B001", "T", "261213101500", "0001", body);
    if (frame::check(message, "B001", "261213101500") != frame::kOk)
        std::abort();
    if (frame::dataPart(message) != body)
        std::abort();

    for (const termlink::Field& field : termlink::parseFields(body)) {
        if (field.letter == frame::kFs || field.value.find(frame::kFs) != std::string_view::npos)
            std::abort();
    }
    termlink::CSaleResponse sale;
    termlink::CReverResponse reversal;
    termlink::CTotalResponse totals;
    if (sale.parse(body) && sale.responseCode() < 0)
        std::abort();
    reversal.parse(body);
    totals.parse(body);

    // Masking keeps the size, and leaves no group of 13 or more digits (joined
    // by nothing, a blank or a dash) after the starting position.
    const std::size_t from = size % 64;
    const std::string masked = termlink::maskCardNumbers(input, from);
    if (masked.size() != input.size())
        std::abort();
    std::size_t digits = 0;
    for (std::size_t i = from; i < masked.size(); ++i) {
        const bool joiner = (masked[i] == ' ' || masked[i] == '-') && digits > 0 && i + 1 < masked.size()
            && masked[i + 1] >= '0' && masked[i + 1] <= '9';
        if (masked[i] >= '0' && masked[i] <= '9')
            ++digits;
        else if (!joiner)
            digits = 0;
        if (digits >= 13)
            std::abort();
    }
    // A message that is complete stays complete with more bytes after it.
    if (frame::complete(input) && !frame::complete(input + "\x03"))
        std::abort();
    return 0;
}
