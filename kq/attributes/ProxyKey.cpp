#include "kq/attributes/ProxyKey.h"

#include "platform/database/DMe.h"
#include "platform/database/DMePersistence.h"

#include <algorithm>
#include <cstring>
#include <limits>

ProxyKey::ProxyKey(ByteView key)
{
    Reserve(key.size());
    std::ranges::copy(key, Data());
    m_size = static_cast<uint32_t>(key.size());
}

ProxyKey& ProxyKey::operator=(const ProxyKey& other)
{
    if (this == &other)
        return *this;
    if (m_capacity < other.m_size)
    {
        // A vector gives up its storage before it takes storage of exactly the size.
        Release();
        m_capacity = 0;
        m_size = 0;
        Reserve(other.m_size);
    }
    std::ranges::copy(other.View(), Data());
    m_size = other.m_size;
    return *this;
}

void ProxyKey::Read(DMeStream& stream)
{
    m_size = 0;
    const DMeVectorHead head = ReadVectorHead<uint8_t>(stream);
    Reserve(head.capacity);
    ReadVectorElements(stream, std::span(Data(), head.count));
    m_size = head.count;
}

void ProxyKey::Reserve(size_t capacity)
{
    // A stored count is 32 bits wide, and so never more than the limit; only a capacity that a load guesses may be.
    capacity = std::min<size_t>(capacity, std::numeric_limits<uint32_t>::max());
    if (capacity > m_capacity)
        Reallocate(capacity);
}

void ProxyKey::Reallocate(size_t capacity)
{
    const auto newCapacity = static_cast<uint32_t>(capacity);
    if (newCapacity <= kInPlaceSize)
    {
        m_capacity = newCapacity;
        return;
    }
    uint8_t* storage = DMe::MakeArray<uint8_t>(DMe::SegmentAt(reinterpret_cast<uintptr_t>(this)), capacity);
    std::memcpy(storage, Data(), m_size);
    Release();
    m_bytes.elsewhere = storage;
    m_capacity = newCapacity;
}

void ProxyKey::Release()
{
    if (!IsInPlace())
        DMe::Destroy(m_bytes.elsewhere);
}
