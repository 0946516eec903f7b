/*
 * Answers where an address lives by asking the arena's page table, and hands out storage from a
 * segment or the heap. An address on no arena page yields null, which the queries pass on to their
 * callers. Free relies on the same lookup, so a block needs no record of where it came from.
 */
#include "platform/database/DMe.h"

#include "platform/database/DMeArena.h"
#include "platform/database/DMeDatabase.h"
#include "platform/database/DMeSegment.h"
#include "platform/util/Immortal.h"

#include <list>

namespace
{

DMeSegment* AddProcessSegment(DMeSegment::Kind kind, const wchar_t* name)
{
    // Never destroyed, since static objects of the library and the host refer into these segments.
    static const Immortal<std::list<DMeSegment>> segments;
    // A list never moves its elements, so segment pointers handed out earlier survive later
    // additions.
    return &segments->emplace_back(kind, name);
}

} // namespace

DMeSegment* DMe::SegmentOf(const void* address)
{
    return DMeArena::SegmentOf(address);
}

DMeSegment* DMe::SegmentAt(uintptr_t address)
{
    return DMeArena::SegmentOf(reinterpret_cast<const void*>(address));
}

DMeSegment* DMe::SegmentOf(const DMeDatabase* database)
{
    return database ? database->PrimarySegment() : nullptr;
}

DMeDatabase* DMe::DatabaseOf(const void* address)
{
    const DMeSegment* segment = SegmentOf(address);
    return segment ? segment->Database() : nullptr;
}

void* DMe::GetBaseAddrOf(const void* address)
{
    return DMeArena::BlockOf(address);
}

bool DMe::IsTransient(const void* address)
{
    const DMeSegment* segment = SegmentOf(address);
    if (!segment || segment->IsTransient())
        return true;
    // Null for container storage and for a block that no object currently claims; the segment's
    // answer, not transient, then stands.
    const DMeSegmentObject* tenant = DMeArena::TenantOf(address);
    return tenant && tenant->IsTransient();
}

DMeSegment* DMe::TransientSegment(ETransacted transacted)
{
    static DMeSegment* const plain = AddProcessSegment(DMeSegment::Kind::kTransient, L"Transient");
    // Made at the first call, whichever segment is asked for, and distinct from those that
    // CreateTransactingTransientSegment returns to other callers.
    static DMeSegment* const transacting = CreateTransactingTransientSegment();
    return transacted == ETransacted::kTransacted ? transacting : plain;
}

DMeSegment* DMe::CreateTransactingTransientSegment()
{
    return AddProcessSegment(DMeSegment::Kind::kTransactingTransient, L"TransactingTransient");
}

DMeSegment* DMe::TemplateSegment()
{
    static DMeSegment* const segment = AddProcessSegment(DMeSegment::Kind::kTemplate, L"Template");
    return segment;
}

void* DMe::Allocate(size_t size, DMeSegment* segment)
{
    return segment ? segment->Arena().Allocate(size, DMeArena::BlockKind::kStorage) : ::operator new(size);
}

void DMe::Free(void* storage) noexcept
{
    // False means that no arena owns the page, so the storage came from operator new.
    if (!DMeArena::Free(storage))
        ::operator delete(storage);
}
