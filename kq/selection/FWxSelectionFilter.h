#pragma once

#include "kq/selection/FWxEntityFilterItem.h"
#include "kq/selection/FWxTypeFilterItem.h"

/// Decides which selections a command accepts: those that every entity item recognises, that no not-entity item
/// recognises, and that pass one of the type items, if there are any. Copies share the items.
class KQ_API FWxSelectionFilter
{
public:
    using Items = std::vector<SmartPtr<FWxFilterItem>>;

    /// An item that is neither a type item nor an entity item is ignored.
    void Add(const SmartPtr<FWxFilterItem>& item);
    void Clear();
    void ClearTypeFilters() { m_typeItems.clear(); }
    bool IsEmpty() const { return m_typeItems.empty() && m_entityItems.empty() && m_notEntityItems.empty(); }

    const Items& GetTypeFilters() const { return m_typeItems; }
    size_t GetTypeCount() const { return m_typeItems.size(); }
    size_t GetEntityCount() const { return m_entityItems.size(); }
    size_t GetNotEntityCount() const { return m_notEntityItems.size(); }

    /// The index must be below the count.
    /// @{
    FWxTypeFilterItem* GetTypeFilterItem(int index) const;
    FWxEntityFilterItem* GetEntityFilterItem(size_t index) const;
    FWxEntityFilterItem* GetNotEntityFilterItem(size_t index) const;
    /// @}

    /// Only the host reads this flag.
    void AllowViewOverride(bool allow) { m_allowViewOverride = allow; }
    bool AllowViewOverride() const { return m_allowViewOverride; }

    /// Cheap tests before a selection is made: by the type items for its class, by the other items for its path.
    /// @{
    bool PreQualify(const std::type_info& type) const;
    bool PreQualify(HNxHierPath* path) const;
    /// @}

    bool Qualify(const SmartPtr<FWxSelection>& candidate) const;

    /// Without regard to the type items.
    bool QualifyEntity(const SmartPtr<FWxSelection>& candidate) const;

    /// Adds to the set what the entity items make of the selection, and then the selection itself unless one of them
    /// has claimed it.
    void TranslateSelection(const SmartPtr<FWxSelection>& selection, SmartPtr<FWxSelectionSet>& into) const;

    /// Lets each entity item add what a window selection has only touched.
    void GetPartialSelections(SmartPtr<FWxSelectionSet> set) const;

private:
    Items m_typeItems;
    Items m_entityItems;
    Items m_notEntityItems;
    bool m_allowViewOverride = false;
};
