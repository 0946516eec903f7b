#include "platform/documents/UFRxComponent.h"

#include "platform/database/DMeRegistry.h"
#include "platform/documents/UFRxRep.h"

using Registry = DMeRegistry<UFRxComponent>;

UFRxComponent::UFRxComponent(const UFRxRep& user, const UFRxRep& referenced)
    : m_user(user.Guid()), m_referenced(referenced.Guid())
{
    Registry::Add(this);
}

UFRxComponent::~UFRxComponent()
{
    Registry::Remove(this);
}

UFRxRep* UFRxComponent::Rep() const
{
    return DMeRegistry<UFRxRep>::Find(m_user, &UFRxRep::Guid);
}

UFRxRep* UFRxComponent::ReferencedRep() const
{
    return DMeRegistry<UFRxRep>::Find(m_referenced, &UFRxRep::Guid);
}

std::vector<UFRxComponent*> UFRx::RefingComponents(const UFRxRep* rep, ReferenceOptions options)
{
    std::vector<UFRxComponent*> found;
    std::vector<UFRxComponent*> remaining = Registry::All();
    const auto takeUsersOf = [&](const UFRxRep* used) {
        const auto users = std::ranges::stable_partition(
            remaining, [&](const UFRxComponent* component) { return !used || component->ReferencedRep() != used; });
        found.insert(found.end(), users.begin(), users.end());
        remaining.erase(users.begin(), users.end());
    };

    takeUsersOf(rep);
    for (size_t i = 0; options == ReferenceOptions::kDirectAndIndirect && i < found.size(); ++i)
        takeUsersOf(found[i]->Rep());
    return found;
}
