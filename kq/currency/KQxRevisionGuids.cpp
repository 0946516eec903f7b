#include "kq/currency/KQxRevisionGuids.h"

#include "platform/util/Lookup.h"

#include <algorithm>

namespace
{

bool IsInMask(uint32_t key, uint32_t mask)
{
    return (key & mask) == key;
}

} // namespace

KQxRevisionGuids::KQxRevisionGuids(const KQxRevisionGuids& other, uint32_t mask) : DMeVMeta(other)
{
    for (const auto& [key, guid] : other.m_guids)
    {
        if (IsInMask(key, mask))
            m_guids.emplace(key, guid);
    }
}

HNxGUID KQxRevisionGuids::GetGuid(uint32_t key) const
{
    return HNx::ValueOr(m_guids, key, HNxGUID());
}

void KQxRevisionGuids::SetGuid(uint32_t key, const HNxGUID& guid)
{
    if (key != 0)
        m_guids[key] = guid;
}

void KQxRevisionGuids::RevGuid(uint32_t key)
{
    SetGuid(key, HNxGUID::Random());
}

bool KQxRevisionGuids::IsEqual(const KQxRevisionGuids& other, uint32_t mask) const
{
    return IsMatchedBy(other, mask) && other.IsMatchedBy(*this, mask);
}

bool KQxRevisionGuids::IsMatchedBy(const KQxRevisionGuids& other, uint32_t mask) const
{
    return std::ranges::all_of(m_guids, [&](const auto& entry) {
        return !IsInMask(entry.first, mask) || other.GetGuid(entry.first) == entry.second;
    });
}
