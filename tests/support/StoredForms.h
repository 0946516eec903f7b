#pragma once

// Writing objects as earlier releases did, and storing single objects without a document.

#include "platform/database/DMePersistence.h"

#include <functional>

/// A meta type that only writes: the class T under another version, in whatever form a test gives it.
template <class T>
class HandWrittenMeta final : public DMeMetaType
{
public:
    using Writer = std::function<void(DMeStream&, const T&)>;

    HandWrittenMeta(uint16_t version, Writer writer) : DMeMetaType(*_GetMeta<T>(), version), m_writer(std::move(writer))
    {}

    std::unique_ptr<DMeMetaType> MigrateInst(uint16_t) const override { return nullptr; }
    void* Construct(DMeSegment*) const override { return nullptr; }
    void* Construct(DMeSegment&, uint32_t) const override { return nullptr; }
    DMeAuxData* GetObAuxData(const void*) const override { return nullptr; }
    void SetObAuxData(void*, DMeAuxDataPtr) const override {}

private:
    void Save(const void* object, DMeStream& stream) const override
    {
        using Erased = std::conditional_t<std::derived_from<T, DMeVMeta>, DMeVMeta, T>;
        const T& typed = static_cast<const T&>(*static_cast<const Erased*>(object));
        SaveBase(stream, typed);
        m_writer(stream, typed);
    }
    void Load(void*, DMeStream&) const override {}
    void FixPtrs(void*, DMeMetaContext&) const override {}
    HNxResult PostRestore(void*, DMeMetaContext&) const override { return {}; }
    HNxResult Clone(const void*, void*, DMeCloneCommander&) const override { return {}; }
    HNxResult PostClone(void*, const void*, DMeCloneCommander&) const override { return {}; }

    Writer m_writer;
};

/// Stored types for a save: `StoredAs().Version<T>(3, [](DMeStream& stream, const T& object) { ... })`. The writer
/// gives the fields of T's own part; the base part is written before it.
class StoredAs : public DMeStoredTypes
{
public:
    template <class T>
    StoredAs& Version(uint16_t version, typename HandWrittenMeta<T>::Writer writer)
    {
        Add(std::make_shared<HandWrittenMeta<T>>(version, std::move(writer)));
        return *this;
    }
};

/// The object as it would be embedded in another.
template <class T>
Bytes StoreEmbedded(const T& object, const DMeStoredTypes& storedTypes = {})
{
    DMeStream stream(nullptr, storedTypes);
    WriteEmbedded(stream, object);
    return stream.TakeBytes();
}

/// Loads, fixes up and restores what StoreEmbedded gave; its pointers and references become null. Bytes that are left
/// over raise the stream error.
template <class T>
void LoadEmbedded(ByteView bytes, T& object)
{
    DMeStream stream(bytes, DMe::SegmentOf(&object));
    ReadEmbedded(stream, object);
    if (stream.Remaining() != 0)
        stream.ThrowError();
    const DMeMetaContext context(*_GetMeta<T>(), &stream.StoredTypes(), nullptr);
    FixUp(context, object);
    RestoreEmbedded(context, object);
}
