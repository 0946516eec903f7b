#pragma once

#include "platform/database/DMeIDed.h"
#include "platform/database/DMeInterfaceSet.h"
#include "platform/util/Bytes.h"

#include <optional>

class DMeArena;
class DMeSegmentType;

/// A group of objects that are allocated, stored and closed together.
class KQ_API DMeSegment
{
public:
    enum class Kind
    {
        kTransient,
        kTransactingTransient,
        kTemplate,
        kDocument
    };

    /// A document's segments are made by its database.
    DMeSegment(Kind kind, std::wstring name, DMeDatabase* database = nullptr);
    DMeSegment(const DMeSegment&) = delete;
    DMeSegment& operator=(const DMeSegment&) = delete;

    /// Deletes the objects that are left, oldest first.
    ~DMeSegment();

    bool IsTransient() const { return m_kind == Kind::kTransient || m_kind == Kind::kTransactingTransient; }

    /// Whether a change made now belongs to a transaction, which it never does while the database is being restored.
    bool IsRecordingTransactions() const;

    /// False while the segment's objects are still only in the document file.
    bool IsLoaded() const { return !m_unloadedData; }

    const std::wstring& Name() const { return m_name; }

    /// Null unless the segment belongs to a document.
    DMeDatabase* Database() const { return m_database; }

    /// Null when the segment has none, or nobody has defined its type in this process.
    const DMeSegmentType* Type() const;

    /// Stored with the segment. A host gives a new one to the segments of a copied document.
    const HNxGUID& Guid() const { return m_guid; }
    void SetGuid(const HNxGUID& guid) { m_guid = guid; }

    /// Roots are stored, and are how objects are found again after a load.
    DMeRef<DMeIDed> GetRoot(uint32_t index = 0) const;
    void SetRoot(const DMeRef<DMeIDed>& root, uint32_t index = 0) { m_roots[index] = root; }

    DMeInterfaceSet& Interfaces() const { return m_interfaces; }

    /// The database objects in the segment, oldest first.
    std::vector<DMeVMeta*> Objects() const;

    DMeArena& Arena() { return *m_arena; }

private:
    friend class DMeDatabase;
    friend class DMeSegmentLoader;
    friend class DMeSegmentObject;
    friend class DMeSegmentSaver;

    void Link(DMeSegmentObject& object);
    void Unlink(DMeSegmentObject& object);

    /// @return whether there were any.
    bool DeleteObjects();

    /// The number by which other segments' streams name the object. It is given once, and never to another object.
    uint32_t StoredIdOf(const DMeSegmentObject& object);
    static uint32_t& StoredId(DMeSegmentObject& object) { return object.m_storedId; }

    const Kind m_kind;
    const std::wstring m_name;
    DMeDatabase* const m_database;
    HNxGUID m_guid = HNxGUID::Random();
    std::wstring m_typeName;
    uint16_t m_typeVersion = 0; ///< What the content has been migrated to.
    bool m_loadsOnDemand = false;
    bool m_isClosing = false;
    std::optional<HeldBytes> m_unloadedData;
    std::map<uint32_t, DMeRef<DMeIDed>> m_roots;
    mutable DMeInterfaceSet m_interfaces;
    std::unique_ptr<DMeArena> m_arena;
    DMeSegmentObject* m_oldest = nullptr;
    DMeSegmentObject* m_newest = nullptr;
    uint32_t m_lastStoredId = 0;
};
