#include "platform/database/DMeStream.h"

#include "platform/database/DMeIDed.h"
#include "platform/database/DMeMetaType.h"

#include <algorithm>
#include <bit>

DMeStream::DMeStream(DMeSegment* segment, DMeStoredTypes storedTypes)
    : m_segment(segment), m_storedTypes(std::move(storedTypes))
{}

DMeStream::DMeStream(ByteView input, DMeSegment* segment) : DMeBaseStream(input), m_segment(segment) {}

DMeStream::DMeStream(const ByteSource& input, DMeSegment* segment) : DMeBaseStream(input), m_segment(segment) {}

void DMeStream::Write(const DMeVMeta* pointer)
{
    Write(IndexOf(pointer));
}

void DMeStream::Write(const DMeRefBase& ref)
{
    Write(IndexOf(ref.GetTarget()));
}

void DMeStream::Read(DMeRefBase& ref)
{
    ref.m_value = DMeStoredIndex::Encode(Read<uint32_t>());
}

uint32_t DMeStream::IndexOf(const DMeVMeta* object)
{
    return object ? m_numbering.NumberOf(object) : 0;
}

// A class is written as its number in the stream. The next free number brings the definition with it: the GUID, the
// version and the base class.
const DMeMetaType& DMeStream::WriteMeta(const DMeMetaType& meta)
{
    const DMeMetaType* stored = m_storedTypes.Of(&meta);
    // A save names a few classes over and over.
    constexpr uint64_t kGoldenRatio = 0x9E3779B97F4A7C15;
    constexpr int kRecentBits = std::bit_width(std::tuple_size_v<decltype(m_recentMetas)> - 1);
    auto& [recent, recentNumber] =
        m_recentMetas[reinterpret_cast<uintptr_t>(stored) * kGoldenRatio >> (64 - kRecentBits)];
    if (recent != stored)
    {
        recent = stored;
        recentNumber = static_cast<size_t>(std::ranges::find(m_metas, stored) - m_metas.begin());
    }
    const size_t number = recentNumber;
    Write(static_cast<uint16_t>(number));
    if (number == m_metas.size())
    {
        m_metas.push_back(stored);
        Write(stored->ClassGuid(), stored->Version());
        if (stored->Base())
            WriteMeta(*stored->Base());
    }
    return *stored;
}

const DMeMetaType& DMeStream::ReadMeta(const DMeMetaType& expected)
{
    return ReadMetaAt(Read<uint16_t>(), &expected);
}

const DMeMetaType& DMeStream::ReadMetaAt(size_t number, const DMeMetaType* expected)
{
    if (number == m_metas.size())
        return ReadMetaDefinition(expected);
    if (number > m_metas.size() || (expected && m_metas[number]->CurrentInst() != expected))
        ThrowError();
    return *m_metas[number];
}

const DMeMetaType& DMeStream::ReadMetaDefinition(const DMeMetaType* expected)
{
    const DMeMetaType* current = DMeMetaType::Find(Read<HNxGUID>());
    const auto version = Read<uint16_t>();
    if (!current || version > current->Version() || (expected && current != expected) ||
        std::ranges::count(m_metas, current, &DMeMetaType::CurrentInst) != 0)
        ThrowError();

    if (version < current->Version())
        m_storedTypes.Add(current->MigrateInst(version));
    const DMeMetaType* stored = m_metas.emplace_back(m_storedTypes.Of(current));
    if (current->Base())
        ReadMeta(*current->Base());
    return *stored;
}
