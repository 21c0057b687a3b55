#include "termlink/CardMask.h"

#include "termlink/Frame.h"

namespace termlink {

namespace {

constexpr std::size_t kShortestCardNumber = 13;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isJoiner(char c)
{
    return c == ' ' || c == '-';
}

// Masks the digits of text[begin, end) except the first six and the last four.
void maskDigits(std::string& text, std::size_t begin, std::size_t end)
{
    std::size_t total = 0;
    for (std::size_t i = begin; i < end; ++i)
        total += isDigit(text[i]);
    std::size_t seen = 0;
    for (std::size_t i = begin; i < end; ++i) {
        if (!isDigit(text[i]))
            continue;
        ++seen;
        if (seen > 6 && seen + 4 <= total)
            text[i] = '*';
    }
}

} // namespace

std::string maskCardNumbers(std::string text, std::size_t from)
{
    for (std::size_t pos = text.find(frame::kFs, from); pos != std::string::npos;
         pos = text.find(frame::kFs, pos + 1)) {
        if (pos + 1 < text.size() && text[pos + 1] == 'P') {
            std::size_t end = text.find_first_of(std::string{frame::kFs, frame::kEtx}, pos + 2);
            if (end == std::string::npos)
                end = text.size();
            maskDigits(text, pos + 2, end);
        }
    }
    // A group longer than any card number is masked as well: it may be a card
    // number with other digits beside it.
    std::size_t i = from;
    while (i < text.size()) {
        if (!isDigit(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        std::size_t digits = 1;
        while (end < text.size()) {
            if (isDigit(text[end])) {
                ++end;
                ++digits;
            } else if (isJoiner(text[end]) && end + 1 < text.size() && isDigit(text[end + 1])) {
                end += 2;
                digits += 1;
            } else {
                break;
            }
        }
        if (digits >= kShortestCardNumber)
            maskDigits(text, i, end);
        i = end;
    }
    return text;
}

std::string maskCardNumber(std::string number)
{
    maskDigits(number, 0, number.size());
    return number;
}

} // namespace termlink
