#pragma once

#include "platform/Export.h"

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

/// A 16-byte identity, all zero by default. GUIDs are ordered as their texts are.
struct KQ_API HNxGUID
{
    using StoredBytes = std::array<uint8_t, 16>;

    uint32_t Data1 = 0;
    uint16_t Data2 = 0;
    uint16_t Data3 = 0;
    std::array<uint8_t, 8> Data4{};

    constexpr HNxGUID() = default;
    constexpr HNxGUID(uint32_t data1, uint16_t data2, uint16_t data3, const std::array<uint8_t, 8>& data4)
        : Data1(data1), Data2(data2), Data3(data3), Data4(data4)
    {}

    /// A text that Parse refuses gives the all-zero GUID, and does not compile as a constexpr constant.
    explicit constexpr HNxGUID(std::string_view text)
    {
        if (const std::optional<HNxGUID> parsed = Parse(text))
            *this = *parsed;
        else if (std::is_constant_evaluated())
            NotAGuid();
    }

    /// Reads "A9F13F06-4B64-EA0B-1516-6E9093E4AEBB", in either case, with or without braces.
    static constexpr std::optional<HNxGUID> Parse(std::string_view text);
    static std::optional<HNxGUID> Parse(std::wstring_view text);
    static HNxGUID Random();
    /// The stored form has the first three fields little-endian.
    static HNxGUID FromBytes(const StoredBytes& bytes);

    StoredBytes ToBytes() const;
    /// 36 characters, in upper case.
    std::wstring ToString() const;
    /// 38 characters: the registry form.
    std::wstring ToBracedString() const;
    /// 26 capitals and digits, different for every GUID: short enough to name a stream of a compound file.
    std::wstring GetName() const;

    constexpr bool IsNull() const { return *this == HNxGUID(); }
    /// The sum of the two as 128-bit numbers, which changes when either does.
    [[nodiscard]] HNxGUID Add(const HNxGUID& other) const;
    /// A GUID derived from this one and the text, the same in every process. Not proof against forgery.
    [[nodiscard]] HNxGUID HashWith(std::wstring_view text) const;
    size_t Hash() const;

    constexpr auto operator<=>(const HNxGUID&) const = default;

private:
    static void NotAGuid() {}
    static constexpr HNxGUID FromHalves(uint64_t high, uint64_t low);
};

using GUID = HNxGUID;

constexpr HNxGUID HNxGUID::FromHalves(uint64_t high, uint64_t low)
{
    HNxGUID guid(static_cast<uint32_t>(high >> 32), static_cast<uint16_t>(high >> 16), static_cast<uint16_t>(high), {});
    for (size_t i = 0; i < guid.Data4.size(); ++i)
        guid.Data4[i] = static_cast<uint8_t>(low >> (56 - 8 * i));
    return guid;
}

constexpr std::optional<HNxGUID> HNxGUID::Parse(std::string_view text)
{
    constexpr std::string_view kShape = "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx";
    constexpr std::string_view kDigits = "0123456789ABCDEFabcdef";
    if (text.starts_with('{') && text.ends_with('}'))
        text = text.substr(1, text.size() - 2);
    if (text.size() != kShape.size())
        return std::nullopt;

    uint64_t high = 0;
    uint64_t low = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (kShape[i] == '-' && text[i] == '-')
            continue;
        size_t digit = 0;
        while (digit < kDigits.size() && kDigits[digit] != text[i])
            ++digit;
        if (kShape[i] == '-' || digit == kDigits.size())
            return std::nullopt;
        high = high << 4 | low >> 60;
        low = low << 4 | (digit < 16 ? digit : digit - 6);
    }
    return FromHalves(high, low);
}

template <>
struct std::hash<HNxGUID>
{
    size_t operator()(const HNxGUID& guid) const { return guid.Hash(); }
};
