#pragma once

// For a class that keeps part of itself apart, where it lies, such as what most of its objects never need, or more
// bytes than fit in place: that part made and destroyed in the segment, and stored as the vector that it stands for.

#include "platform/database/DMe.h"
#include "platform/database/DMePersistence.h"

#include <algorithm>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>

/// @name Made in a segment
/// @{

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

/// @}
/// @name Stored as a vector
/// For elements that a class keeps otherwise than in a vector, yet stores as the vector would be, capacity and all.
/// The form is WriteVector's and ReadVector's.
/// @{

/// Writes the elements as a vector of that capacity is stored.
template <class T>
void WriteVectorOf(DMeStream& stream, std::span<const T> elements, size_t capacity)
{
    WriteContainerHead(stream, DMeTypeCode::kVector, elements.size());
    if (elements.empty())
        return;
    stream.WriteCount(capacity);
    const auto writer = DMeElements<T>::Writer(stream);
    for (const T& element : elements)
        writer.Write(element);
}

/// What a stored vector begins with: how many elements follow, and the capacity to make for them.
struct DMeVectorHead
{
    uint32_t count = 0;
    /// 0 for no elements. The stored capacity is only a hint: it comes within the count and twice the count.
    size_t capacity = 0;
};

/// Reads the beginning of a stored vector of Ts; ReadVectorElements reads the rest.
template <class T>
DMeVectorHead ReadVectorHead(DMeStream& stream)
{
    const uint32_t count = ReadContainerHead(stream, DMeTypeCode::kVector, DMeElements<T>::kLeastStoredSize);
    if (count == 0)
        return {};
    return {.count = count, .capacity = std::clamp<size_t>(stream.Read<uint32_t>(), count, 2 * size_t{count})};
}

/// Reads the elements that the head has counted, into room for exactly that many. For none it reads nothing.
template <class T>
void ReadVectorElements(DMeStream& stream, std::span<T> elements)
{
    if (elements.empty())
        return;
    const auto reader = DMeElements<T>::Reader(stream);
    for (T& element : elements)
        reader.Read(element);
}

/// @}
