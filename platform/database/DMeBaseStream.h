#pragma once

#include "platform/Export.h"
#include "platform/util/Bytes.h"

#include <concepts>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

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
    Bytes TakeBytes()
    {
        m_output.resize(std::exchange(m_written, 0));
        return std::move(m_output);
    }

private:
    void WriteBytes(const void* data, size_t size)
    {
        if (size != 0)
            std::memcpy(Extend(size), data, size);
    }

    /// Where the next size bytes are to be written, which are then counted as written.
    uint8_t* Extend(size_t size)
    {
        if (m_output.size() - m_written < size)
            Reserve(size);
        return m_output.data() + std::exchange(m_written, m_written + size);
    }
    void Reserve(size_t size);

    void ReadBytes(void* data, size_t size)
    {
        if (size != 0)
            std::memcpy(data, Consume(size).data(), size);
    }

    /// The next size bytes of the input, which are then counted as read.
    ByteView Consume(size_t size)
    {
        if (size > Remaining())
            ThrowError();
        const ByteView bytes = m_input.first(size);
        m_input = m_input.subspan(size);
        return bytes;
    }

    Bytes m_output; ///< Its first m_written bytes have been written, and the rest is room for more.
    size_t m_written = 0;
    ByteView m_input;
};
