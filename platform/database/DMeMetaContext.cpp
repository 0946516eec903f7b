#include "platform/database/DMeMetaContext.h"

#include "platform/database/DMeMetaType.h"

const DMeMetaType* DMeStoredTypes::Of(const DMeMetaType* meta) const
{
    for (const auto& older : m_older)
    {
        if (older->CurrentInst() == meta)
            return older.get();
    }
    return meta;
}

uint16_t DMeMetaContext::StoredVersion() const
{
    return m_meta->Version();
}

const DMeMetaType* DMeMetaContext::GetBaseMT() const
{
    return GetEmbeddedMT(m_meta->Base());
}

const DMeMetaType* DMeMetaContext::GetEmbeddedMT(const DMeMetaType* member) const
{
    return m_storedTypes ? m_storedTypes->Of(member) : member;
}

DMeVMeta* DMeMetaContext::ObjectAt(size_t index) const
{
    return m_addresses && index < m_addresses->size() ? (*m_addresses)[index] : nullptr;
}
