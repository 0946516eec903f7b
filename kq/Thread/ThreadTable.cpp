#include "kq/Thread/ThreadTable.h"

namespace
{

const std::wstring& MappedOrSame(const ThreadTable::DesignationMap& map, const std::wstring& key)
{
    const auto found = map.find(key);
    return found != map.end() ? found->second : key;
}

} // namespace

std::wstring ThreadTable::CustomOf(const std::wstring& designation) const
{
    return MappedOrSame(designationToCustom, designation);
}

std::wstring ThreadTable::DesignationOf(const std::wstring& custom) const
{
    return MappedOrSame(customToDesignation, custom);
}
