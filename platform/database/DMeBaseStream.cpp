#include "platform/database/DMeBaseStream.h"

#include "platform/util/HNxException.h"
#include "platform/util/HNxGUID.h"
#include "platform/util/HNxString.h"

#include <sys/mman.h>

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

Bytes DMeBaseStream::TakeBytes()
{
    FinishPiece();
    Bytes bytes;
    bytes.reserve(std::exchange(m_finished, 0));
    // Each piece goes as soon as it has been copied.
    for (Piece& piece : m_pieces)
    {
        bytes.insert(bytes.end(), piece.bytes.get(), piece.bytes.get() + piece.written);
        piece.bytes.reset();
    }
    m_pieces.clear();
    return bytes;
}

void DMeBaseStream::FinishPiece()
{
    if (m_pieces.empty())
        return;
    m_pieces.back().written = static_cast<size_t>(m_end - m_pieces.back().bytes.get());
    m_finished += m_pieces.back().written;
    m_end = nullptr;
    m_room = 0;
}

namespace
{

constexpr size_t kLeastPiece = 256;
constexpr size_t kLargestPiece = 1 << 20;

/// Pieces of this size or more are mapped from the system, so that each goes back to it at once when it is freed, as a
/// large stream is handed over.
constexpr size_t kLeastMappedPiece = 64 << 10;

} // namespace

void DMeBaseStream::PieceReleaser::operator()(uint8_t* bytes) const
{
    if (size >= kLeastMappedPiece)
        munmap(bytes, size);
    else
        delete[] bytes;
}

// The pieces grow with the stream up to a bound, so that a small stream takes little memory and a large one is held in
// few pieces.
void DMeBaseStream::AddPiece(size_t size)
{
    FinishPiece();
    const size_t pieceSize = std::max(size, std::clamp(m_finished, kLeastPiece, kLargestPiece));
    uint8_t* bytes = nullptr;
    if (pieceSize < kLeastMappedPiece)
        bytes = new uint8_t[pieceSize];
    else if (void* mapped = mmap(nullptr, pieceSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
             mapped != MAP_FAILED)
        bytes = static_cast<uint8_t*>(mapped);
    else
        throw std::bad_alloc();
    m_pieces.push_back({std::unique_ptr<uint8_t[], PieceReleaser>(bytes, {pieceSize}), 0});
    m_end = bytes;
    m_room = pieceSize;
}
