/*
 * Checks that a stream gives back what was written to it, whether the bytes lie in memory, behind
 * a source or in a file it spilled into. WriteSample and ReadSample walk the same sequence and
 * must be changed together, and SampleBytes keeps the result as the reference. Source serves such
 * bytes through readers and can stop part of the way, while ErrorCodeOf turns the exception that
 * follows into a code to compare. AddressSpaceLimit makes an allocation fail for the one test that
 * needs it.
 */
#include "platform/database/DMeBaseStream.h"
#include "platform/util/HNxException.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

namespace
{

/// Bytes in memory that pose as kept elsewhere, and that can fail to be read from a given offset on.
class Source final : public ByteSource
{
public:
    // readable counts the bytes from the start that can be read; its default sets no limit. Size
    // still reports the full length, so a stream learns of the gap only when it reads.
    explicit Source(Bytes bytes, size_t readable = SIZE_MAX) : m_bytes(std::move(bytes)), m_readable(readable) {}

    uint64_t Size() const override { return m_bytes.size(); }

    // Each reader starts at offset 0 and keeps its own position, so two streams can read one
    // source side by side. It refers back to the source, which has to outlive it.
    std::unique_ptr<ByteReader> Open() const override { return std::make_unique<Reader>(*this); }

private:
    class Reader final : public ByteReader
    {
    public:
        explicit Reader(const Source& source) : m_source(source) {}

        bool Read(std::span<uint8_t> buffer) override
        {
            // A read succeeds in full or not at all: a refused one copies nothing and leaves the
            // offset where it was.
            if (m_offset + buffer.size() > std::min(m_source.m_readable, m_source.m_bytes.size()))
                return false;
            std::memcpy(buffer.data(), m_source.m_bytes.data() + m_offset, buffer.size());
            m_offset += buffer.size();
            return true;
        }

    private:
        const Source& m_source;
        size_t m_offset = 0;
    };

