#pragma once

#include "platform/os/PrivateHeap.h"

/// Where selections, selection sets and lists of selections live. It is not synchronised, so they all belong to the
/// user-interface thread. It outlasts every static object that may hold one.
KQ_API PrivateHeap& SelectionHeap();

/// Puts the nodes of a list on the selection heap.
template <class T>
struct SelectionAllocator
{
    using value_type = T;

    SelectionAllocator() = default;
    template <class Other>
    SelectionAllocator(const SelectionAllocator<Other>&)
    {}

    T* allocate(size_t count) { return static_cast<T*>(SelectionHeap().Allocate(count * sizeof(T))); }
    void deallocate(T* memory, size_t) { SelectionHeap().Free(memory); }
    bool operator==(const SelectionAllocator&) const = default;
};
