/*
 * Compares identities by the references they hold, and finds the database and rep of each
 * referenced object.
 */
#include "kq/currency/KQxIDedObject.h"

#include "platform/database/DMeIDed.h"
#include "platform/documents/UFRxRep.h"

#include <optional>

namespace
{

// The second reference is empty for a simple identity. An empty optional equals no filled one and
// sorts before it, so a simple identity precedes a compound one with the same first reference.
std::pair<DMeRefBase, std::optional<DMeRefBase>> References(const KQxIDedObject& identity)
{
    if (const KQxCompoundIDedObject* compound = identity.KQxCompdIDObj())
        return {identity.IDedObjectRef(), compound->SecIDedObjectRef()};
    return {identity.IDedObjectRef(), std::nullopt};
}

} // namespace

DMeDatabase* KQxIDedObject::Database() const
{
    return DMe::DatabaseOf(IDedObject());
}

UFRxRep* KQxIDedObject::Rep() const
{
    return UFRx::RepOf(IDedObject());
}

bool KQxIDedObject::Equals(const KQxObjectBase* other) const
{
    // The other object must not be null; one that is no such identity compares unequal, and Less
    // is false for it too.
    const KQxIDedObject* that = other->KQxIDedObj();
    return that && References(*this) == References(*that);
}

bool KQxIDedObject::Less(const KQxObjectBase* other) const
{
    const KQxIDedObject* that = other->KQxIDedObj();
    return that && References(*this) < References(*that);
}

DMeDatabase* KQxCompoundIDedObject::SecDatabase() const
{
    return DMe::DatabaseOf(SecIDedObject());
}

UFRxRep* KQxCompoundIDedObject::SecRep() const
{
    return UFRx::RepOf(SecIDedObject());
}
