#include "kq/selection/IndexedSelections.h"

#include <algorithm>
#include <unordered_map>

namespace
{

constexpr uint32_t kNoHashKey = 0;

bool AreEqual(const SmartPtr<FWxSelection>& element, const SmartPtr<FWxSelection>& selection)
{
    return element->IsSameSelection(selection) && selection->IsSameSelection(element);
}

} // namespace

IndexedSelections::IndexedSelections(const IndexedSelections& other)
{
    // Indexing the list anew could reorder equal keys, and with that change which of two equal elements is found.
    std::unordered_map<const SmartPtr<FWxSelection>*, Position> copies(other.m_list.size());
    for (const auto& selection : other.m_list)
        copies.emplace(&selection, m_list.insert(end(), selection));
    for (const auto& [key, position] : other.m_index)
        m_index.emplace_hint(m_index.end(), key, copies.at(&*position));
}

IndexedSelections& IndexedSelections::operator=(IndexedSelections other)
{
    m_list.swap(other.m_list);
    m_index.swap(other.m_index);
    return *this;
}

SmartPtr<FWxSelection> IndexedSelections::FindEqual(const SmartPtr<FWxSelection>& selection) const
{
    const uint32_t key = selection->HashKey();
    if (key == kNoHashKey)
    {
        const auto found = std::ranges::find_if(m_list, [&](const auto& each) { return AreEqual(each, selection); });
        return found == end() ? nullptr : *found;
    }
    for (auto entry = m_index.lower_bound(key); entry != m_index.end() && entry->first == key; ++entry)
    {
        if (AreEqual(*entry->second, selection))
            return *entry->second;
    }
    return nullptr;
}

void IndexedSelections::Insert(Position before, const SmartPtr<FWxSelection>& selection)
{
    UpdateHashMap(m_list.insert(before, selection), true);
}

void IndexedSelections::Append(const FWxSelectionList& selections)
{
    for (const auto& selection : selections)
    {
        if (selection)
            Insert(end(), selection);
    }
}

SmartPtr<FWxSelection> IndexedSelections::Erase(Position position)
{
    SmartPtr<FWxSelection> selection = *position;
    UpdateHashMap(position, false);
    m_list.erase(position);
    return selection;
}

void IndexedSelections::EraseObject(SmartPtr<FWxSelection> selection)
{
    const size_t oldSize = m_list.size();
    for (auto [entry, last] = m_index.equal_range(selection->HashKey()); entry != last;)
    {
        if (*entry->second == selection)
        {
            m_list.erase(entry->second);
            entry = m_index.erase(entry);
        }
        else
            ++entry;
    }
    if (m_list.size() != oldSize)
        return;

    for (auto position = begin(); position != end();)
    {
        if (const Position current = position++; *current == selection)
            Erase(current);
    }
}

void IndexedSelections::UpdateHashMap(Position position, bool add)
{
    if (add)
    {
        if (const uint32_t key = (*position)->HashKey(); key != kNoHashKey)
            m_index.emplace(key, position);
    }
    else if (const auto entry = EntryOf(position); entry != m_index.end())
        m_index.erase(entry);
}

IndexedSelections::Index::const_iterator IndexedSelections::EntryOf(Position position) const
{
    const auto [first, last] = m_index.equal_range((*position)->HashKey());
    if (const auto entry = std::ranges::find(first, last, position, &Index::value_type::second); entry != last)
        return entry;

    // A selection's key may have changed since it was indexed, say because its object is gone.
    return std::ranges::find(m_index, position, &Index::value_type::second);
}
