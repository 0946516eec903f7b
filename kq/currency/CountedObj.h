#pragma once

#include "platform/Export.h"

#include <cstdint>

/// The base of heap objects that `SmartPtr` handles share. The count is not atomic, and it belongs to the object, not
/// to its value: a copy starts at 0 and assignment leaves it alone.
class KQ_API CountedObj
{
public:
    CountedObj() = default;
    CountedObj(const CountedObj&) {}
    CountedObj& operator=(const CountedObj&) { return *this; }
    virtual ~CountedObj() = default;

    void AddRef() const { ++m_refCount; }

    /// Gives one count back, and deletes the object when it was the last.
    void Release() const;

    uint32_t RefCount() const { return m_refCount; }

private:
    mutable uint32_t m_refCount = 0;
};
