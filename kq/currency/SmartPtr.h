#pragma once

#include <concepts>
#include <utility>

/// Holds one count of a `CountedObj`, or of anything else with `AddRef` and `Release`. May be null.
template <typename T>
class SmartPtr
{
public:
    SmartPtr() = default;

    /// Implicit: the count lives in the object, so any number of handles may be made from one pointer.
    SmartPtr(T* object) : m_object(object)
    {
        if (m_object)
            m_object->AddRef();
    }

    SmartPtr(const SmartPtr& other) : SmartPtr(other.m_object) {}
    SmartPtr(SmartPtr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}

    template <typename U>
    requires std::convertible_to<U*, T*> SmartPtr(const SmartPtr<U>& other) : SmartPtr(other.Get()) {}

    ~SmartPtr()
    {
        if (m_object)
            m_object->Release();
    }

    SmartPtr& operator=(SmartPtr other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }

    T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }

    /// Handles are equal when they hold the same object.
    bool operator==(const SmartPtr& other) const = default;
    bool operator==(const T* object) const { return m_object == object; }

private:
    T* m_object = nullptr;
};

/// Makes a counted object on the heap and returns its first handle.
template <typename T, typename... Args>
SmartPtr<T> MakeSmartPtr(Args&&... args)
{
    return SmartPtr<T>(new T(std::forward<Args>(args)...));
}
