#pragma once

#include <concepts>
#include <cstddef>
#include <utility>

/// Holds one reference to an object that counts them itself, through `AddRef` and `Release`. May be null.
template <class T>
class CountedPtr
{
public:
    CountedPtr() = default;
    CountedPtr(std::nullptr_t) {}

    /// Adds a reference of its own.
    CountedPtr(T* object) : m_object(object)
    {
        if (m_object)
            m_object->AddRef();
    }

    CountedPtr(const CountedPtr& other) : CountedPtr(other.m_object) {}
    CountedPtr(CountedPtr&& other) noexcept : m_object(other.Detach()) {}
    template <class Derived>
    requires std::convertible_to<Derived*, T*> CountedPtr(const CountedPtr<Derived>& other) : CountedPtr(other.Get()) {}

    ~CountedPtr()
    {
        if (m_object)
            m_object->Release();
    }

    CountedPtr& operator=(CountedPtr other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }

    T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    bool operator==(const CountedPtr&) const = default;
    bool operator==(const T* object) const { return m_object == object; }

    /// Hands the reference to the caller.
    T* Detach() { return std::exchange(m_object, nullptr); }

    /// Another interface of the same object; null when it does not have it.
    template <class Other>
    CountedPtr<Other> As() const
    {
        return dynamic_cast<Other*>(m_object);
    }

private:
    T* m_object = nullptr;
};
