/*
 * Serves the blob's bytes through the stream interface, with one position shared by reading and
 * writing. Reads and writes start at that position and advance it. Each seek computes its goal in
 * TargetOf and differs from the others in what it does with a goal outside the data: clamp it,
 * ignore it or grow the blob. The position never passes the end of the bytes, because growing
 * comes before moving, and replacing the content goes through SetData, which rewinds.
 */
#include "kq/assets/KQxVeltrinBlobData.h"

#include "kq/assets/Base64Text.h"

#include <algorithm>
#include <limits>

size_t KQxVeltrinBlobData::Read(void* buffer, size_t count)
{
    if (!buffer || !HasMore())
        return 0;
    const ByteView rest = GetData().subspan(m_position);
    count = std::min(count, rest.size());
    std::copy_n(rest.begin(), count, static_cast<uint8_t*>(buffer));
    m_position += count;
    return count;
}

bool KQxVeltrinBlobData::ReadFirstBytes(void* buffer, size_t count) const
{
    if (!buffer || m_bytes.size() < count)
        return false;
    std::copy_n(m_bytes.begin(), count, static_cast<uint8_t*>(buffer));
    return true;
}

uint64_t KQxVeltrinBlobData::SeekClamping(int64_t offset, SeekOrigin origin)
{
    m_position = std::clamp<int64_t>(TargetOf(offset, origin), 0, std::ssize(m_bytes));
    return m_position;
}

uint64_t KQxVeltrinBlobData::SeekStrict(int64_t offset, SeekOrigin origin)
{
    // The end itself is a valid goal. Anything beyond it, or below zero, leaves the position where
    // it was.
    if (const int64_t target = TargetOf(offset, origin); target >= 0 && target <= std::ssize(m_bytes))
        m_position = target;
    return m_position;
}

bool KQxVeltrinBlobData::Reset()
{
    // Drops the bytes as well as rewinding.
    SetData({});
    return true;
}

size_t KQxVeltrinBlobData::Write(const void* buffer, size_t count)
{
    if (!buffer)
        return 0;
    // Must precede the copy, which needs the room. With 10 bytes and position 8, writing 5 grows
    // the blob to 13 and overwrites the last two old bytes.
    GrowTo(m_position + count);
    std::copy_n(static_cast<const uint8_t*>(buffer), count, m_bytes.data() + m_position);
    m_position += count;
    return count;
}

uint64_t KQxVeltrinBlobData::SeekGrowing(int64_t offset, SeekOrigin origin)
{
    const uint64_t target = std::max<int64_t>(TargetOf(offset, origin), 0);
    GrowTo(target);
    m_position = target;
    return m_position;
}

uint64_t KQxVeltrinBlobData::SeekGrowingStrict(int64_t offset, SeekOrigin origin)
{
    return TargetOf(offset, origin) >= 0 ? SeekGrowing(offset, origin) : m_position;
}

std::wstring KQxVeltrinBlobData::GetBase64(size_t lineLength) const
{
    return ToBase64(m_bytes, lineLength);
}

void KQxVeltrinBlobData::SetData(ByteView bytes)
{
    m_bytes.assign(bytes.begin(), bytes.end());
    m_position = 0;
}

void KQxVeltrinBlobData::SetDataFromBase64(std::wstring_view text)
{
    SetData(FromBase64(text));
}

int64_t KQxVeltrinBlobData::TargetOf(int64_t offset, SeekOrigin origin) const
{
    if (origin == SeekOrigin::kStart)
        return offset;
    const int64_t base = origin == SeekOrigin::kEnd ? std::ssize(m_bytes) : static_cast<int64_t>(m_position);
    // The base is never negative, so the sum can overflow only upwards. Capping the offset
    // prevents that: with base 10 and the largest int64_t as offset, the result is that largest
    // value.
    return base + std::min(offset, std::numeric_limits<int64_t>::max() - base);
}

void KQxVeltrinBlobData::GrowTo(uint64_t size)
{
    if (m_bytes.size() < size)
        m_bytes.resize(size);
}
