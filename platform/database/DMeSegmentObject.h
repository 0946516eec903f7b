#pragma once

#include "platform/database/DMe.h"

#include <cstdint>
#include <deque>
#include <memory>

class DMeVMeta;

/// The base of everything that can be placed in a segment: `new (segment) T(...)`. A null segment, like a plain `new`,
/// means the heap, and `delete` serves both. A closing segment deletes the objects that are left in it.
class KQ_API DMeSegmentObject
{
public:
    virtual ~DMeSegmentObject();

    /// Null for an object on the stack or the heap.
    DMeSegment* GetSegment() const { return DMe::SegmentOf(this); }

    /// Whether a save leaves the object out.
    virtual bool IsTransient() const { return true; }

    static void* operator new(size_t size, DMeSegment* segment);
    static void* operator new(size_t size);
    static void operator delete(void* storage, DMeSegment* segment);
    static void operator delete(void* storage);

protected:
    DMeSegmentObject();
    DMeSegmentObject(const DMeSegmentObject&) : DMeSegmentObject() {}
    DMeSegmentObject& operator=(const DMeSegmentObject&) { return *this; }

private:
    friend class DMeSegment;
    friend class DMeVMeta;
    friend struct DMeDeleter;

    /// Null unless the object is a database object: what a dynamic_cast finds, without its search.
    virtual DMeVMeta* AsDatabaseObject() { return nullptr; }

    DMeSegmentObject* m_previous = nullptr;
    DMeSegmentObject* m_next = nullptr;
    uint32_t m_storedId = 0;
    bool m_isBeingDeleted = false;
    /// DMeVMeta's, kept here where they take no room of their own.
    /// @{
    bool m_isMarkedTransient = false;
    bool m_hasAuxData = false;
    /// @}
};

/// Deletes an owned object unless it is gone already.
///
/// A closing database deletes its objects oldest first, whoever owns them, and a failed load leaves stored pointers
/// unresolved. So a destructor never follows a plain pointer to another object of the database without asking
/// DMe::IsAlive, and deletes what it owns with DMe::Delete.
struct KQ_API DMeDeleter
{
    template <class T>
    void operator()(const T* object) const
    {
        if (IsAlive(object))
            Delete(*object);
    }

    static bool IsAlive(const void* object);
    static void Delete(const DMeSegmentObject& object);

    /// Held while a segment deletes all its objects. At the deepest nesting of deletions, where a deletion would wait
    /// its turn, these cannot wait, since the segment is going: their deletions nest afresh, and those of them that
    /// were waiting already go with the others.
    class [[nodiscard]] SegmentClosing
    {
    public:
        explicit SegmentClosing(const DMeSegment& segment);
        SegmentClosing(const SegmentClosing&) = delete;
        SegmentClosing& operator=(const SegmentClosing&) = delete;
        ~SegmentClosing();

    private:
        int m_nesting;
        std::deque<const DMeSegmentObject*> m_waiting;
    };

    /// Changes whenever an object of a segment is deleted or destroyed: while it stays, every object that was alive
    /// still is.
    static uint64_t Deaths() { return s_deaths; }

private:
    friend class DMeSegmentObject;

    static inline uint64_t s_deaths = 0;
};

template <class T>
using DMeOwned = std::unique_ptr<T, DMeDeleter>;

namespace DMe
{

/// False for null, for an unresolved stored pointer, and for an object that its closing database has deleted.
inline bool IsAlive(const void* object)
{
    return DMeDeleter::IsAlive(object);
}

template <class T>
void Delete(const T* object)
{
    DMeDeleter{}(object);
}

} // namespace DMe
