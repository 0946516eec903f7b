#pragma once

#include "platform/Export.h"

#include <cstddef>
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

/// Holds one reference to a counted object.
template <typename T>
class ComPtr
{
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}

    /// Adds a reference of its own.
    ComPtr(T* object) : m_object(object)
    {
        if (m_object)
            m_object->AddRef();
    }

    ComPtr(const ComPtr& other) : ComPtr(other.m_object) {}
    ComPtr(ComPtr&& other) noexcept : m_object(other.Detach()) {}
    template <typename Derived>
    ComPtr(const ComPtr<Derived>& other) : ComPtr(other.Get())
    {}

    ~ComPtr()
    {
        if (m_object)
            m_object->Release();
    }

    ComPtr& operator=(ComPtr other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }

    T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    bool operator==(const ComPtr&) const = default;

    /// Hands the reference to the caller.
    T* Detach() { return std::exchange(m_object, nullptr); }

    /// Another interface of the same object; null when it does not have it.
    template <typename Other>
    ComPtr<Other> As() const
    {
        return dynamic_cast<Other*>(m_object);
    }

private:
    T* m_object = nullptr;
};

/// Implements the counting for the given interfaces. Such objects are made with `MakeCom`.
template <typename... Interfaces>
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

template <typename T, typename... Arguments>
ComPtr<T> MakeCom(Arguments&&... arguments)
{
    return new T(std::forward<Arguments>(arguments)...);
}
