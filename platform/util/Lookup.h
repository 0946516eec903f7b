#pragma once

#include <algorithm>
#include <functional>
#include <iterator>

/// Searches whose answer is a plain value, with no iterator to compare with the end.
namespace HNx
{

template <class Range, class Value, class Projection = std::identity>
bool Contains(const Range& range, const Value& value, Projection projection = {})
{
    return std::ranges::find(range, value, projection) != std::end(range);
}

/// A copy of what the map has under the key, or else the fallback.
template <class Map, class Key>
typename Map::mapped_type ValueOr(const Map& map, const Key& key, const typename Map::mapped_type& fallback)
{
    const auto found = map.find(key);
    return found != map.end() ? found->second : fallback;
}

/// The first row of a table that has the key in that column; null when there is none.
template <class Table, class Key, class Column>
const auto* FindRow(const Table& table, const Key& key, Column column)
{
    const auto found = std::ranges::find(table, key, column);
    return found != std::end(table) ? &*found : nullptr;
}

/// The first of the pointers whose object has the key; null when there is none.
template <class Pointers, class Key, class Projection>
auto* FindOrNull(const Pointers& pointers, const Key& key, Projection projection)
{
    const auto found = std::ranges::find(pointers, key, projection);
    return found != std::end(pointers) ? *found : nullptr;
}

} // namespace HNx
