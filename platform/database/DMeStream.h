#pragma once

#include "platform/database/DMeBaseStream.h"
#include "platform/database/DMeMetaContext.h"
#include "platform/database/DMeObjectNumbering.h"
#include "platform/database/DMeRef.h"
#include "platform/database/DMeVMeta.h"

#include <array>
#include <utility>

/// What stands before a container, and what names the type of its elements.
enum class DMeTypeCode : uint32_t
{
    kBool = 1,
    kInt8,
    kUInt8,
    kInt16,
    kUInt16,
    kInt32,
    kUInt32,
    kFloat,
    kDouble,
    kGuid,
    kNarrowString,
    kWideString,
    kPointer,
    kRef,
    kClass, ///< The meta type follows.
    kVector = 0x30000002,
    kMap = 0x30000006,
    kNarrowStringMap = 0x30000007
};

/// The stream of one segment: besides plain values it holds meta types, pointers and references.
class KQ_API DMeStream : public DMeBaseStream
{
public:
    /// A stream to write. The classes among the stored types are written in those older versions.
    explicit DMeStream(DMeSegment* segment = nullptr, DMeStoredTypes storedTypes = {});

    /// A stream to read.
    explicit DMeStream(ByteView input, DMeSegment* segment = nullptr);
    explicit DMeStream(const ByteSource& input, DMeSegment* segment = nullptr);

    /// The segment that is being saved or loaded.
    DMeSegment* GetSegment() const { return m_segment; }

    /// Raises the stream error unless a meta type is saving or loading an object.
    const DMeMetaContext& RequireMetaContext() const
    {
        if (!m_metaContext)
            ThrowError();
        return *m_metaContext;
    }

    /// The version in which the class part at hand is stored.
    uint16_t StoredVersion() const { return RequireMetaContext().StoredVersion(); }

    const DMeStoredTypes& StoredTypes() const { return m_storedTypes; }

    using DMeBaseStream::Read;
    using DMeBaseStream::Write;

    /// An object that is not saved with this segment's database reads back as null.
    void Write(const DMeVMeta* pointer);
    void Write(const DMeRefBase& ref);

    /// Leaves a stored index, which the owner's FixPtrs must resolve.
    template <std::derived_from<DMeVMeta> T>
    void Read(T*& pointer)
    {
        pointer = reinterpret_cast<T*>(DMeStoredIndex::Encode(Read<uint32_t>()));
    }
    void Read(DMeRefBase& ref);

    template <class T>
    T Read()
    {
        T value{};
        Read(value);
        return value;
    }

    /// Writes several fields in order.
    template <class... Fields>
    requires(sizeof...(Fields) > 1) void Write(const Fields&... fields) { (Write(fields), ...); }

    /// Reads several fields in order.
    template <class... Fields>
    requires(sizeof...(Fields) > 1) void Read(Fields&... fields) { (Read(fields), ...); }

    /// Names a class with its stored version and those of its bases.
    /// @return the meta type to save its objects with.
    const DMeMetaType& WriteMeta(const DMeMetaType& meta);

    /// @return the meta type to load with: a migration instance when the stored version is an older one. An unknown
    /// class and a newer version raise the stream error.
    const DMeMetaType& ReadMeta()
    {
        // A load names the classes that it has met over and over.
        const size_t number = Read<uint16_t>();
        return number < m_metas.size() ? *m_metas[number] : ReadMetaAt(number, nullptr);
    }

    /// Like ReadMeta, and also refuses every class but the expected one.
    const DMeMetaType& ReadMeta(const DMeMetaType& expected);

    /// The index that stands for the object in this stream. Objects are numbered from 1 as they are first met.
    uint32_t IndexOf(const DMeVMeta* object);

    /// The objects that have an index, in the order of their indexes.
    const std::vector<const DMeVMeta*>& IndexedObjects() const { return m_numbering.Objects(); }

private:
    friend class DMeMetaType;

    const DMeMetaType& ReadMetaDefinition(const DMeMetaType* expected);
    /// Of the meta type that the stream names by the number.
    const DMeMetaType& ReadMetaAt(size_t number, const DMeMetaType* expected);

    DMeSegment* m_segment;
    const DMeMetaContext* m_metaContext = nullptr;
    DMeStoredTypes m_storedTypes;
    std::vector<const DMeMetaType*> m_metas;
    /// Where some of the meta types that have been written stand among them, by the bits of their addresses.
    std::array<std::pair<const DMeMetaType*, size_t>, 16> m_recentMetas{};
    DMeObjectNumbering m_numbering;
};
