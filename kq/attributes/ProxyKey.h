#pragma once

#include "platform/Export.h"
#include "platform/util/Bytes.h"

#include <cstdint>

/// The bytes of a proxy's key. A key of a few bytes, as most are, lies in place; a longer one lies in the segment of
/// its holder, or on the heap for a holder in none. It keeps the capacity of a vector that had been given the same
/// bytes, since a document stores that capacity: it reads and writes as such a vector does, and grows and copies by the
/// same rule.
class KQ_API ProxyKey
{
public:
    using value_type = uint8_t;

    ProxyKey() = default;
    explicit ProxyKey(ByteView key);
    ProxyKey(const ProxyKey&) = delete;
    /// Keeps this key's capacity when it is large enough.
    ProxyKey& operator=(const ProxyKey& other);
    ~ProxyKey() { Release(); }

    ByteView View() const { return {data(), m_size}; }

    /// As a vector.
    /// @{
    const uint8_t* data() const { return IsInPlace() ? m_bytes.inPlace : m_bytes.elsewhere; }
    const uint8_t* begin() const { return data(); }
    const uint8_t* end() const { return data() + m_size; }
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    size_t capacity() const { return m_capacity; }
    void clear() { m_size = 0; }
    void reserve(size_t capacity);
    uint8_t& emplace_back()
    {
        if (m_size == m_capacity)
            Grow();
        uint8_t& byte = Data()[m_size++];
        byte = 0;
        return byte;
    }
    /// @}

private:
    static constexpr uint32_t kInPlaceSize = sizeof(uint8_t*);

    bool IsInPlace() const { return m_capacity <= kInPlaceSize; }
    uint8_t* Data() { return const_cast<uint8_t*>(data()); }
    /// As a vector grows when it is full.
    void Grow();
    void Reallocate(size_t capacity);
    void Release();

    union
    {
        uint8_t* elsewhere;
        uint8_t inPlace[kInPlaceSize];
    } m_bytes{};
    uint32_t m_size = 0;
    uint32_t m_capacity = 0;
};
