#include "kq/properties/KQxPropertyTypeSet.h"

#include "kq/properties/KQxPropertyIds.h"
#include "kq/properties/KQxPropertyTypeManager.h"
#include "platform/util/HNxString.h"
#include "platform/util/Lookup.h"

#include <algorithm>

namespace
{

constexpr HNxStringResource kForeignSetExplanation = 0x602F0302;
constexpr size_t kExpectedTypes = 32;

} // namespace

KQxPropertyTypeSet::KQxPropertyTypeSet(const GUID& fmtid, HNxStringResource name, HNxStringResource explanation,
                                       std::wstring internalName, eKQxPropertyTypeSet kind,
                                       const KQxPropertyType* revisionType, bool createOnlyOnDemand,
                                       bool containsAllKnownProperties, bool caseSensitive)
    : KQxPropertyDisplay(name, explanation, std::move(internalName)),
      m_fmtid(fmtid),
      m_kind(kind),
      m_createOnlyOnDemand(createOnlyOnDemand),
      m_containsAllKnownProperties(containsAllKnownProperties),
      m_revisionType(revisionType),
      m_caseSensitive(caseSensitive)
{
    m_types.reserve(kExpectedTypes);
    KQxPropertyTypeManager::Get().Add(this);
}

KQxPropertyTypeSet::KQxPropertyTypeSet(const std::wstring& internalName, const GUID& fmtid, eKQxPropertyTypeSet kind)
    : KQxPropertyDisplay(internalName, kForeignSetExplanation), m_fmtid(fmtid), m_kind(kind)
{
    if (OwnedPropertyTypeSet())
        m_revisionType = KQxPropertyTypeManager::Get().PropertyType(KQP::kDesignTracking, KQP::kExternalRevisionId);
}

const KQxPropertyType* KQxPropertyTypeSet::PropertyType(PROPID id) const
{
    return HNx::FindOrNull(m_types, id, &KQxPropertyType::PropID);
}

const KQxPropertyType* KQxPropertyTypeSet::PropertyType(std::wstring_view name) const
{
    const auto found = std::ranges::find_if(
        m_types, [&](const KQxPropertyType* type) { return HNx::EqualsNoCase(type->Name(), name); });
    return found == m_types.end() ? nullptr : *found;
}
