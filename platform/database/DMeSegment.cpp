/*
 * Keeps the objects of a segment in a doubly linked list, oldest first, which they join and leave
 * as they are constructed and destroyed. Enumeration and the deletion on closing both walk that
 * list from its old end. Stored ids are given out lazily, when an object's id is first asked for.
 */
#include "platform/database/DMeSegment.h"

#include "platform/database/DMeArena.h"
#include "platform/database/DMeBaseStream.h"
#include "platform/database/DMeDatabase.h"
#include "platform/database/DMeSegmentType.h"
#include "platform/database/DMeTransactionManager.h"

#include <limits>

DMeSegment::DMeSegment(Kind kind, std::wstring name, DMeDatabase* database)
    : m_kind(kind), m_name(std::move(name)), m_database(database), m_arena(std::make_unique<DMeArena>(*this))
{}

DMeSegment::~DMeSegment()
{
    DeleteObjects();
}

bool DMeSegment::IsRecordingTransactions() const
{
    const bool isTransacting = m_kind == Kind::kDocument || m_kind == Kind::kTransactingTransient;
    const bool isRestoring = m_database && m_database->IsRestoring();
    return isTransacting && !m_isClosing && !isRestoring && DMeTransactionManager::Get().OpenTransaction();
}

const DMeSegmentType* DMeSegment::Type() const
{
    return DMeSegmentType::Find(m_typeName);
}

DMeRef<DMeIDed> DMeSegment::GetRoot(uint32_t index) const
{
    const auto found = m_roots.find(index);
    return found == m_roots.end() ? nullptr : found->second;
}

std::vector<DMeVMeta*> DMeSegment::Objects() const
{
    std::vector<DMeVMeta*> objects;
    for (DMeSegmentObject* object = m_oldest; object; object = object->m_next)
    {
        if (DMeVMeta* databaseObject = object->AsDatabaseObject())
            objects.push_back(databaseObject);
    }
    return objects;
}

void DMeSegment::Link(DMeSegmentObject& object)
{
    object.m_previous = m_newest;
    (m_newest ? m_newest->m_next : m_oldest) = &object;
    m_newest = &object;
}

void DMeSegment::Unlink(DMeSegmentObject& object)
{
    (object.m_previous ? object.m_previous->m_next : m_oldest) = object.m_next;
    (object.m_next ? object.m_next->m_previous : m_newest) = object.m_previous;
}

bool DMeSegment::DeleteObjects()
{
    const DMeArena::ReusePause pause;
    // Set before the first deletion, so that IsRecordingTransactions is already false for whatever
    // the destructors change.
    m_isClosing = true;
    DMeTransactionManager::Get().Forget(*this);
    const bool hadObjects = m_oldest != nullptr;
    const DMeDeleter::SegmentClosing closing(*this);
    // Starts from the head each time: deleting one object may unlink others, so a remembered
    // successor could be gone.
    while (m_oldest)
        DMeDeleter::Delete(*m_oldest);
    return hadObjects;
}

uint32_t DMeSegment::StoredIdOf(const DMeSegmentObject& object)
{
    uint32_t& id = StoredId(const_cast<DMeSegmentObject&>(object));
    // Zero means that no id has been given yet. In a new segment the first object asked about gets
    // 1, the next 2, and asking again returns the same number.
    if (id == 0)
    {
        // One more increment would wrap to 0, and after that ids would repeat.
        if (m_lastStoredId == std::numeric_limits<uint32_t>::max())
            DMeBaseStream::ThrowError();
        id = ++m_lastStoredId;
    }
    return id;
}
