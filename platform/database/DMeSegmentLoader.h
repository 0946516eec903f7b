#pragma once

#include "platform/database/DMeSegment.h"
#include "platform/database/DMeSegmentMigrator.h"
#include "platform/database/DMeStream.h"

#include <deque>
#include <unordered_map>
#include <unordered_set>

/// One load of some segments of a database, and of the unloaded segments that they refer into: all objects are read,
/// then all are fixed up, then all are restored, and then the migrators run. Internal to the database.
class DMeSegmentLoader
{
public:
    /// When this throws, the objects made so far are deleted and the segments are unloaded again.
    static void Load(DMeDatabase& database, const std::vector<DMeSegment*>& segments);

    /// The innermost load that is under way in the database; null when there is none.
    static DMeSegmentLoader* Of(const DMeDatabase* database);

    DMeSegmentMigrationContext* MigrationContext(DMeSegment& segment, const DMeMetaType& meta, uint32_t step);

private:
    /// An object of another segment; a null segment stands for one that was not stored.
    struct Outsider
    {
        DMeSegment* segment;
        uint32_t id;
    };

    struct SegmentLoad
    {
        SegmentLoad(DMeSegment& segment, HeldBytes data);

        DMeSegment& segment;
        HeldBytes data;
        DMeStream stream;
        std::unordered_set<const DMeVMeta*> earlierObjects;
        /// By stored index: null, the objects that the segment stores, then the outsiders once they are found.
        DMeAddrVector addresses;
        /// What each of the stored objects is read with, in their order.
        std::vector<const DMeMetaType*> metas;
        std::vector<Outsider> outsiders;

        DMeVMeta* Object(size_t position) const { return addresses[position + 1]; }
    };

    /// A segment and the position of a step among those of its type.
    using StepKey = std::pair<DMeSegment*, size_t>;

    explicit DMeSegmentLoader(DMeDatabase& database) : m_database(database) {}

    void Enqueue(DMeSegment& segment);
    void Run();
    void Read(SegmentLoad& load);
    void ReadObjects(SegmentLoad& load);
    void ReadOutsiders(SegmentLoad& load);
    void FixPointers(SegmentLoad& load);
    void Restore(SegmentLoad& load);
    void Migrate(DMeSegment& segment);
    void Discard();

    DMeVMeta* Find(const Outsider& outsider);
    DMeSegmentMigrationContext* ContextOf(const StepKey& step);

    DMeDatabase& m_database;
    /// Taken before any object of the load is made.
    const uint64_t m_deathsBefore = DMeDeleter::Deaths();
    std::deque<SegmentLoad> m_loads;
    std::map<DMeSegment*, std::unordered_map<uint32_t, DMeVMeta*>> m_objectsById;
    std::map<StepKey, DMeOwned<DMeSegmentMigrationContext>> m_contexts;
};
