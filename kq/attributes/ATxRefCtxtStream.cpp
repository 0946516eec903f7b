#include "kq/attributes/ATxRefCtxtStream.h"

#include <algorithm>

namespace
{

/// The zeros that a growing blob gains beyond what it needs. They are stored with it.
constexpr size_t kGrowthMargin = 2828;

} // namespace

uint32_t ATxRefCtxtStream::Write(const void* data, uint32_t size)
{
    if (m_position + size > m_blob.size())
        m_blob.resize(m_position + size + kGrowthMargin);
    std::copy_n(static_cast<const uint8_t*>(data), size, m_blob.data() + m_position);
    m_position += size;
    return size;
}

uint32_t ATxRefCtxtStream::Read(void* buffer, uint32_t size)
{
    const size_t count = std::min<size_t>(size, m_blob.size() - m_position);
    std::copy_n(m_blob.data() + m_position, count, static_cast<uint8_t*>(buffer));
    m_position += count;
    return static_cast<uint32_t>(count);
}
