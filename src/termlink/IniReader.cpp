/*
 * Parses the file once in the constructor into a map keyed by the lower-cased section and key
 * joined with a newline, so lookups by any letter case meet the same entry. Each line is trimmed
 * and then taken as a comment, a section header or a key line. Keys that appear before any section
 * are stored under the empty section name. The string, path and integer getters all go through
 * find and differ only in how they cut, convert or parse the stored text.
 */
#include "termlink/IniReader.h"

#include "termlink/Win1250.h"

#include <cctype>
#include <fstream>

namespace termlink {

namespace {

std::string lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string keyOf(const std::string& section, const std::string& key)
{
    return lower(section) + '\n' + lower(key);
}

} // namespace

IniReader::IniReader(const std::string& path)
{
    // Binary mode keeps a CR at the end of each line; the trim below removes it.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return;
    // Set as soon as the file opens, so an empty file still counts as loaded.
    m_loaded = true;
    std::set<std::string> seenSections;
    std::string section;
    bool skipping = false;  // inside a repeated section
    std::string line;
    while (std::getline(in, line)) {
        line = trim(line);
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '[') {
            const auto close = line.find(']');
            if (close == std::string::npos)
                continue;
            // Only the text between "[" and the first "]" is used, so "[ Main ] x" names section
            // "Main".
            section = trim(line.substr(1, close - 1));
            // The insert fails for a name already seen in any letter case, and every key until the
            // next new section is then ignored.
            skipping = !seenSections.insert(lower(section)).second;
            continue;
        }
        const auto eq = line.find('=');
        if (skipping || eq == std::string::npos)
            continue;
        std::string value = trim(line.substr(eq + 1));
        // Quotes are dropped only when both ends hold the same quote character, so "'a\"" stays as
        // it is.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        // emplace never overwrites an entry, which is why the first occurrence of a key wins.
        m_values.emplace(keyOf(section, trim(line.substr(0, eq))), value);
    }
}

const std::string* IniReader::find(const std::string& section, const std::string& key) const
{
    const auto it = m_values.find(keyOf(section, key));
    return it == m_values.end() ? nullptr : &it->second;
}

std::string IniReader::string(const std::string& section, const std::string& key, const std::string& fallback,
                              std::size_t maxLength) const
{
    const std::string* value = find(section, key);
    return (value ? *value : fallback).substr(0, maxLength);
}

std::string IniReader::path(const std::string& section, const std::string& key, const std::string& fallback,
                            std::size_t maxLength) const
{
    const std::string* value = find(section, key);
    // The value is cut before conversion, so maxLength counts windows-1250 bytes.
    return value ? win1250ToUtf8(value->substr(0, maxLength)) : fallback;
}

int IniReader::integer(const std::string& section, const std::string& key, int fallback) const
{
    const std::string* value = find(section, key);
    if (!value)
        return fallback;
    // Parsing stops at the first non-digit: "12ab" gives 12, "-5" and "" give 0, and "99999999999"
    // stops at 2147483647.
    long long result = 0;
    for (const char c : *value) {
        if (c < '0' || c > '9')
            break;
        result = result * 10 + (c - '0');
        if (result > 0x7FFFFFFF)
            return 0x7FFFFFFF;
    }
    return static_cast<int>(result);
}

} // namespace termlink
