/*
 * Looks services up by id and ties a registration to the life of a DMeInterface; the InterfaceSet
 * overloads lead from an object, database or segment to its set.
 */
#include "platform/database/DMeInterfaceSet.h"

#include "platform/database/DMeDatabase.h"
#include "platform/util/Immortal.h"

IFxInterface* DMeInterfaceSet::Find(const HNxGUID& id) const
{
    const auto found = m_services.find(id);
    return found == m_services.end() ? nullptr : found->second;
}

DMeInterface::DMeInterface(DMeInterfaceSet* set, const HNxGUID& id, IFxInterface& service)
    : m_set(set), m_id(id), m_service(&service)
{
    if (m_set)
        m_set->Add(m_id, service);
}

DMeInterface::~DMeInterface()
{
    // Another service may have replaced this one under the same id, and its entry must then stay.
    if (m_set && m_set->Find(m_id) == m_service)
        m_set->Remove(m_id);
}

DMeStaticInterface::DMeStaticInterface(const HNxGUID& id, IFxInterface& service)
    : DMeInterface(DMe::StaticInterfaceSet(), id, service)
{}

DMeInterfaceSet* DMe::StaticInterfaceSet()
{
    // Immortal, so that static DMeStaticInterface objects can still remove themselves at process
    // exit.
    static const Immortal<DMeInterfaceSet> set;
    return &*set;
}

DMeInterfaceSet* DMe::InterfaceSet(const void* object)
{
    return InterfaceSet(DatabaseOf(object));
}

DMeInterfaceSet* DMe::InterfaceSet(const DMeDatabase* database)
{
    return database ? &database->Interfaces() : nullptr;
}

DMeInterfaceSet* DMe::InterfaceSet(const DMeSegment* segment)
{
    return segment ? &segment->Interfaces() : nullptr;
}