    Bytes m_bytes;
    size_t m_readable;
};

/// Odd sizes, so that values straddle the edges of the pieces that are written and of the windows that are read, and
/// a text longer than a window.
void WriteSample(DMeBaseStream& stream)
{
    for (uint32_t i = 0; i < 700'000; ++i)
    {
        stream.Write(i);
        stream.Write(static_cast<uint8_t>(i));
        // Seven texts, at 0, 100'000 and so on up to 600'000, use the letters a to g. The one at
        // 300'000 is the letter d 600'000 times; the others have three letters.
        if (i % 100'000 == 0)
            stream.Write(std::wstring(i == 300'000 ? 600'000 : 3, static_cast<wchar_t>(L'a' + i / 100'000)));
    }
}

void ReadSample(DMeBaseStream& stream)
{
    for (uint32_t i = 0; i < 700'000; ++i)
    {
        ASSERT_EQ(stream.Read<uint32_t>(), i);
        ASSERT_EQ(stream.Read<uint8_t>(), static_cast<uint8_t>(i));
        if (i % 100'000 == 0)
        {
            ASSERT_EQ(stream.Read<std::wstring>(),
                      std::wstring(i == 300'000 ? 600'000 : 3, static_cast<wchar_t>(L'a' + i / 100'000)));
        }
    }
    EXPECT_EQ(stream.Remaining(), 0U);
}

Bytes SampleBytes()
{
    DMeBaseStream stream;
    WriteSample(stream);
    return stream.TakeBytes();
}

/// While it lives, the process can map little more memory than it has mapped already.
class AddressSpaceLimit
{
public:
    AddressSpaceLimit()
    {
        getrlimit(RLIMIT_AS, &m_limit);
        rlim_t pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        // statm starts with the mapped size in pages, hence the product with the page size. Only
        // the soft limit is lowered: an unprivileged process could not raise a lowered hard limit
        // again in the destructor.
        const rlimit tight{pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + kSpare, m_limit.rlim_max};
        setrlimit(RLIMIT_AS, &tight);
    }
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &m_limit); }

private:
    static constexpr rlim_t kSpare = 64 << 10;
    rlimit m_limit{};
};

// Gives 0 when nothing is thrown. An exception of another type passes through and fails the test.
uint32_t ErrorCodeOf(const std::function<void()>& action)
{
    try
    {
        action();
        return 0;
    }
    catch (const HNxException& exception)
    {
        return exception.Error().code;
    }
}

} // namespace

TEST(BaseStream, ReadsASourceThroughAWindowAsItReadsBytes)
{
    const Source source(SampleBytes());
    DMeBaseStream stream(source);
    EXPECT_EQ(stream.Remaining(), source.Size());
    ReadSample(stream);
    EXPECT_EQ(ErrorCodeOf([&] { stream.Read<uint8_t>(); }), DMeBaseStream::kErrorCode);
}

TEST(BaseStream, ASourceThatCannotBeReadOrIsCutShortGivesTheStreamError)
{
    const Bytes bytes = SampleBytes();
    for (const size_t readable : {size_t{0}, size_t{5}, bytes.size() / 2, bytes.size() - 1})
    {
        const Source source(bytes, readable);
        DMeBaseStream stream(source);
        EXPECT_EQ(ErrorCodeOf([&] { ReadSample(stream); }), DMeBaseStream::kErrorCode) << readable;
        // After the failure a further read has to fail as well, not hand out bytes left from an
        // earlier one.
        EXPECT_EQ(ErrorCodeOf([&] { stream.Read<uint32_t>(); }), DMeBaseStream::kErrorCode) << readable;
    }
}

TEST(BaseStream, ALargeStreamThatSpillsHandsOverTheSameBytes)
{
    const Bytes expected = SampleBytes();
    const TempFolder folder;
    for (const std::wstring& where : {folder.Path(), folder.Path(L"Missing")})
    {
        DMeBaseStream stream;
        stream.SpillInto(where);
        WriteSample(stream);
        const HeldBytes contents = stream.TakeContents();
        ASSERT_EQ(contents.Size(), expected.size());
        // Where no file can be made, the bytes stay in memory.
        ASSERT_EQ(contents.outside == nullptr, where != folder.Path());
        if (contents.outside)
        {
            DMeBaseStream again(*contents.outside);
            ReadSample(again);
            // The folder lists nothing even while contents still holds the spilled bytes, so no
            // named file stays behind.
            EXPECT_EQ(folder.List().size(), 0U);
        }
        else
        {
            EXPECT_EQ(contents.inMemory, expected);
        }
    }

    // A small stream stays in memory although it may spill. The 7 is stored with its low byte
    // first.
    DMeBaseStream small;
    small.SpillInto(folder.Path());
    small.Write(uint32_t{7});
    EXPECT_EQ(small.TakeContents().inMemory, (Bytes{7, 0, 0, 0}));

    DMeBaseStream spilled;
    spilled.SpillInto(folder.Path());
    WriteSample(spilled);
    EXPECT_EQ(spilled.TakeBytes(), expected);
}

TEST(BaseStream, AMovedStreamTakesItsBytesAndLeavesAnEmptyOne)
{
    DMeBaseStream first;
    first.Write(uint8_t{1});
    DMeBaseStream second(std::move(first));
    first.Write(uint8_t{2});
    second.Write(uint8_t{3});
    EXPECT_EQ(first.TakeBytes(), (Bytes{2}));
    EXPECT_EQ(second.TakeBytes(), (Bytes{1, 3}));

    const Source source(SampleBytes());
    DMeBaseStream reading(source);
    reading.Read<uint32_t>();
    DMeBaseStream moved;
    moved = std::move(reading);
    EXPECT_EQ(reading.Remaining(), 0U);
    // The first number's four bytes are gone, so this is the byte written after it, and 5 bytes in
    // all have been read.
    EXPECT_EQ(moved.Read<uint8_t>(), 0U);
    EXPECT_EQ(moved.Remaining(), source.Size() - 5);
}

TEST(BaseStream, AWriteThatFindsNoMemoryLeavesWhatWasWrittenBeforeIt)
{
    const std::string large(1 << 20, 'x');
    DMeBaseStream stream;
    stream.Write(uint8_t{1});
    {
        const AddressSpaceLimit limit;
        EXPECT_THROW(stream.Write(std::string_view(large)), std::bad_alloc);
    }
    stream.Write(uint8_t{2});
    // The text's length was written before its bytes found no room.
    EXPECT_EQ(stream.TakeBytes(), (Bytes{1, 0, 0, 0x10, 0, 2}));
}

TEST(BaseStream, ATextReadIntoTheStreamsBufferIsTheTextThatWasWritten)
{
    // Plain, beyond ASCII, a pair of surrogates, and surrogates that stand alone, which are kept as they are.
    const std::vector<std::wstring> texts = {L"",
                                             L"Count",
                                             L"Gr\u00fc\u00dfe \u20ac",
                                             L"a\U0001D11Eb",
                                             std::wstring(1, 0xD800),
                                             L"x" + std::wstring(1, 0xDC00)};
    DMeBaseStream written;
    for (const std::wstring& text : texts)
        written.Write(text);
    // The second set is for the loop that reads into one reused string.
    for (const std::wstring& text : texts)
        written.Write(text);
    const Bytes bytes = written.TakeBytes();

    DMeBaseStream stream(bytes);
    for (const std::wstring& text : texts)
        EXPECT_EQ(stream.ReadText(), text);
    // Starts longer than each of the texts, so characters left over from it would show.
    std::wstring reused = L"a longer text than any of them";
    for (const std::wstring& text : texts)
    {
        stream.Read(reused);
        EXPECT_EQ(reused, text);
    }
    EXPECT_EQ(stream.Remaining(), 0U);
}

TEST(BaseStream, AnArrayIsReadAsItsValuesAreOneByOne)
{
    const Source source(SampleBytes());
    // The sample's bytes are read here as plain numbers, whatever they were written as; what
    // counts is that both streams agree.
    DMeBaseStream byValue(source);
    DMeBaseStream byArray(source);
    // Arrays larger than the window, and smaller ones that straddle its edge.
    for (const size_t count : {size_t{3}, size_t{300'000}, size_t{70'001}, size_t{5}})
    {
        std::vector<uint32_t> expected(count);
        for (uint32_t& value : expected)
            byValue.Read(value);
        std::vector<uint32_t> values(count);
        byArray.ReadArray(std::span(values));
        ASSERT_EQ(values, expected) << count;
    }
    std::vector<uint8_t> rest(byArray.Remaining() + 1);
    EXPECT_EQ(ErrorCodeOf([&] { byArray.ReadArray(std::span(rest)); }), DMeBaseStream::kErrorCode);
}
