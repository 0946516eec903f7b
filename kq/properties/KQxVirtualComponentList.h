#pragma once

#include "platform/util/Bytes.h"

#include <set>
#include <string>
#include <vector>

/// A root manager's record of its nested managers, and of the numbers that it has handed out.
class KQxVirtualComponentList
{
public:
    /// Each once, in the order of their adding.
    const std::vector<std::wstring>& Ids() const { return m_ids; }

    /// Passes over an ID that is listed, and over the empty one, which is the root's.
    void Add(const std::wstring& id);
    void Remove(const std::wstring& id);

    uint32_t TakeNumber() { return m_nextNumber++; }

    /// False for a damaged stream, of which the IDs before the damage are kept.
    bool Load(ByteView stored);
    Bytes Save() const;

private:
    uint32_t m_nextNumber = 1;
    std::vector<std::wstring> m_ids;
    std::set<std::wstring> m_index;
};
