#pragma once

#include "platform/Export.h"
#include "platform/util/Bytes.h"

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

struct HNxGUID;

/// A number or enumeration that is stored as its own bytes. Nothing as wide as size_t qualifies by accident.
template <class T>
concept DMeScalar = std::same_as<T, double> ||((std::is_arithmetic_v<T> || std::is_enum_v<T>)&&sizeof(T) <= 4);

/// Typed values as little-endian bytes. A stream either collects bytes or reads those that it was given; reading past
/// their end raises the stream error.
class KQ_API DMeBaseStream
{
public:
    /// The code of the HNxException that stands for damaged or unsupported stored data.
    static constexpr uint32_t kErrorCode = 0xE0020001;

    DMeBaseStream() = default;

    /// The bytes must outlive the stream.
    explicit DMeBaseStream(ByteView input) : m_input(input) {}

    [[noreturn]] static void ThrowError();

    template <DMeScalar T>
    void Write(T value)
    {
        WriteBytes(&value, sizeof value);
    }
    void Write(const HNxGUID& value);
    void Write(std::string_view text);
    void Write(std::wstring_view text);

    template <DMeScalar T>
    void Read(T& value)
    {
        ReadBytes(&value, sizeof value);
    }
    void Read(bool& value);
    void Read(HNxGUID& value);
    void Read(std::string& text);
    void Read(std::wstring& text);

    template <class T>
    T Read()
    {
        T value{};
        Read(value);
        return value;
    }

    /// Writes the 32-bit number of items that follow.
    void WriteCount(size_t count);

    /// Reads such a number, and refuses one that the rest of the stream could not hold.
    uint32_t ReadCount(size_t leastItemSize = 1);

    size_t Remaining() const { return m_input.size(); }

    /// Hands over what was written.
    Bytes TakeBytes() { return std::move(m_output); }

private:
    void WriteBytes(const void* data, size_t size);
    void ReadBytes(void* data, size_t size);

    Bytes m_output;
    ByteView m_input;
};
