#pragma once

#include "db/Query.h"

#include <type_traits>
#include <vector>

namespace db {

// Opens a prepared SELECT, turns every row into a value with map (called with
// the query standing on the row) in the order of the result, and closes the
// statement. Throws db::Error.
template <typename Map>
auto readRows(Query& query, Map map) -> std::vector<std::decay_t<std::invoke_result_t<Map&, Query&>>>
{
    std::vector<std::decay_t<std::invoke_result_t<Map&, Query&>>> rows;
    for (query.open(); !query.eof(); query.next())
        rows.push_back(map(query));
    query.close();
    return rows;
}

} // namespace db
