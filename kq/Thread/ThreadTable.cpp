#include "kq/Thread/ThreadTable.h"

#include "platform/util/Lookup.h"

std::wstring ThreadTable::CustomOf(const std::wstring& designation) const
{
    return HNx::ValueOr(designationToCustom, designation, designation);
}

std::wstring ThreadTable::DesignationOf(const std::wstring& custom) const
{
    return HNx::ValueOr(customToDesignation, custom, custom);
}
