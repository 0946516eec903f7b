#pragma once

#include "platform/os/PrivateHeap.h"

/// Puts what a container allocates on a private heap, which must outlive the container.
template <class T>
class PrivateHeapAllocator
{
public:
    using value_type = T;

    explicit PrivateHeapAllocator(PrivateHeap& heap) : m_heap(&heap) {}
    template <class Other>
    PrivateHeapAllocator(const PrivateHeapAllocator<Other>& other) : m_heap(&other.Heap())
    {}

    T* allocate(size_t count) { return static_cast<T*>(m_heap->Allocate(count * sizeof(T))); }
    void deallocate(T* memory, size_t) { m_heap->Free(memory); }

    PrivateHeap& Heap() const { return *m_heap; }
    bool operator==(const PrivateHeapAllocator& other) const { return m_heap == other.m_heap; }

private:
    PrivateHeap* m_heap;
};
