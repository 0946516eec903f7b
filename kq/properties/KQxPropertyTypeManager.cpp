#include "kq/properties/KQxPropertyTypeManager.h"

#include "platform/util/Lookup.h"

KQxPropertyTypeManager& KQxPropertyTypeManager::Get()
{
    static KQxPropertyTypeManager registry;
    return registry;
}

const KQxPropertyTypeSet* KQxPropertyTypeManager::PropertyTypeSet(const GUID& fmtid) const
{
    return HNx::FindOrNull(m_typeSets, fmtid, &KQxPropertyTypeSet::FmTid);
}

const KQxPropertyType* KQxPropertyTypeManager::PropertyType(const GUID& fmtid, PROPID id) const
{
    const KQxPropertyTypeSet* typeSet = PropertyTypeSet(fmtid);
    return typeSet ? typeSet->PropertyType(id) : nullptr;
}

const KQxPropertyType* KQxPropertyTypeManager::PropertyType(const GUID& fmtid, std::wstring_view displayName) const
{
    const KQxPropertyTypeSet* typeSet = PropertyTypeSet(fmtid);
    return typeSet ? typeSet->PropertyType(displayName) : nullptr;
}

int32_t GetMorvelinPropertyDisplayName(const GUID* fmtid, PROPID id, std::wstring* name)
{
    const KQxPropertyType* type = fmtid ? KQxPropertyTypeManager::Get().PropertyType(*fmtid, id) : nullptr;
    if (!type || !name)
        return 1;
    *name = type->Name();
    return 0;
}
