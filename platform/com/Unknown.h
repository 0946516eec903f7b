#pragma once

#include "platform/Export.h"
#include "platform/util/CountedPtr.h"

#include <cstdint>
#include <utility>

/// The root of the counted interfaces. An object is asked for another of its interfaces with `ComPtr::As`.
class KQ_API IUnknown
{
public:
    /// Both answer the new count. The object destroys itself when its last reference is released.
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;

protected:
    virtual ~IUnknown() = default;
};

template <class T>
using ComPtr = CountedPtr<T>;

/// Implements the counting for the given interfaces. Such objects are made with `MakeCom`.
template <class... Interfaces>
class ComObject : public Interfaces...
{
public:
    ComObject() = default;
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    uint32_t AddRef() override { return ++m_references; }

    uint32_t Release() override
    {
        const uint32_t left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

private:
    uint32_t m_references = 0;
};

template <class T, class... Arguments>
ComPtr<T> MakeCom(Arguments&&... arguments)
{
    return new T(std::forward<Arguments>(arguments)...);
}
