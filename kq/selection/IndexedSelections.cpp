#include "kq/selection/IndexedSelections.h"

#include <algorithm>

namespace
{

constexpr uint32_t kNoHashKey = 0;

bool AreEqual(const SmartPtr<FWxSelection>& element, const SmartPtr<FWxSelection>& selection)
{
    return element->IsSameSelection(selection) && selection->IsSameSelection(element);
}

} // namespace

IndexedSelections::IndexedSelections(FWxSelectionList list) : m_list(std::move(list))
{
    MakeRoomFor(m_list.size());
    for (auto position = begin(); position != end();)
    {
        if (*position)
            UpdateHashMap(position++, true);
        else
            position = m_list.erase(position);
    }
}

IndexedSelections::IndexedSelections(const IndexedSelections& other) : m_isIndexInListOrder(other.m_isIndexInListOrder)
{
    if (m_isIndexInListOrder)
    {
        Append(other);
        return;
    }

    // Indexing the list anew could reorder equal keys, and with that change which of two equal elements is found.
    const auto keyOf = [](Position position) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&*position)); };
    HashKeyIndex<std::pair<Position, Position>> copies;
    copies.MakeRoomFor(other.m_list.size());
    MakeRoomFor(other.m_list.size());
    for (auto original = other.begin(); original != other.end(); ++original)
        copies.Add(keyOf(original), {original, m_list.insert(end(), *original)});
    other.m_index.ForEach([&](uint32_t key, Position original) {
        m_index.Add(key,
                    copies.Find(keyOf(original), [&](const auto& pair) { return pair.first == original; })->second);
    });
}

IndexedSelections& IndexedSelections::operator=(IndexedSelections other)
{
    m_list.swap(other.m_list);
    std::swap(m_index, other.m_index);
    m_isIndexInListOrder = other.m_isIndexInListOrder;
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
    const Position* found = m_index.Find(key, [&](Position each) { return AreEqual(*each, selection); });
    return found ? **found : nullptr;
}

void IndexedSelections::Insert(Position before, const SmartPtr<FWxSelection>& selection)
{
    if (before != end())
        m_isIndexInListOrder = false;
    UpdateHashMap(m_list.insert(before, selection), true);
}

void IndexedSelections::Append(const IndexedSelections& other)
{
    MakeRoomFor(other.m_list.size());
    for (const auto& selection : other)
        Insert(end(), selection);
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
    const uint32_t key = selection->HashKey();
    while (const auto found = m_index.Take(key, [&](Position each) { return *each == selection; }))
        m_list.erase(*found);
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
    // An element whose key is 0 now may still be indexed: a key can change, say because the selected object is gone.
    const uint32_t key = (*position)->HashKey();
    if (!add)
        m_index.Remove(key, position);
    else if (key != kNoHashKey)
        m_index.Add(key, position);
}
