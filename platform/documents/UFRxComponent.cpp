/*
 * Registers each use of one representation in another by the GUIDs of both, and walks those uses
 * upwards from a given representation.
 */
#include "platform/documents/UFRxComponent.h"

#include "platform/documents/UFRxRep.h"
#include "platform/util/InstanceRegistry.h"

#include <map>

UFRxComponent::UFRxComponent(const UFRxRep& user, const UFRxRep& referenced)
    : m_user(user.Guid()), m_referenced(referenced.Guid())
{
    InstanceRegistry<UFRxComponent>::Add(this);
}

UFRxComponent::~UFRxComponent()
{
    InstanceRegistry<UFRxComponent>::Remove(this);
}

UFRxRep* UFRxComponent::Rep() const
{
    return InstanceRegistry<UFRxRep>::Find(m_user, &UFRxRep::Guid);
}

std::vector<UFRxComponent*> UFRx::RefingComponents(const UFRxRep* rep, ReferenceOptions options)
{
    if (!rep)
        return {};
    std::map<HNxGUID, std::vector<UFRxComponent*>> byReferenced;
    for (UFRxComponent* component : InstanceRegistry<UFRxComponent>::All())
        byReferenced[component->ReferencedGuid()].push_back(component);

    // Taking a list out leaves it empty, so no component is found twice and a cycle of references
    // ends.
    std::vector<UFRxComponent*> found = std::exchange(byReferenced[rep->Guid()], {});
    // The list grows as it is walked: with P used in A and A in B, the use in A comes first, then
    // that in B.
    for (size_t i = 0; options == ReferenceOptions::kDirectAndIndirect && i < found.size(); ++i)
        std::ranges::copy(std::exchange(byReferenced[found[i]->UserGuid()], {}), std::back_inserter(found));
    return found;
}
