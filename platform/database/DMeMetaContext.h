#pragma once

#include "platform/Export.h"
#include "platform/database/DMeMetaType.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class DMeVMeta;

/// The objects that the indexes in a stream stand for. Index 0 is null, as is the entry of an object that is missing.
using DMeAddrVector = std::vector<DMeVMeta*>;

/// The classes that one stream holds in an older version, each with the meta type of that version.
class KQ_API DMeStoredTypes
{
public:
    void Add(std::shared_ptr<const DMeMetaType> olderVersion) { m_older.push_back(std::move(olderVersion)); }

    /// The meta type under which the class is stored: an older one, or else the registered one.
    const DMeMetaType* Of(const DMeMetaType* meta) const { return m_older.empty() ? meta : OlderOf(meta); }

private:
    const DMeMetaType* OlderOf(const DMeMetaType* meta) const;

    std::vector<std::shared_ptr<const DMeMetaType>> m_older;
};

/// Tells a persistence member which class part, in which stored version, it is working on.
class KQ_API DMeMetaContext
{
public:
    DMeMetaContext(const DMeMetaType& meta, const DMeStoredTypes* storedTypes, const DMeAddrVector* addresses)
        : m_meta(&meta), m_storedTypes(storedTypes), m_addresses(addresses)
    {}

    /// The context of another part in the same stream.
    DMeMetaContext For(const DMeMetaType& meta) const { return {meta, m_storedTypes, m_addresses}; }

    const DMeMetaType* GetMT() const { return m_meta; }
    uint16_t StoredVersion() const { return m_meta->Version(); }

    /// The meta type under which the base part is stored; null for a class without a base.
    const DMeMetaType* GetBaseMT() const { return GetEmbeddedMT(m_meta->Base()); }

    /// The meta type under which embedded members of the given class are stored.
    const DMeMetaType* GetEmbeddedMT(const DMeMetaType* member) const
    {
        return m_storedTypes ? m_storedTypes->Of(member) : member;
    }

    /// Null for an index out of range.
    DMeVMeta* ObjectAt(size_t index) const
    {
        return m_addresses && index < m_addresses->size() ? (*m_addresses)[index] : nullptr;
    }

private:
    const DMeMetaType* m_meta;
    const DMeStoredTypes* m_storedTypes;
    const DMeAddrVector* m_addresses;
};
