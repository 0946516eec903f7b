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

    /// By display name; null when there is none.
    KQxProperty* FindLastShownAs(std::wstring_view name, bool includeDeleted) const;

    KQxProperty* Append(KQxProperty* property);
    void Destroy(const KQxProperty* property);
    void DestroyDeleted();

    /// To be called when a property has been marked Deleted.
    void Withdraw(const KQxProperty* property);
    /// To be called when a property has been renamed or revived.
    void Invalidate() { m_index.reset(); }

private:
    /// The properties of each key, in the list's order.
    template <class Key>
    using Lookup = std::unordered_map<Key, std::vector<KQxProperty*>>;

    struct Index
    {
        std::vector<KQxProperty*> live;
        Lookup<PROPID> byId;
        Lookup<std::wstring> byName;
        /// Made on demand, since the display names of predefined properties must be fetched.
        std::optional<Lookup<std::wstring>> byDisplayName;
    };

    Index& CurrentIndex() const;
    void Enter(KQxProperty* property) const;
    std::wstring KeyOf(std::wstring_view name) const;

    bool m_caseSensitive;
    DMeVector<DMeOwned<KQxProperty>> m_all;
    mutable std::optional<Index> m_index;
};
