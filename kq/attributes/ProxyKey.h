#pragma once

#include "platform/Export.h"
#include "platform/util/Bytes.h"

#include <cstdint>

class DMeStream;

/// The bytes of a proxy's key. A key of a few bytes, as most are, lies in place; a longer one lies in the segment of
/// its holder, or on the heap for a holder in none. A document stores the key as a vector of its bytes, capacity and
/// all, so the key keeps the capacity that such a vector would have: as it was loaded, or else the size that it was
/// made or assigned with, unless it had room already.
class KQ_API ProxyKey
{
public:
    ProxyKey() = default;
    explicit ProxyKey(ByteView key);
    ProxyKey(const ProxyKey&) = delete;
    /// Keeps this key's capacity when it is large enough.
    ProxyKey& operator=(const ProxyKey& other);
    ~ProxyKey() { Release(); }

    ByteView View() const { return {Data(), m_size}; }
    size_t Size() const { return m_size; }
    /// What a document stores with the bytes: `WriteVectorOf(stream, key.View(), key.Capacity())`.
    size_t Capacity() const { return m_capacity; }

    /// Replaces the key with one that a document stored. A damaged stream throws its error and leaves the key empty.
    void Read(DMeStream& stream);

private:
    static constexpr uint32_t kInPlaceSize = sizeof(uint8_t*);

    bool IsInPlace() const { return m_capacity <= kInPlaceSize; }
    const uint8_t* Data() const { return IsInPlace() ? m_bytes.inPlace : m_bytes.elsewhere; }
    uint8_t* Data() { return IsInPlace() ? m_bytes.inPlace : m_bytes.elsewhere; }
    /// Grows the capacity to at least this, as a vector's reserve does.
    void Reserve(size_t capacity);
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
