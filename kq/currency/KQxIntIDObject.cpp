/*
 * Compares numbered identities by representation and both numbers, and takes the database from the
 * representation, so equal numbers in two representations name different objects.
 */
#include "kq/currency/KQxIntIDObject.h"

#include "platform/documents/UFRxRep.h"

#include <functional>
#include <tuple>

DMeDatabase* KQxIntIDObject::Database() const
{
    return m_rep ? m_rep->Database() : nullptr;
}

bool KQxIntIDObject::Equals(const KQxObjectBase* other) const
{
    const KQxIntIDObject* that = other->KQxIntIDObj();
    return that && m_id == that->m_id && m_secondaryId == that->m_secondaryId && m_rep == that->m_rep;
}

bool KQxIntIDObject::Less(const KQxObjectBase* other) const
{
    const KQxIntIDObject* that = other->KQxIntIDObj();
    if (!that)
        return false;
    // std::less gives unrelated pointers a consistent order, which the built-in < does not
    // promise.
    if (m_rep != that->m_rep)
        return std::less<>()(m_rep, that->m_rep);
    return std::tie(m_id, m_secondaryId) < std::tie(that->m_id, that->m_secondaryId);
}
