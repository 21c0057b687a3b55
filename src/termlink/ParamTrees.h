#pragma once

#include "termlink/TerminalTags.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace termlink {

// The four parameter trees through which a caller passes the input of a
// transaction and reads its output: fixed tables of tag slots, each with a
// kind, a validator, a value and a "set" flag. Results are the internal codes
// below; the interface maps them to its own.
class ParamTrees
{
public:
    static constexpr int kRefused = -10;
    static constexpr int kNoSuchSlot = -11;
    static constexpr int kNotSet = -12;
    static constexpr int kNoSubTree = -20;

    ParamTrees();

    // Every slot unset and the sub-trees removed.
    void reset();

    int addInt(int tree, unsigned tag, std::int32_t value);
    int addString(int tree, unsigned tag, const char* text);
    // The value (0 or above) or a code.
    int getInt(int tree, unsigned tag) const;
    // Copies the text with its NUL; the buffer must hold the slot's longest text.
    int getString(int tree, unsigned tag, char* buffer) const;
    int getString(int tree, unsigned tag, std::string& text) const;
    int addSubTree(int tree, unsigned tag);
    int getSubTree(int tree, unsigned tag) const;

    bool isSet(int tree, unsigned tag) const;

private:
    enum class Kind { Undefined, Integer, Discard, String, SubTree };
    enum class Chars { Printable, AlphaNumeric, Digits };

    struct Slot
    {
        Kind kind = Kind::Undefined;
        std::uint32_t maxValue = 0;
        std::size_t minLength = 0;
        std::size_t maxLength = 0;
        Chars chars = Chars::Printable;
        bool set = false;
        std::uint32_t number = 0;
        std::string text;
    };

    static std::vector<Slot> mainTable();
    static std::vector<Slot> totalsTable();
    static bool accepts(const Slot& slot, const char* text);

    // The slot of a tag, null for an undefined one; code gets kNoSuchSlot when
    // the tree or the tag's range is wrong.
    const Slot* find(int tree, unsigned tag, int& code) const;
    Slot* find(int tree, unsigned tag, int& code);

    std::array<std::vector<Slot>, 5> m_trees;  // index = tree id, 0 unused; tree 4 has no slots
    std::array<unsigned, 4> m_firstTag{};
    std::array<bool, 5> m_subTreeCreated{};
};

} // namespace termlink
