/*
 * Keeps fixed slot tables for the input and output trees and one totals table for the input
 * sub-tree. The tables are rebuilt by reset, so every value is erased. find maps a tree id and a
 * tag to a slot by subtracting the tree's first tag, and every add and get goes through it before
 * checking the slot's kind. Strings are checked by accepts, and integers are checked against
 * maxValue. A sub-tree id is its parent tree id plus two, and it is answered only after addSubTree
 * has marked that parent.
 */
#include "termlink/ParamTrees.h"

#include <cstring>

namespace termlink {

namespace {

// Each tree owns the 99 tags that start at its first tag; a tag outside that range gives
// kNoSuchSlot.
constexpr unsigned kTagsPerTree = 99;

} // namespace

// In the main table the vector index equals the tag, because both main trees start at tag 0; tags
// 19 to 98 are within range but have no slot.
std::vector<ParamTrees::Slot> ParamTrees::mainTable()
{
    auto integer = [](std::uint32_t max) {
        Slot s;
        s.kind = Kind::Integer;
        s.maxValue = max;
        return s;
    };
    auto string = [](std::size_t min, std::size_t max, Chars chars) {
        Slot s;
        s.kind = Kind::String;
        s.minLength = min;
        s.maxLength = max;
        s.chars = chars;
        return s;
    };
    Slot subTree;
    subTree.kind = Kind::SubTree;
    return {
        integer(9),                                 // 0 transaction kind
        string(6, 10, Chars::AlphaNumeric),         // 1 terminal id
        string(12, 12, Chars::Printable),           // 2 date and time
        integer(999999999),                         // 3 amount
        integer(999999999),                         // 4 cash back
        integer(999),                               // 5 currency
        string(6, 8, Chars::Printable),             // 6 authorization code
        string(2, 20, Chars::Printable),            // 7 card type
        string(9, 19, Chars::Printable),            // 8 card number
        integer(999),                               // 9 response code
        string(1, 10, Chars::Digits),               // 10 document number
        string(4, 4, Chars::Digits),                // 11 "E"
        integer(6),                                 // 12
        string(3, 24, Chars::AlphaNumeric),         // 13 "a"
        string(3, 10, Chars::Digits),               // 14 sequence number
        string(12, 12, Chars::Digits),              // 15 transaction id
        subTree,                                    // 16 totals
        string(1, 4096, Chars::Printable),          // 17 merchant ticket
        string(1, 4096, Chars::Printable),          // 18 customer ticket
    };
}

// Tags 100 to 106. Tag 100 is a Discard slot: addInt drops its value and getInt answers kNotSet.
// It is followed by three count and sum pairs, and each sum must be exactly 19 printable
// characters.
std::vector<ParamTrees::Slot> ParamTrees::totalsTable()
{
    Slot count;
    count.kind = Kind::Integer;
    count.maxValue = 10000000;
    Slot sum;
    sum.kind = Kind::String;
    sum.minLength = sum.maxLength = 19;
    sum.chars = Chars::Printable;
    Slot discard;
    discard.kind = Kind::Discard;
    return {discard, count, sum, count, sum, count, sum};
}

ParamTrees::ParamTrees()
{
    // Indexed by tree id: the main trees start at tag 0 and the input sub-tree at tag 100.
    m_firstTag = {0, 0, 0, 100};
    reset();
}

void ParamTrees::reset()
{
    m_trees[tree::kInput] = mainTable();
    m_trees[tree::kOutput] = mainTable();
    m_trees[tree::kInputSub] = totalsTable();
    // The output sub-tree has no slots, and find rejects its id, so each of its tags gives
    // kNoSuchSlot.
    m_trees[tree::kOutputSub].clear();
    m_subTreeCreated.fill(false);
}

const ParamTrees::Slot* ParamTrees::find(int tree, unsigned tag, int& code) const
{
    code = 0;
    // A tag that is in range but beyond the table gives null with code 0, so callers answer 0
    // without storing anything; for example, tag 50 in a main tree.
    if (tree < tree::kInput || tree >= tree::kOutputSub || tag < m_firstTag[tree]
        || tag >= m_firstTag[tree] + kTagsPerTree) {
        code = kNoSuchSlot;
        return nullptr;
    }
    const auto& slots = m_trees[tree];
    const unsigned index = tag - m_firstTag[tree];
    return index < slots.size() ? &slots[index] : nullptr;
}

ParamTrees::Slot* ParamTrees::find(int tree, unsigned tag, int& code)
{
    // Reuses the const lookup; the cast is sound because this object is not const here.
    return const_cast<Slot*>(static_cast<const ParamTrees*>(this)->find(tree, tag, code));
}

bool ParamTrees::accepts(const Slot& slot, const char* text)
{
    if (!text)
        return false;
    const std::size_t length = std::strlen(text);
    if (length < slot.minLength || length > slot.maxLength)
        return false;
    for (std::size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool digit = c >= '0' && c <= '9';
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        switch (slot.chars) {
        case Chars::Printable:
            // 0x20 to 0x7F are accepted, 0x7F included.
            if (c < 0x20 || c > 0x7F)
                return false;
            break;
        case Chars::AlphaNumeric:
            if (!digit && !letter)
                return false;
            break;
        case Chars::Digits:
            if (!digit)
                return false;
            break;
        }
    }
    return true;
}

int ParamTrees::addInt(int tree, unsigned tag, std::int32_t value)
{
    int code;
    Slot* slot = find(tree, tag, code);
    if (!slot)
        return code;
    if (slot->kind == Kind::Undefined || slot->kind == Kind::Discard)
        return 0;
    if (slot->kind != Kind::Integer)
        return kNoSuchSlot;
    // Compared unsigned, so that a negative value is refused.
    if (static_cast<std::uint32_t>(value) > slot->maxValue)
        return kRefused;
    slot->number = static_cast<std::uint32_t>(value);
    slot->set = true;
    return 0;
}

int ParamTrees::addString(int tree, unsigned tag, const char* text)
{
    int code;
    Slot* slot = find(tree, tag, code);
    if (!slot)
        return code;
    if (slot->kind == Kind::Undefined)
        return 0;
    // A Discard slot refuses strings with kNoSuchSlot, although addInt accepts an integer for it.
    if (slot->kind != Kind::String)
        return kNoSuchSlot;
    if (!accepts(*slot, text))
        return kRefused;
    slot->text = text;
    slot->set = true;
    return 0;
}

int ParamTrees::getInt(int tree, unsigned tag) const
{
    int code;
    const Slot* slot = find(tree, tag, code);
    if (!slot)
        return code;
    if (slot->kind == Kind::Undefined)
        return 0;
    if (slot->kind == Kind::Discard)
        return kNotSet;
    if (slot->kind != Kind::Integer)
        return kNoSuchSlot;
    if (!slot->set)
        return kNotSet;
    return static_cast<int>(slot->number);
}

int ParamTrees::getString(int tree, unsigned tag, std::string& text) const
{
    int code;
    const Slot* slot = find(tree, tag, code);
    if (!slot)
        return code;
    if (slot->kind == Kind::Undefined)
        return 0;
    if (slot->kind != Kind::String)
        return kNoSuchSlot;
    if (!slot->set)
        return kNotSet;
    text = slot->text;
    return 0;
}

int ParamTrees::getString(int tree, unsigned tag, char* buffer) const
{
    std::string text;
    const int code = getString(tree, tag, text);
    // When a tag beyond the table answers 0, the buffer is left untouched because the slot is not
    // set.
    if (code != 0 || !isSet(tree, tag))
        return code;
    if (!buffer)
        return kNoSuchSlot;
    // The copy includes the NUL, so a ticket slot can need up to 4097 bytes.
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return 0;
}

bool ParamTrees::isSet(int tree, unsigned tag) const
{
    int code;
    const Slot* slot = find(tree, tag, code);
    return slot && slot->set;
}

int ParamTrees::addSubTree(int tree, unsigned tag)
{
    int code;
    const Slot* slot = find(tree, tag, code);
    if (!slot)
        return code;
    if (slot->kind == Kind::Undefined)
        return 0;
    if (slot->kind != Kind::SubTree)
        return kNoSuchSlot;
    m_subTreeCreated[tree] = true;
    // Repeated calls return the same id and keep the sub-tree's values; an input tree's sub-tree
    // is id 3.
    return tree + 2;
}

int ParamTrees::getSubTree(int tree, unsigned tag) const
{
    int code;
    const Slot* slot = find(tree, tag, code);
    if (!slot)
        return code;
    if (slot->kind == Kind::Undefined)
        return 0;
    if (slot->kind != Kind::SubTree)
        return kNoSuchSlot;
    // Answers kNoSubTree until addSubTree has run on this tree since the last reset.
    return m_subTreeCreated[tree] ? tree + 2 : kNoSubTree;
}

} // namespace termlink
