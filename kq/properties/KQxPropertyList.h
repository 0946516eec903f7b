#pragma once

#include "kq/properties/KQxProperty.h"
#include "platform/database/DMeAllocator.h"

#include <unordered_map>

/// Owns the properties of a set, in order, and finds the live ones, which are those not marked Deleted.
class KQxPropertyList
{
public:
    explicit KQxPropertyList(bool caseSensitive) : m_caseSensitive(caseSensitive) {}

    const DMeVector<DMeOwned<KQxProperty>>& All() const { return m_all; }
    const std::vector<KQxProperty*>& Live() const { return CurrentIndex().live; }

    /// The first live property with that id or internal name; null when there is none.
    /// @{
    KQxProperty* Find(PROPID id) const;
    KQxProperty* Find(std::wstring_view internalName) const;
    /// @}

    bool NamesMatch(std::wstring_view a, std::wstring_view b) const;

    KQxProperty* Append(KQxProperty* property);
    void Destroy(const KQxProperty* property);
    void DestroyDeleted();

    /// To be called when a property is renamed, deleted or revived.
    void Invalidate() { m_index.reset(); }

private:
    struct Index
    {
        std::vector<KQxProperty*> live;
        std::unordered_map<PROPID, KQxProperty*> byId;
        std::unordered_map<std::wstring, KQxProperty*> byName;
    };

    const Index& CurrentIndex() const;
    void Enter(KQxProperty* property) const;
    std::wstring KeyOf(std::wstring_view name) const;

    bool m_caseSensitive;
    DMeVector<DMeOwned<KQxProperty>> m_all;
    mutable std::optional<Index> m_index;
};
