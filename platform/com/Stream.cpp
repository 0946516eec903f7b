/*
 * Reads and writes bytes in memory at one shared position, so a read after a write continues
 * behind the written bytes.
 */
#include "platform/com/Stream.h"

#include <algorithm>

HRESULT MemoryStream::Read(void* buffer, uint32_t size, uint32_t* read)
{
    if (!buffer && size > 0)
        return E_POINTER;
    // The position never passes the end, so the subtraction cannot wrap.
    const size_t count = std::min<size_t>(size, m_contents.size() - m_position);
    std::copy_n(m_contents.data() + m_position, count, static_cast<uint8_t*>(buffer));
    m_position += count;
    if (read)
        *read = static_cast<uint32_t>(count);
    return S_OK;
}

HRESULT MemoryStream::Write(const void* data, uint32_t size, uint32_t* written)
{
    if (!data && size > 0)
        return E_POINTER;
    // Grows only past the end: 10 bytes, position 8 and size 5 give 13.
    m_contents.resize(std::max(m_contents.size(), m_position + size));
    std::copy_n(static_cast<const uint8_t*>(data), size, m_contents.data() + m_position);
    m_position += size;
    if (written)
        *written = size;
    return S_OK;
}
