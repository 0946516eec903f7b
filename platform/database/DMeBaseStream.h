#pragma once

#include "platform/Export.h"
#include "platform/util/Bytes.h"

#include <concepts>
#include <cstring>
#include <memory>
#include <span>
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

    DMeBaseStream();

    /// The bytes must outlive the stream.
    explicit DMeBaseStream(ByteView input);

    /// Reads the source's bytes through a window of bounded size, which is refilled as it is used up. The source must
    /// outlive the stream; when it cannot be read, reading raises the stream error.
    explicit DMeBaseStream(const ByteSource& input);

    /// The other stream is left empty, as a new one.
    DMeBaseStream(DMeBaseStream&& other) noexcept;
    DMeBaseStream& operator=(DMeBaseStream&& other) noexcept;
    ~DMeBaseStream();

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
    void Read(bool& value) { value = Read<uint8_t>() != 0; }
    void Read(HNxGUID& value);
    void Read(std::string& text);
    void Read(std::wstring& text);

    /// Reads a text as Read does, into the stream's own buffer, which spares the caller a string of its own.
    /// @return the text, valid until the next ReadText.
    std::wstring_view ReadText();

    /// Reads as many values as the span holds, as Read would one by one.
    template <DMeScalar T>
    requires(!std::same_as<T, bool>) void ReadArray(std::span<T> values)
    {
        ReadArrayBytes(values.data(), values.size_bytes());
    }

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
    uint32_t ReadCount(size_t leastItemSize = 1)
    {
        const auto count = Read<uint32_t>();
        if (count > Remaining() / leastItemSize)
            ThrowError();
        return count;
    }

    size_t Remaining() const { return m_input.size() + m_unread; }

    /// Lets a large stream keep what it has written in an unlinked file in the folder rather than in memory, until it
    /// is handed over. Where no such file can be made or written, the bytes stay in memory.
    void SpillInto(std::wstring folder);

    /// Hands over what was written.
    Bytes TakeBytes();

    /// Hands over what was written, outside memory when the stream has spilled.
    HeldBytes TakeContents();

private:
    struct Spill;

    void WriteBytes(const void* data, size_t size)
    {
        if (size != 0)
            std::memcpy(Extend(size), data, size);
    }

    /// Where the next size bytes are to be written, which are then counted as written.
    uint8_t* Extend(size_t size)
    {
        if (m_room < size)
            AddPiece(size);
        m_room -= size;
        return std::exchange(m_end, m_end + size);
    }
    void AddPiece(size_t size);
    void FinishPiece();

    void ReadBytes(void* data, size_t size)
    {
        if (size != 0)
            std::memcpy(data, Consume(size).data(), size);
    }

    /// The next size bytes of the input, which are then counted as read. They stay valid until the next read.
    ByteView Consume(size_t size)
    {
        if (size > m_input.size())
            Refill(size);
        const ByteView bytes = m_input.first(size);
        m_input = m_input.subspan(size);
        return bytes;
    }

    /// Like ReadBytes, but through the window however many bytes there are.
    void ReadArrayBytes(void* data, size_t size);

    /// Brings at least size bytes into the window, keeping those that have not been read.
    void Refill(size_t size);
    void SpillFinishedPieces();

    /// Gives a piece's memory back.
    struct PieceReleaser
    {
        size_t size;
        void operator()(uint8_t* bytes) const;
    };

    /// What has been written, in pieces that are never moved, so that a large stream is neither copied nor doubled
    /// while it grows.
    struct Piece
    {
        std::unique_ptr<uint8_t[], PieceReleaser> bytes;
        size_t written;
    };
    std::vector<Piece> m_pieces;
    size_t m_finished = 0;    ///< What the pieces before the last hold.
    uint8_t* m_end = nullptr; ///< Of what has been written in the last piece.
    size_t m_room = 0;        ///< After it.
    std::unique_ptr<Spill> m_spill;

    ByteView m_input;                     ///< What has not been read, of the bytes or of the window.
    const ByteSource* m_source = nullptr; ///< Null when the stream was given its bytes.
    std::unique_ptr<ByteReader> m_reader; ///< Of the source, opened as the window is first filled.
    uint64_t m_unread = 0;                ///< Of the source, after the window.
    Bytes m_window;
    std::wstring m_text; ///< What ReadText read last.
};
