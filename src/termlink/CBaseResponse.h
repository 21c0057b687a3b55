#pragma once

#include <map>
#include <string>
#include <string_view>

namespace termlink {

// The parsed data part of one response. Each transaction has its own subclass
// that names the fields it takes and the fields it cannot do without.
class CBaseResponse
{
public:
    virtual ~CBaseResponse() = default;

    // Replaces the fields with those of data; false when a mandatory field is
    // missing from an approved response (code 0 to 10).
    virtual bool parse(std::string_view data);

    bool has(char letter) const { return m_fields.count(letter) != 0; }
    std::string value(char letter) const;
    // The "R" field as a number, -1 when it is missing.
    int responseCode() const;

    // Taken from the message header by the protocol once the data checked out.
    bool signatureRequired = false;
    std::string terminalId;
    std::string dateTime;

protected:
    CBaseResponse(std::string_view accepted, std::string_view mandatory);

private:
    std::string m_accepted;
    std::string m_mandatory;
    std::map<char, std::string> m_fields;
};

} // namespace termlink
