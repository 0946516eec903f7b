#pragma once

#include "platform/Export.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

class DMeDatabase;
class DMeSegment;

/// The object database's answers to "where does this live?". Each takes any address inside an object or its
/// containers, also while the object is being built or destroyed. The database belongs to one thread at a time.
namespace DMe
{

enum class ETransacted
{
    kNotTransacted = 0,
    kTransacted = 1
};

/// Null for an address on the stack or the heap.
KQ_API DMeSegment* SegmentOf(const void* address);

/// SegmentOf for memory that is not initialised yet: given a pointer, the compiler warns that it might be read.
KQ_API DMeSegment* SegmentAt(uintptr_t address);

/// The database's primary segment.
KQ_API DMeSegment* SegmentOf(const DMeDatabase* database);

/// Null outside a document's segments.
KQ_API DMeDatabase* DatabaseOf(const void* address);

/// The start of the object, or of the container storage, around the address; null outside every segment.
KQ_API void* GetBaseAddrOf(const void* address);

/// Whether the object around the address is never stored: by its segment, by its class or by its own mark.
/// The storage of a container does not know its owner, so there the segment alone decides.
KQ_API bool IsTransient(const void* address);

/// One of the two segments that belong to no document and last as long as the process.
KQ_API DMeSegment* TransientSegment(ETransacted transacted = ETransacted::kNotTransacted);

/// A further transient segment that records transactions. It lasts as long as the process.
KQ_API DMeSegment* CreateTransactingTransientSegment();

/// Where a host keeps prototypes: not transient, yet part of no document.
KQ_API DMeSegment* TemplateSegment();

/// Raw storage in the segment, or on the heap for a null segment.
KQ_API void* Allocate(size_t size, DMeSegment* segment);

/// Frees what Allocate gave, wherever that was.
KQ_API void Free(void* storage) noexcept;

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
