#include "kq/currency/KQxVMetaObject.h"

#include "platform/database/DMe.h"
#include "platform/documents/UFRxRep.h"

#include <functional>

DMeDatabase* KQxVMetaObject::Database() const
{
    return DMe::DatabaseOf(m_object);
}

UFRxRep* KQxVMetaObject::Rep() const
{
    return UFRx::RepOf(m_object);
}

bool KQxVMetaObject::Equals(const KQxObjectBase* other) const
{
    const KQxVMetaObject* that = other->KQxVMetaObj();
    return that && m_object == that->m_object;
}

bool KQxVMetaObject::Less(const KQxObjectBase* other) const
{
    const KQxVMetaObject* that = other->KQxVMetaObj();
    return that && std::less<>()(m_object, that->m_object);
}
