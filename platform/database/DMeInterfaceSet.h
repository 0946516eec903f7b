#pragma once

#include "platform/database/DMeSegmentObject.h"
#include "platform/interfaces/IFxInterface.h"

#include <map>
#include <type_traits>

/// The services of the process, of one database or of one segment, by interface id. It owns none of them.
class KQ_API DMeInterfaceSet
{
public:
    /// Replaces a service of the same id.
    void Add(const HNxGUID& id, IFxInterface& service) { m_services[id] = &service; }
    void Remove(const HNxGUID& id) { m_services.erase(id); }

    /// Null when the set lacks the service.
    IFxInterface* Find(const HNxGUID& id) const;

    template <class Interface>
    void Add(std::type_identity_t<Interface>& service)
    {
        Add(Interface::kId, service);
    }
    template <class Interface>
    void Remove()
    {
        Remove(Interface::kId);
    }
    template <class Interface>
    Interface* Find() const
    {
        return static_cast<Interface*>(Find(Interface::kId));
    }

private:
    std::map<HNxGUID, IFxInterface*> m_services;
};

/// Keeps a service in an interface set for as long as it lives itself. The set must outlive it.
class KQ_API DMeInterface : public DMeSegmentObject
{
public:
    /// With a null set the service is offered nowhere.
    DMeInterface(DMeInterfaceSet* set, const HNxGUID& id, IFxInterface& service);
    DMeInterface(const DMeInterface&) = delete;
    DMeInterface& operator=(const DMeInterface&) = delete;
    ~DMeInterface() override;

    const HNxGUID& InterfaceId() const { return m_id; }
    DMeInterfaceSet* Interfaces() const { return m_set; }

private:
    DMeInterfaceSet* m_set;
    HNxGUID m_id;
    IFxInterface* m_service;
};

/// Keeps a service in the static interface set.
class KQ_API DMeStaticInterface : public DMeInterface
{
public:
    DMeStaticInterface(const HNxGUID& id, IFxInterface& service);
};

namespace DMe
{

/// The services of the whole process. Never null.
KQ_API DMeInterfaceSet* StaticInterfaceSet();

/// The set of the database that holds the object; null when it lies in none.
KQ_API DMeInterfaceSet* InterfaceSet(const void* object);

/// Null for null.
/// @{
KQ_API DMeInterfaceSet* InterfaceSet(const DMeDatabase* database);
KQ_API DMeInterfaceSet* InterfaceSet(const DMeSegment* segment);
/// @}

/// The process-wide service; null when nobody offers it.
template <class Interface>
Interface* StaticInterface()
{
    return StaticInterfaceSet()->Find<Interface>();
}

/// The service of a segment, of a database, or of the database that holds an object; null when there is none.
template <class Interface, class Owner>
Interface* InterfaceOf(const Owner* owner)
{
    const DMeInterfaceSet* set = InterfaceSet(owner);
    return set ? set->Find<Interface>() : nullptr;
}

} // namespace DMe
