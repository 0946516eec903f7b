#include "platform/database/DMeSegmentObject.h"

#include "platform/database/DMeArena.h"
#include "platform/database/DMeRef.h"
#include "platform/database/DMeSegment.h"
#include "platform/util/Immortal.h"
#include "platform/util/ScopeGuards.h"

namespace
{

constexpr int kMaxNestedDeletions = 200;

int g_nestedDeletions = 0;

std::deque<const DMeSegmentObject*>& PostponedDeletions()
{
    static const Immortal<std::deque<const DMeSegmentObject*>> objects;
    return *objects;
}

} // namespace

DMeSegmentObject::DMeSegmentObject()
{
    // Bases are built before members, so the first to claim the block is the object that it was allocated for.
    if (DMeSegment* segment = DMeArena::Claim(*this))
        segment->Link(*this);
}

DMeSegmentObject::~DMeSegmentObject()
{
    if (DMeArena::Vacate(*this))
    {
        GetSegment()->Unlink(*this);
        ++DMeDeleter::s_deaths;
    }
}

void* DMeSegmentObject::operator new(size_t size, DMeSegment* segment)
{
    return segment ? segment->Arena().Allocate(size, DMeArena::BlockKind::kObject) : ::operator new(size);
}

void* DMeSegmentObject::operator new(size_t size)
{
    return ::operator new(size);
}

void DMeSegmentObject::operator delete(void* storage, DMeSegment*)
{
    DMe::Free(storage);
}

void DMeSegmentObject::operator delete(void* storage)
{
    DMe::Free(storage);
}

bool DMeDeleter::IsAlive(const void* object)
{
    if (!object || DMeStoredIndex::IsIndex(reinterpret_cast<uintptr_t>(object)))
        return false;
    bool isObjectBlock = false;
    const DMeSegmentObject* tenant = DMeArena::TenantOf(object, &isObjectBlock);
    return !isObjectBlock || (tenant && !tenant->m_isBeingDeleted);
}

void DMeDeleter::Delete(const DMeSegmentObject& object)
{
    const_cast<DMeSegmentObject&>(object).m_isBeingDeleted = true;
    ++s_deaths;

    // A document can hold a chain of owners that is longer than the stack. From some depth on they take turns.
    auto& postponed = PostponedDeletions();
    if (g_nestedDeletions == kMaxNestedDeletions)
        return postponed.push_back(&object);

    const DMeArena::ReusePause pause;
    const ScopedValue nested(g_nestedDeletions, g_nestedDeletions + 1);
    delete &object;
    for (; !postponed.empty(); postponed.pop_front())
        delete postponed.front();
}
