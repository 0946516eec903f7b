#include "kq/selection/FWxTypeFilterItem.h"

#include "platform/os/Process.h"

#include <algorithm>

FWxTypeFilterItem::FWxTypeFilterItem(uint32_t subtypes, bool isActive)
    : m_candidateSubtypes(subtypes), m_activeSubtypes(subtypes)
{
    Activate(isActive);
}

FWxTypeFilterItem::FWxTypeFilterItem(const std::type_info& type, uint32_t subtypes, bool isActive)
    : FWxTypeFilterItem(subtypes, isActive)
{
    AddPreQualifyTypeInfo(type);
}

FWxTypeFilterItem::FWxTypeFilterItem(const std::type_info& first, const std::type_info& second, uint32_t subtypes,
                                     bool isActive)
    : FWxTypeFilterItem(first, subtypes, isActive)
{
    AddPreQualifyTypeInfo(second);
}

FWxTypeFilterItem::FWxTypeFilterItem(const std::type_info& first, const std::type_info& second,
                                     const std::type_info& third, uint32_t subtypes, bool isActive)
    : FWxTypeFilterItem(first, second, subtypes, isActive)
{
    AddPreQualifyTypeInfo(third);
}

bool FWxTypeFilterItem::PreQualify(const std::type_info& type) const
{
    return IsActive() && std::ranges::any_of(m_preQualifyTypes, [&](const std::type_info* listed) {
               return HNx::type_info_Equals(*listed, type);
           });
}

void FWxTypeFilterItem::ActivateSubtypes(uint32_t subtypes, bool isActive)
{
    if (isActive)
        m_activeSubtypes |= subtypes;
    else
        m_activeSubtypes &= ~subtypes;
}

bool FWxTypeFilterItem::CanSelectAll() const
{
    const int count = std::clamp(GetSubtypeCount(), 0, kMaskWidth);
    return m_activeSubtypes == (uint64_t{1} << count) - 1;
}
