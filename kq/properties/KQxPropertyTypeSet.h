#pragma once

#include "kq/properties/KQxPropertyType.h"

#include <vector>

enum class eKQxPropertyTypeSet : int32_t
{
    kStandard = 2, ///< Predefined, and so are all its properties.
    kCustom = 3,   ///< Predefined, with properties that users make.
    kOwned = 4     ///< Made for a set that the registry does not know, and owned by that set.
};

/// The definition of a property set. It does not own the types that it lists.
class KQ_API KQxPropertyTypeSet : public KQxPropertyDisplay
{
public:
    /// A predefined set, which adds itself to the registry.
    KQxPropertyTypeSet(const GUID& fmtid, HNxStringResource name, HNxStringResource explanation,
                       std::wstring internalName, eKQxPropertyTypeSet kind, const KQxPropertyType* revisionType,
                       bool createOnlyOnDemand, bool containsAllKnownProperties, bool caseSensitive);

    /// A set outside the registry, for the manager and the migrations.
    KQxPropertyTypeSet(const std::wstring& internalName, const GUID& fmtid, eKQxPropertyTypeSet kind);

    const GUID& FmTid() const { return m_fmtid; }
    eKQxPropertyTypeSet TypeOfSet() const { return m_kind; }
    bool CustomPropertyTypeSet() const { return m_kind == eKQxPropertyTypeSet::kCustom; }
    bool OwnedPropertyTypeSet() const { return m_kind == eKQxPropertyTypeSet::kOwned; }

    /// Whether a manager makes the set only when it is asked to, or finds it stored.
    bool CreateOnlyOnDemand() const { return m_createOnlyOnDemand; }
    bool ContainsAllKnownProperties() const { return m_containsAllKnownProperties; }
    bool CaseSensitiveTypeSet() const { return m_caseSensitive; }

    /// The type of the property whose GUID is renewed when this set changes; it may belong to another set, or be null.
    const KQxPropertyType* RevisionPropertyType() const { return m_revisionType; }

    size_t PropertyTypes() const { return m_types.size(); }
    const KQxPropertyType* PropertyTypeByIndex(size_t index) const { return m_types[index]; }
    const KQxPropertyType* PropertyType(PROPID id) const;
    /// By the display name, not the internal one, without regard to case.
    const KQxPropertyType* PropertyType(std::wstring_view name) const;

private:
    friend class KQxPredefinedPropertyTypes;
    friend class KQxPropertyType;

    void Add(const KQxPropertyType* type) { m_types.push_back(type); }
    void SetRevisionPropertyType(const KQxPropertyType* type) { m_revisionType = type; }

    GUID m_fmtid;
    eKQxPropertyTypeSet m_kind;
    bool m_createOnlyOnDemand = true;
    bool m_containsAllKnownProperties = false;
    const KQxPropertyType* m_revisionType = nullptr;
    std::vector<const KQxPropertyType*> m_types;
    bool m_caseSensitive = false;
};
