#pragma once

#include "kq/selection/FWxSelection.h"
#include "kq/selection/SelectionHeap.h"
#include "platform/util/HashKeyIndex.h"

#include <list>

using FWxSelectionList = std::list<SmartPtr<FWxSelection>, SelectionAllocator<SmartPtr<FWxSelection>>>;

/// The content of a selection set: a list of selections, none of them null, and an index that follows it. With hash
/// keys, finding and erasing take constant time.
class KQ_API IndexedSelections
{
public:
    using Position = FWxSelectionList::const_iterator;

    IndexedSelections() = default;

    /// Skips null selections.
    explicit IndexedSelections(FWxSelectionList list);

    IndexedSelections(const IndexedSelections& other);
    IndexedSelections(IndexedSelections&&) = default;
    IndexedSelections& operator=(IndexedSelections other);

    const FWxSelectionList& List() const { return m_list; }
    Position begin() const { return m_list.begin(); }
    Position end() const { return m_list.end(); }

    /// The first element that is equal to the selection by the word of both; null when there is none.
    SmartPtr<FWxSelection> FindEqual(const SmartPtr<FWxSelection>& selection) const;

    /// Quickens the insertion of so many more elements.
    void MakeRoomFor(size_t count) { m_index.MakeRoomFor(count); }

    void Insert(Position before, const SmartPtr<FWxSelection>& selection);

    /// The other must not be this one.
    void Append(const IndexedSelections& other);

    /// @return the element that was there.
    SmartPtr<FWxSelection> Erase(Position position);

    /// Erases every element that is this very object.
    void EraseObject(SmartPtr<FWxSelection> selection);

private:
    void UpdateHashMap(Position position, bool add);

    FWxSelectionList m_list;
    HashKeyIndex<Position> m_index;   ///< The elements whose hash key is not 0.
    bool m_isIndexInListOrder = true; ///< Nothing has been inserted but at the end.
};
