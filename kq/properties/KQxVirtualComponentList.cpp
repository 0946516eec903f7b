#include "kq/properties/KQxVirtualComponentList.h"

#include "platform/database/DMeBaseStream.h"
#include "platform/util/HNxException.h"

namespace
{

constexpr uint32_t kVersion = 1;

} // namespace

void KQxVirtualComponentList::Add(const std::wstring& id)
{
    if (!id.empty() && m_index.insert(id).second)
        m_ids.push_back(id);
}

void KQxVirtualComponentList::Remove(const std::wstring& id)
{
    m_index.erase(id);
    std::erase(m_ids, id);
}

bool KQxVirtualComponentList::Load(ByteView stored)
{
    try
    {
        DMeBaseStream stream(stored);
        if (stream.Read<uint32_t>() != kVersion)
            return false;
        stream.Read(m_nextNumber);
        for (auto count = stream.Read<uint32_t>(); count > 0; --count)
            Add(stream.Read<std::wstring>());
        return true;
    }
    catch (const HNxException&)
    {
        return false;
    }
}

Bytes KQxVirtualComponentList::Save() const
{
    DMeBaseStream stream;
    stream.Write(kVersion);
    stream.Write(m_nextNumber);
    stream.WriteCount(m_ids.size());
    for (const std::wstring& id : m_ids)
        stream.Write(std::wstring_view(id));
    return stream.TakeBytes();
}
