#pragma once

#include <string>
#include <string_view>

namespace termlink {

// The data part of one request: FS "T" + the two-digit type, then the fields
// that the transaction adds.
class CBaseTrans
{
public:
    static constexpr std::size_t kMaxData = 512;

    explicit CBaseTrans(std::string_view type);

    // Appends FS + letter + value; a field that would overflow the buffer is dropped.
    void addField(char letter, std::string_view value);
    const std::string& data() const { return m_data; }

private:
    std::string m_data;
};

} // namespace termlink
