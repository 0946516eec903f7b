#pragma once

#include "kq/properties/KQxPropertyTypeSet.h"

/// The registry of the predefined property sets. It is filled when the library loads, and owns none of them.
class KQ_API KQxPropertyTypeManager
{
public:
    static KQxPropertyTypeManager& Get();

    size_t PropertyTypeSets() const { return m_typeSets.size(); }
    const KQxPropertyTypeSet* PropertyTypeSet(size_t index) const { return m_typeSets[index]; }

    /// Null when there is no such set or type.
    /// @{
    const KQxPropertyTypeSet* PropertyTypeSet(const GUID& fmtid) const;
    const KQxPropertyType* PropertyType(const GUID& fmtid, PROPID id) const;
    const KQxPropertyType* PropertyType(const GUID& fmtid, std::wstring_view displayName) const;
    /// @}

private:
    friend class KQxPropertyTypeSet;

    void Add(const KQxPropertyTypeSet* typeSet) { m_typeSets.push_back(typeSet); }

    std::vector<const KQxPropertyTypeSet*> m_typeSets;
};

/// Builds the predefined sets and types, once. Part of the library's start-up.
void RegisterPredefinedPropertyTypes();

/// @return 0 with the display name of a predefined property; 1, leaving the name alone, when there is no such property.
extern "C" KQ_API int32_t GetMorvelinPropertyDisplayName(const GUID* fmtid, PROPID id, std::wstring* name);
