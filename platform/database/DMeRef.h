#pragma once

#include "platform/Export.h"

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>

class DMeIDed;

/// Between the load and the fix-up, a reference or pointer holds an index into the address vector. It is kept as an odd
/// number, which no identity and no object address is.
namespace DMeStoredIndex
{

constexpr uint64_t Encode(uint32_t index)
{
    return index == 0 ? 0 : uint64_t{index} * 2 + 1;
}

constexpr bool IsIndex(uint64_t value)
{
    return value % 2 == 1;
}

constexpr size_t Decode(uint64_t value)
{
    return value / 2;
}

} // namespace DMeStoredIndex

/// Names an object by its identity. It never dangles: once the object is destroyed the reference is still set, but has
/// no target. References order by the age of their objects, null first.
class KQ_API DMeRefBase
{
public:
    bool IsNull() const { return m_value == 0; }
    bool IsSet() const { return m_value != 0; }
    bool HasTarget() const { return GetTarget() != nullptr; }
    DMeIDed* GetTarget() const;

    /// False while the reference waits for the fix-up that follows its load.
    bool IsLoaded() const { return !DMeStoredIndex::IsIndex(m_value); }

    /// Whether the reference is set although it names no object.
    bool IsTargetBogus() const { return IsSet() && !HasTarget(); }

    uint64_t Value() const { return m_value; }

    friend bool operator==(const DMeRefBase&, const DMeRefBase&) = default;
    friend auto operator<=>(const DMeRefBase&, const DMeRefBase&) = default;

protected:
    constexpr DMeRefBase() = default;
    explicit DMeRefBase(const DMeIDed* target);

private:
    friend class DMeStream;

    uint64_t m_value = 0;
};

/// A reference to a T. T may be incomplete wherever the reference is only held, copied or compared.
template <class T>
class DMeRef : public DMeRefBase
{
public:
    using Target = T;

    constexpr DMeRef() = default;
    constexpr DMeRef(std::nullptr_t) {}
    DMeRef(const T* target) : DMeRefBase(target) {}
    template <std::derived_from<T> Derived>
    DMeRef(const DMeRef<Derived>& other) : DMeRefBase(other)
    {}

    T* GetTarget() const { return static_cast<T*>(DMeRefBase::GetTarget()); }
    T* operator->() const { return GetTarget(); }
    T& operator*() const { return *GetTarget(); }

    /// The same object as a U; null when there is no target or it is no U.
    template <class U>
    DMeRef<U> As() const
    {
        return dynamic_cast<const U*>(GetTarget());
    }
};
