#include "platform/util/HNxGUID.h"

#include "platform/os/Process.h"
#include "platform/util/Format.h"
#include "platform/util/HNxString.h"

#include <bit>

static_assert(sizeof(HNxGUID) == 16 && std::endian::native == std::endian::little,
              "the stored form of a GUID is its form in memory");

namespace
{

using Number = __uint128_t;

Number ToNumber(const HNxGUID& guid)
{
    Number number = uint64_t{guid.Data1} << 32 | uint64_t{guid.Data2} << 16 | guid.Data3;
    for (const uint8_t byte : guid.Data4)
        number = number << 8 | byte;
    return number;
}

/// 128-bit FNV-1a.
constexpr Number kHashBasis = Number{0x6C62272E07BB0142} << 64 | 0x62B821756295C58D;

Number HashBytes(Number hash, ByteView bytes)
{
    constexpr Number kPrime = Number{1} << 88 | 0x13B;
    for (const uint8_t byte : bytes)
        hash = (hash ^ byte) * kPrime;
    return hash;
}

} // namespace

std::optional<HNxGUID> HNxGUID::Parse(std::wstring_view text)
{
    return Parse(HNx::MakeNarrowString(text));
}

HNxGUID HNxGUID::Random()
{
    StoredBytes bytes;
    HNx::FillRandom(bytes);
    // The version and variant bits of a random UUID, which also keep it from being all zero.
    HNxGUID guid = FromBytes(bytes);
    guid.Data3 = (guid.Data3 & 0x0FFF) | 0x4000;
    guid.Data4[0] = (guid.Data4[0] & 0x3F) | 0x80;
    return guid;
}

HNxGUID HNxGUID::FromBytes(const StoredBytes& bytes)
{
    return std::bit_cast<HNxGUID>(bytes);
}

HNxGUID::StoredBytes HNxGUID::ToBytes() const
{
    return std::bit_cast<StoredBytes>(*this);
}

std::wstring HNxGUID::ToString() const
{
    const auto low = static_cast<uint64_t>(ToNumber(*this));
    return HNx::FormatString16(L"{:08X}-{:04X}-{:04X}-{:04X}-{:012X}", Data1, Data2, Data3, low >> 48, low << 16 >> 16);
}

std::wstring HNxGUID::ToBracedString() const
{
    return L'{' + ToString() + L'}';
}

std::wstring HNxGUID::GetName() const
{
    constexpr std::wstring_view kDigits = L"ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
    constexpr int kBitsPerDigit = 5;
    constexpr int kFirstShift = 8 * sizeof(Number) / kBitsPerDigit * kBitsPerDigit;
    const Number number = ToNumber(*this);
    std::wstring name;
    for (int shift = kFirstShift; shift >= 0; shift -= kBitsPerDigit)
        name += kDigits[static_cast<size_t>(number >> shift) % kDigits.size()];
    return name;
}

HNxGUID HNxGUID::Add(const HNxGUID& other) const
{
    const Number sum = ToNumber(*this) + ToNumber(other);
    return FromHalves(static_cast<uint64_t>(sum >> 64), static_cast<uint64_t>(sum));
}

HNxGUID HNxGUID::HashWith(std::wstring_view text) const
{
    const Number hash = HashBytes(HashBytes(kHashBasis, ToBytes()), HNx::ToUtf16Bytes(text));
    return FromHalves(static_cast<uint64_t>(hash >> 64), static_cast<uint64_t>(hash));
}

size_t HNxGUID::Hash() const
{
    return HNx::HashOf(ToBytes());
}
