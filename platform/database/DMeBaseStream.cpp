#include "platform/database/DMeBaseStream.h"

#include "platform/util/HNxException.h"
#include "platform/util/HNxGUID.h"
#include "platform/util/HNxString.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

static_assert(std::endian::native == std::endian::little, "Scalars are stored as they lie in memory.");
static_assert(sizeof(HNxGUID) == 16 && std::is_trivially_copyable_v<HNxGUID>);

void DMeBaseStream::ThrowError()
{
    HNxException::Throw(HNxError{"database\\DMeBaseStream", kErrorCode, __LINE__});
}

void DMeBaseStream::Write(const HNxGUID& value)
{
    WriteBytes(&value, sizeof value);
}

void DMeBaseStream::Write(std::string_view text)
{
    WriteCount(text.size());
    WriteBytes(text.data(), text.size());
}

void DMeBaseStream::Write(std::wstring_view text)
{
    const size_t units = HNx::Utf16Size(text);
    WriteCount(units);
    HNx::WriteUtf16Bytes(text, Extend(units * sizeof(char16_t)));
}

void DMeBaseStream::Read(bool& value)
{
    value = Read<uint8_t>() != 0;
}

void DMeBaseStream::Read(HNxGUID& value)
{
    ReadBytes(&value, sizeof value);
}

void DMeBaseStream::Read(std::string& text)
{
    text.resize(ReadCount());
    ReadBytes(text.data(), text.size());
}

void DMeBaseStream::Read(std::wstring& text)
{
    text = HNx::FromUtf16Bytes(Consume(ReadCount(sizeof(char16_t)) * sizeof(char16_t)));
}

void DMeBaseStream::WriteCount(size_t count)
{
    if (count > std::numeric_limits<uint32_t>::max())
        ThrowError();
    Write(static_cast<uint32_t>(count));
}

uint32_t DMeBaseStream::ReadCount(size_t leastItemSize)
{
    const auto count = Read<uint32_t>();
    if (count > Remaining() / leastItemSize)
        ThrowError();
    return count;
}

// The room is taken a step at a time from the vector's capacity, which grows as it would by insertion, so that a large
// stream never fills more memory than it writes.
void DMeBaseStream::Reserve(size_t size)
{
    constexpr size_t kLeastRoom = 256;
    constexpr size_t kStep = 64 << 10;
    if (m_output.capacity() - m_written < size)
        m_output.reserve(std::max({m_written + size, 2 * m_output.capacity(), kLeastRoom}));
    m_output.resize(std::min(m_output.capacity(), m_written + size + kStep));
}
