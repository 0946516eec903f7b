#include "platform/database/DMeBaseStream.h"

#include "platform/os/FileDescriptor.h"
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

namespace
{

constexpr size_t kLeastPiece = 256;
constexpr size_t kLargestPiece = 1 << 20;

/// Pieces of this size or more are mapped from the system, so that each goes back to it at once when it is freed, as a
/// large stream is handed over.
constexpr size_t kLeastMappedPiece = 64 << 10;

/// A stream that spills keeps no more than this in memory, besides the piece that it is writing.
constexpr size_t kMostUnspilled = 1 << 20;

/// What a stream that reads a source holds of it at a time, unless a single value is larger.
constexpr size_t kWindowSize = 1 << 20;

/// What a stream wrote: the first bytes in an unlinked file, which goes with the object, and the rest in memory.
class SpilledBytes final : public ByteSource
{
public:
    SpilledBytes(FileDescriptor file, uint64_t inFile, Bytes rest)
        : m_file(std::move(file)), m_inFile(inFile), m_rest(std::move(rest))
    {}

    uint64_t Size() const override { return m_inFile + m_rest.size(); }

    /// The reader must not outlive the object.
    std::unique_ptr<ByteReader> Open() const override { return std::make_unique<Reader>(*this); }

private:
    class Reader final : public ByteReader
    {
    public:
        explicit Reader(const SpilledBytes& bytes) : m_bytes(bytes) {}

        bool Read(std::span<uint8_t> buffer) override
        {
            if (buffer.size() > m_bytes.Size() - m_offset)
                return false;
            const auto fromFile = static_cast<size_t>(
                std::min<uint64_t>(buffer.size(), m_bytes.m_inFile - std::min(m_offset, m_bytes.m_inFile)));
            if (fromFile != 0 && !ReadAllAt(m_bytes.m_file.Get(), m_offset, buffer.first(fromFile)))
                return false;
            m_offset += fromFile;
            buffer = buffer.subspan(fromFile);
            if (!buffer.empty())
                std::memcpy(buffer.data(), m_bytes.m_rest.data() + (m_offset - m_bytes.m_inFile), buffer.size());
            m_offset += buffer.size();
            return true;
        }

    private:
        const SpilledBytes& m_bytes;
        uint64_t m_offset = 0;
    };

    const FileDescriptor m_file;
    const uint64_t m_inFile;
    const Bytes m_rest;
};

/// Decodes the stored form of a text into the string, which keeps its room. Most texts hold no surrogate, and their
/// units are their characters; the others are left to the shared decoder.
void AssignFromUtf16Bytes(std::wstring& text, ByteView bytes)
{
    // The surrogates are the units from 0xD800 to 0xDFFF.
    constexpr char16_t kSurrogateBits = 0xF800;
    constexpr char16_t kSurrogate = 0xD800;
    const size_t count = bytes.size() / sizeof(char16_t);
    text.resize(count);
    wchar_t* characters = text.data();
    for (size_t i = 0; i < count; ++i)
    {
        char16_t unit = 0;
        std::memcpy(&unit, bytes.data() + i * sizeof unit, sizeof unit);
        if ((unit & kSurrogateBits) == kSurrogate)
        {
            text = HNx::FromUtf16Bytes(bytes);
            return;
        }
        characters[i] = unit;
    }
}

} // namespace

/// Where a stream's finished pieces go as they fill.
struct DMeBaseStream::Spill
{
    explicit Spill(std::wstring folder) : folder(std::move(folder)) {}

    std::wstring folder;
    FileDescriptor file;
    uint64_t written = 0;  ///< The first bytes of the stream, in the file.
    bool isBroken = false; ///< No file could be made, or written: the rest stays in memory.
};

DMeBaseStream::DMeBaseStream() = default;

DMeBaseStream::DMeBaseStream(ByteView input) : m_input(input) {}

DMeBaseStream::DMeBaseStream(const ByteSource& input) : m_source(&input), m_unread(input.Size()) {}

DMeBaseStream::DMeBaseStream(DMeBaseStream&& other) noexcept
    : m_pieces(std::exchange(other.m_pieces, {})),
      m_finished(std::exchange(other.m_finished, 0)),
      m_end(std::exchange(other.m_end, nullptr)),
      m_room(std::exchange(other.m_room, 0)),
      m_spill(std::move(other.m_spill)),
      m_input(std::exchange(other.m_input, {})),
      m_source(std::exchange(other.m_source, nullptr)),
      m_reader(std::move(other.m_reader)),
      m_unread(std::exchange(other.m_unread, 0)),
      m_window(std::exchange(other.m_window, {})),
      m_text(std::exchange(other.m_text, {}))
{}

