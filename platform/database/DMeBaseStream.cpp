#include "platform/database/DMeBaseStream.h"

#include "platform/util/HNxException.h"
#include "platform/util/HNxGUID.h"
#include "platform/util/HNxString.h"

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
    const std::u16string units = HNx::ToUtf16(text);
    WriteCount(units.size());
    WriteBytes(units.data(), units.size() * sizeof(char16_t));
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
    std::u16string units(ReadCount(sizeof(char16_t)), u'\0');
    ReadBytes(units.data(), units.size() * sizeof(char16_t));
    text = HNx::FromUtf16(units);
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

void DMeBaseStream::WriteBytes(const void* data, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    m_output.insert(m_output.end(), bytes, bytes + size);
}

void DMeBaseStream::ReadBytes(void* data, size_t size)
{
    if (size > Remaining())
        ThrowError();
    if (size != 0)
        std::memcpy(data, m_input.data(), size);
    m_input = m_input.subspan(size);
}
