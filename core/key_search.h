#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <vector>

namespace tulve {

// The row with the key among rows sorted by their keys (keyOf gives a row's key: a member
// pointer or a function), or nullptr. cursor is where the last search ended. A walk over a
// table whose keys mostly grow as its rows come (an equipment type's monthly rows, against
// every equipment month read in key order) searches on from there, doubling its step, so a
// search costs the logarithm of the distance gone rather than of the whole table; a key
// before the cursor is searched for the same way from the first row. The cursor is left on
// the row found, or where the key would stand.
template <typename Row, typename Key, typename KeyOf>
const Row* FindFromCursor(const std::vector<Row>& rows, std::size_t& cursor, const Key& key, KeyOf keyOf) {
    const std::size_t size = rows.size();
    std::size_t from = cursor < size && !(key < std::invoke(keyOf, rows[cursor])) ? cursor : 0;
    std::size_t step = 1;
    while (from + step < size && std::invoke(keyOf, rows[from + step]) < key) {
        from += step;
        step *= 2;
    }
    const auto first = rows.begin() + static_cast<std::ptrdiff_t>(from);
    const auto last = rows.begin() + static_cast<std::ptrdiff_t>(std::min(from + step + 1, size));
    const auto it =
        std::lower_bound(first, last, key, [&](const Row& r, const Key& k) { return std::invoke(keyOf, r) < k; });
    cursor = static_cast<std::size_t>(std::distance(rows.begin(), it));
    return it != rows.end() && !(key < std::invoke(keyOf, *it)) ? &*it : nullptr;
}

}  // namespace tulve
