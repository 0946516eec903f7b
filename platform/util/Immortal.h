#pragma once

#include <new>
#include <utility>

/// A function-local static that is never destroyed, so other statics may still use it while the process ends.
/// What it owns stays reachable for the leak checker.
template <class T>
class Immortal
{
public:
    template <class... Arguments>
    explicit Immortal(Arguments&&... arguments) : m_object(::new (m_storage) T(std::forward<Arguments>(arguments)...))
    {}
    Immortal(const Immortal&) = delete;
    Immortal& operator=(const Immortal&) = delete;

    T& operator*() const { return *m_object; }
    T* operator->() const { return m_object; }

private:
    alignas(T) unsigned char m_storage[sizeof(T)];
    T* m_object;
};