DMeBaseStream& DMeBaseStream::operator=(DMeBaseStream&& other) noexcept
{
    if (this != &other)
    {
        m_pieces = std::exchange(other.m_pieces, {});
        m_finished = std::exchange(other.m_finished, 0);
        m_end = std::exchange(other.m_end, nullptr);
        m_room = std::exchange(other.m_room, 0);
        m_spill = std::move(other.m_spill);
        m_input = std::exchange(other.m_input, {});
        m_source = std::exchange(other.m_source, nullptr);
        m_reader = std::move(other.m_reader);
        m_unread = std::exchange(other.m_unread, 0);
        m_window = std::exchange(other.m_window, {});
        m_text = std::exchange(other.m_text, {});
    }
    return *this;
}

DMeBaseStream::~DMeBaseStream() = default;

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
    AssignFromUtf16Bytes(text, Consume(ReadCount(sizeof(char16_t)) * sizeof(char16_t)));
}

std::wstring_view DMeBaseStream::ReadText()
{
    Read(m_text);
    return m_text;
}

void DMeBaseStream::WriteCount(size_t count)
{
    if (count > std::numeric_limits<uint32_t>::max())
        ThrowError();
    Write(static_cast<uint32_t>(count));
}

void DMeBaseStream::SpillInto(std::wstring folder)
{
    m_spill = std::make_unique<Spill>(std::move(folder));
}

Bytes DMeBaseStream::TakeBytes()
{
    HeldBytes contents = TakeContents();
    if (!contents.outside)
        return std::move(contents.inMemory);
    Bytes bytes(contents.outside->Size());
    const std::unique_ptr<ByteReader> reader = contents.outside->Open();
    if (!reader || !reader->Read(bytes))
        ThrowError();
    return bytes;
}

HeldBytes DMeBaseStream::TakeContents()
{
    FinishPiece();
    const std::unique_ptr<Spill> spill = std::move(m_spill);
    Bytes bytes;
    bytes.reserve(std::exchange(m_finished, 0) - (spill ? spill->written : 0));
    // Each piece goes as soon as it has been copied.
    for (Piece& piece : m_pieces)
    {
        bytes.insert(bytes.end(), piece.bytes.get(), piece.bytes.get() + piece.written);
        piece.bytes.reset();
    }
    m_pieces.clear();
    if (!spill || spill->written == 0)
        return {std::move(bytes), nullptr};
    return {{}, std::make_shared<SpilledBytes>(std::move(spill->file), spill->written, std::move(bytes))};
}

void DMeBaseStream::SpillFinishedPieces()
{
    Spill& spill = *m_spill;
    if (!spill.file)
    {
        spill.file = CreateUnnamedFile(spill.folder);
        spill.isBroken = !spill.file;
    }
    size_t spilled = 0;
    for (; !spill.isBroken && spilled < m_pieces.size(); ++spilled)
    {
        Piece& piece = m_pieces[spilled];
        spill.isBroken = !WriteAllAt(spill.file.Get(), spill.written, ByteView(piece.bytes.get(), piece.written));
        if (spill.isBroken)
            break;
        spill.written += piece.written;
        piece.bytes.reset();
    }
    m_pieces.erase(m_pieces.begin(), m_pieces.begin() + static_cast<ptrdiff_t>(spilled));
}

void DMeBaseStream::ReadArrayBytes(void* data, size_t size)
{
    for (auto* next = static_cast<uint8_t*>(data); size != 0;)
    {
        const size_t part = std::min(size, m_input.empty() ? kWindowSize : m_input.size());
        ReadBytes(next, part);
        next += part;
        size -= part;
    }
}

void DMeBaseStream::Refill(size_t size)
{
    if (size > Remaining())
        ThrowError();
    // Only a source has more than the window holds.
    if (!m_reader && !(m_reader = m_source->Open()))
        ThrowError();
    const size_t kept = m_input.size();
    const auto fresh = static_cast<size_t>(std::min<uint64_t>(m_unread, std::max(size, kWindowSize) - kept));
    if (m_window.size() < kept + fresh)
    {
        Bytes larger(kept + fresh);
        std::ranges::copy(m_input, larger.begin());
        m_window = std::move(larger);
    }
    else if (kept != 0)
    {
        std::memmove(m_window.data(), m_input.data(), kept);
    }
    m_input = {};
    if (!m_reader->Read(std::span(m_window).subspan(kept, fresh)))
    {
        m_unread = 0;
        ThrowError();
    }
    m_unread -= fresh;
    m_input = ByteView(m_window).first(kept + fresh);
    // What the reader holds of the source, a descriptor perhaps, goes as soon as it has given everything.
    if (m_unread == 0)
        m_reader.reset();
}

void DMeBaseStream::FinishPiece()
{
    // The last piece is finished already where the next one could not be made.
    if (!m_end)
        return;
    m_pieces.back().written = static_cast<size_t>(m_end - m_pieces.back().bytes.get());
    m_finished += m_pieces.back().written;
    m_end = nullptr;
    m_room = 0;
}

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
    if (m_spill && !m_spill->isBroken && m_finished - m_spill->written >= kMostUnspilled)
        SpillFinishedPieces();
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
