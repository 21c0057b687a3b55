#include "termlink/CardMask.h"

#include "termlink/Frame.h"

namespace termlink {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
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
    for (std::size_t pos = text.find(frame::FS, from); pos != std::string::npos; pos = text.find(frame::FS, pos + 1)) {
        if (pos + 1 < text.size() && text[pos + 1] == 'P') {
            std::size_t end = text.find_first_of(std::string{frame::FS, frame::ETX}, pos + 2);
            if (end == std::string::npos)
                end = text.size();
            maskDigits(text, pos + 2, end);
        }
    }
    // A card number inside free text stands alone: a digit run glued to a
    // letter (an application id such as "A0000000031010") is something else.
    std::size_t i = from;
    while (i < text.size()) {
        if (!isDigit(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && isDigit(text[end]))
            ++end;
        const bool alone = (i == from || !isLetter(text[i - 1])) && (end == text.size() || !isLetter(text[end]));
        if (alone && end - i >= 13 && end - i <= 19)
            maskDigits(text, i, end);
        i = end;
    }
    return text;
}

} // namespace termlink
