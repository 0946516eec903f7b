#pragma once

#include "platform/database/DMeMetaContext.h"
#include "platform/database/DMeSegment.h"
#include "platform/util/HNxResult.h"
#include "platform/util/HNxVersionInfo.h"

class DMeBaseStream;
class DMeSegmentLoader;
class UFRxRep;
struct CompoundStorage;

/// The objects of one document representation, in named segments.
class KQ_API DMeDatabase
{
public:
    enum class Loading
    {
        kWithDatabase,
        kOnDemand
    };

    enum class VersionKind
    {
        kCreated = 1,
        kLastSaved = 2
    };

    enum ChangeFlags : uint32_t
    {
        kContentChanged = 1,
        kPropertiesChanged = 2,
        kAttributesChanged = 32
    };

    /// An empty database with its primary segment.
    explicit DMeDatabase(UFRxRep* rep = nullptr, const DMeSegmentType* primaryType = nullptr);
    DMeDatabase(const DMeDatabase&) = delete;
    DMeDatabase& operator=(const DMeDatabase&) = delete;

    /// Deletes the objects of all segments before any segment, or the interface set, goes.
    ~DMeDatabase();

    /// Null for a database outside any document.
    UFRxRep* Rep() const { return m_rep; }

    DMeInterfaceSet& Interfaces() const { return m_interfaces; }

    DMeSegment* PrimarySegment() const { return m_segments.front().get(); }

    /// Loaded or not, in the order of their creation.
    std::vector<DMeSegment*> Segments() const;

    /// Null when there is none of that name.
    DMeSegment* FindSegment(std::wstring_view name) const;

    /// Null when the name is taken or the database is closing.
    DMeSegment* CreateSegment(std::wstring name, const DMeSegmentType* type = nullptr,
                              Loading loading = Loading::kWithDatabase);

    /// Loads the segment unless it is loaded. After a failure, which is reported, it stays unloaded and a save keeps it
    /// as it was stored.
    bool LoadSegment(DMeSegment& segment);

    /// Replaces the database's streams in the storage. The classes among the stored types are written in those older
    /// versions. An unloaded segment is kept as it was stored, unless it has gained objects: then it is loaded first.
    /// On failure the storage is unchanged.
    /// @param scratchFolder when not empty, a large segment's stream may be kept in an unlinked file there, among the
    /// storage's held streams, rather than in memory.
    HNxResult Store(CompoundStorage& storage, const DMeStoredTypes& storedTypes = {},
                    const std::wstring& scratchFolder = {});

    /// Fills an empty database from what Store wrote. Segments that the host has made already are used, so that their
    /// interfaces are in place, and keep their type and way of loading. After a failure the database is fit only to be
    /// destroyed.
    HNxResult Restore(const CompoundStorage& storage);

    /// Like Restore, but moves the segments' streams out of the storage rather than copying them. Of the database the
    /// storage keeps what StoredVersionInfo reads.
    HNxResult RestoreTaking(CompoundStorage& storage);

    /// Drops the segments' streams that Store put in the storage, once they have been written where they belong. The
    /// storage keeps what StoredVersionInfo reads.
    static void ReleaseStoredSegments(CompoundStorage& storage);

    /// Lets the segments that are not loaded read their stored bytes, where they are held outside memory, from the
    /// streams that Store put in the storage, once those are held where they have been written.
    void ReadUnloadedFrom(const CompoundStorage& storage);

    /// The build that last saved the database in the storage; nothing when the storage holds no readable database.
    static std::optional<HNxVersionInfo> StoredVersionInfo(const CompoundStorage& storage);

    bool IsRestoring() const { return m_loader != nullptr; }
    bool IsClosing() const { return m_isClosing; }

    /// Of a new database, both are the running build.
    const HNxVersionInfo& VersionInfo(VersionKind kind) const;

    /// The changes since the database was last saved.
    uint32_t Changes() const { return m_changes; }
    void MarkChanged(uint32_t flags) { m_changes |= flags; }
    void ClearChanges() { m_changes = 0; }

private:
    friend class DMeSegmentLoader;

    template <class Storage>
    HNxResult RestoreFrom(Storage& storage);
    template <class Storage>
    void ReadDirectory(Storage& storage);
    DMeSegment& ReadDirectoryEntry(DMeBaseStream& directory);

    UFRxRep* const m_rep;
    mutable DMeInterfaceSet m_interfaces;
    std::vector<std::unique_ptr<DMeSegment>> m_segments;
    HNxVersionInfo m_created{true};
    HNxVersionInfo m_lastSaved{true};
    DMeSegmentLoader* m_loader = nullptr;
    uint32_t m_changes = 0;
    bool m_isClosing = false;
};
