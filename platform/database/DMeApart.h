#pragma once

// For a class that keeps part of itself apart, where it lies, such as what most of its objects never need, or more
// bytes than fit in place: that part made and destroyed in the segment.

#include "platform/database/DMe.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace DMe
{

/// A T built in the segment's storage, or on the heap for a null segment; Destroy gives it back. When the constructor
/// throws, the storage is freed again.
template <class T, class... Arguments>
T* Make(DMeSegment* segment, Arguments&&... arguments)
{
    void* storage = Allocate(sizeof(T), segment);
    try
    {
        return new (storage) T(std::forward<Arguments>(arguments)...);
    }
    catch (...)
    {
        Free(storage);
        throw;
    }
}

/// Room for count plain elements in the segment's storage, or on the heap for a null segment, not initialised; Destroy
/// gives it back.
template <class T>
T* MakeArray(DMeSegment* segment, size_t count)
{
    static_assert(std::is_trivial_v<T>, "The elements are neither built nor destroyed.");
    return static_cast<T*>(Allocate(count * sizeof(T), segment));
}

/// Destroys what Make made, or frees what MakeArray gave. Does nothing for null.
template <class T>
void Destroy(T* made) noexcept
{
    if (made)
    {
        std::destroy_at(made);
        Free(made);
    }
}

} // namespace DMe
