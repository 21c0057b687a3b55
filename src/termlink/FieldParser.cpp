/*
 * Walks the data part from one FS to the next: "Aab<FS><FS>B1" gives A "ab" and B "1", and a
 * trailing FS adds nothing.
 */
#include "termlink/FieldParser.h"

#include "termlink/Frame.h"

namespace termlink {

std::vector<Field> parseFields(std::string_view data)
{
    std::vector<Field> fields;
    std::size_t start = 0;
    while (start <= data.size()) {
        std::size_t end = data.find(frame::kFs, start);
        if (end == std::string_view::npos)
            end = data.size();
        if (end > start)
            fields.push_back({data[start], data.substr(start + 1, end - start - 1)});
        start = end + 1;
    }
    return fields;
}

} // namespace termlink
