#pragma once

#include <string_view>
#include <vector>

namespace termlink {

struct Field
{
    char letter;
    std::string_view value;
};

// Splits a data part at FS characters; empty fields are dropped and the first
// character of every other field is its letter. The views point into data.
std::vector<Field> parseFields(std::string_view data);

} // namespace termlink
