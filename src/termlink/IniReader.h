#pragma once

#include <map>
#include <set>
#include <string>

namespace termlink {

// Reads an INI file once with the rules of the platform the settings file comes
// from, which the program's editor of the file follows too: section and key
// names compared without case, only the first section of a name counts (a
// repeated one is skipped whole), the first occurrence of a key wins, a section
// line needs its closing bracket, blanks around names and values and one pair
// of enclosing quotes are dropped, lines starting with ";" are comments. Lines
// may end with CR LF or LF.
class IniReader
{
public:
    explicit IniReader(const std::string& path);

    bool loaded() const { return m_loaded; }
    // The value cut to maxLength characters, or the fallback when the key is missing.
    std::string string(const std::string& section, const std::string& key, const std::string& fallback,
                       std::size_t maxLength = 255) const;
    // Leading decimal digits of the value; 0 when there are none or the value is
    // negative, the fallback when the key is missing.
    int integer(const std::string& section, const std::string& key, int fallback) const;
    // A file-system path: the windows-1250 value, cut to maxLength characters,
    // as a UTF-8 name; the fallback (taken as it is) when the key is missing.
    std::string path(const std::string& section, const std::string& key, const std::string& fallback,
                     std::size_t maxLength = 255) const;

private:
    const std::string* find(const std::string& section, const std::string& key) const;

    std::map<std::string, std::string> m_values;  // "section\nkey" in lower case -> value
    bool m_loaded = false;
};

} // namespace termlink
