#pragma once

// The stored form of the values in a property set. Private to this folder.

#include "platform/com/Variant.h"
#include "platform/util/Bytes.h"
#include "platform/util/HNxGUID.h"

#include <string>

/// Thrown by the reader at a length, count or kind that cannot be right.
struct DamagedPropertySet
{};

class PropertyValueReader
{
public:
    PropertyValueReader(ByteView input, uint16_t codePage) : m_input(input), m_codePage(codePage) {}

    uint16_t UInt16() { return static_cast<uint16_t>(Number(2)); }
    uint32_t UInt32() { return static_cast<uint32_t>(Number(4)); }
    HNxGUID Guid();
    ByteView Take(uint64_t size);

    /// A count of items that take at least so many bytes each.
    uint32_t Count(size_t leastItemSize);

    /// The name in an entry of the dictionary.
    std::wstring Name();

    /// A kind followed by a value of that kind.
    ScopedVariant TypedValue(int depth = 0);

private:
    uint64_t Number(size_t size);
    void SkipPadding();
    ScopedVariant Value(VARTYPE kind, int depth);
    ScopedVariant Text(VARTYPE kind);
    ScopedVariant Clip();
    ScopedVariant Indirect(VARTYPE kind);
    ScopedVariant Sequence(VARTYPE kind, int depth);

    ByteView m_input;
    uint16_t m_codePage;
    size_t m_position = 0;
};

/// Writes in code page 1200.
class PropertyValueWriter
{
public:
    void UInt16(uint16_t value) { Number(value, 2); }
    void UInt32(size_t value) { Number(value, 4); }
    void Guid(const HNxGUID& value) { Append(value.ToBytes()); }
    void Append(ByteView bytes) { m_output.insert(m_output.end(), bytes.begin(), bytes.end()); }
    void Name(std::wstring_view name) { Text(name, sizeof(char16_t)); }
    void TypedValue(const PROPVARIANT& value);

    const Bytes& Output() const { return m_output; }

private:
    void Number(uint64_t value, size_t size);
    void Pad();
    void Value(const PROPVARIANT& value);
    void Text(std::wstring_view text, size_t lengthUnit);
    void Clip(const CLIPDATA* clip);
    void Indirect(const PROPVARIANT& value);
    void Sequence(const PROPVARIANT& value);

    Bytes m_output;
};

/// Whether the format has a form for the value, which would read back as it was written.
bool IsStorable(const PROPVARIANT& value, int depth = 0);
