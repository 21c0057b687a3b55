/*
 * Turns a response's data part into a letter-to-value map: parseFields splits it, a field is kept
 * only when the subclass accepts its letter and fits allows its size, and parse then decides
 * whether the response is usable. value and responseCode read that map afterwards, so they reflect
 * only the last parse call.
 */
#include "termlink/CBaseResponse.h"

#include "termlink/FieldParser.h"

namespace termlink {

namespace {

bool allDigits(std::string_view text)
{
    // An empty text counts as all digits; the one caller in this file also demands three
    // characters.
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The size rules of the received fields; a value that breaks them is ignored.
bool fits(char letter, std::string_view value)
{
    const std::size_t n = value.size();
    switch (letter) {
    case 'T': return n == 2;
    case 'R': return n == 3 && allDigits(value);
    case 'L': return n >= 1 && n <= 75;
    case 'F': return n >= 1 && n <= 8;
    case 'P': return n >= 1 && n <= 19;
    case 'J': return n >= 1 && n <= 10;
    case 'E': return n >= 1 && n <= 4;
    case 'n': return n >= 1 && n <= 12;
    case 'a': return n >= 1 && n <= 24;
    case 'f': return n >= 1 && n <= 10;
    case 't': return n >= 1 && n <= 4096;
    default: return false;
    }
}

} // namespace

CBaseResponse::CBaseResponse(std::string_view accepted, std::string_view mandatory)
    : m_accepted(accepted)
    , m_mandatory(mandatory)
{
}

bool CBaseResponse::parse(std::string_view data)
{
    m_fields.clear();
    for (const Field& field : parseFields(data)) {
        // A repeated letter overwrites the earlier value, so the last valid occurrence wins.
        if (m_accepted.find(field.letter) != std::string::npos && fits(field.letter, field.value))
            m_fields[field.letter] = std::string(field.value);
    }
    if (!has('R'))
        return false;
    // A declined response, e.g. R field 051 giving 51, is accepted without the mandatory check.
    if (responseCode() > 10)
        return true;
    for (const char letter : m_mandatory)
        if (!has(letter))
            return false;
    return true;
}

std::string CBaseResponse::value(char letter) const
{
    const auto it = m_fields.find(letter);
    return it == m_fields.end() ? std::string() : it->second;
}

int CBaseResponse::responseCode() const
{
    const auto it = m_fields.find('R');
    // stoi cannot fail here, because parse keeps an R value only when it is exactly three digits.
    return it == m_fields.end() ? -1 : std::stoi(it->second);
}

} // namespace termlink
