#include "platform/os/PrivateHeap.h"

#include <cstdint>
#include <new>

PrivateHeap::~PrivateHeap()
{
    while (m_blockCount != 0)
        Free(m_ring.next + 1);
}

void* PrivateHeap::Allocate(size_t size)
{
    if (size > PTRDIFF_MAX - sizeof(Header))
        throw std::bad_alloc();
    auto* header = new (::operator new(sizeof(Header) + size)) Header{&m_ring, m_ring.next};
    m_ring.next->previous = header;
    m_ring.next = header;
    ++m_blockCount;
    return header + 1;
}

void PrivateHeap::Free(void* memory)
{
    if (!memory)
        return;
    Header* header = static_cast<Header*>(memory) - 1;
    header->previous->next = header->next;
    header->next->previous = header->previous;
    --m_blockCount;
    ::operator delete(header);
}
