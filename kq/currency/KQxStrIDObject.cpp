#include "kq/currency/KQxStrIDObject.h"

#include "platform/documents/UFRxRep.h"
#include "platform/util/HNxString.h"

#include <functional>

DMeDatabase* KQxStrIDObject::Database() const
{
    return m_rep ? m_rep->Database() : nullptr;
}

bool KQxStrIDObject::Equals(const KQxObjectBase* other) const
{
    const KQxStrIDObject* that = other->KQxStrIDObj();
    return that && m_id == that->m_id && m_secondaryId == that->m_secondaryId && m_rep == that->m_rep;
}

bool KQxStrIDObject::Less(const KQxObjectBase* other) const
{
    const KQxStrIDObject* that = other->KQxStrIDObj();
    if (!that)
        return false;
    if (m_rep != that->m_rep)
        return std::less<>()(m_rep, that->m_rep);
    if (m_id != that->m_id)
        return HNx::CompareOrdinal(m_id, that->m_id) < 0;
    return HNx::CompareOrdinal(m_secondaryId, that->m_secondaryId) < 0;
}
