#pragma once

// In place of std::views, which clang 14 cannot compile from this standard library.

#include <vector>

namespace HNx
{

/// Walks a container from its last item to its first. The container must outlive it.
template <class Container>
class Reversed
{
public:
    explicit Reversed(Container& container) : m_container(container) {}

    auto begin() const { return m_container.rbegin(); }
    auto end() const { return m_container.rend(); }

private:
    Container& m_container;
};

/// Copies, in the map's order.
/// @{
template <class Map>
std::vector<typename Map::key_type> KeysOf(const Map& map)
{
    std::vector<typename Map::key_type> keys;
    keys.reserve(map.size());
    for (const auto& entry : map)
        keys.push_back(entry.first);
    return keys;
}

template <class Map>
std::vector<typename Map::mapped_type> ValuesOf(const Map& map)
{
    std::vector<typename Map::mapped_type> values;
    values.reserve(map.size());
    for (const auto& entry : map)
        values.push_back(entry.second);
    return values;
}
/// @}

} // namespace HNx
