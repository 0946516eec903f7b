#pragma once

#include "platform/database/DMeAllocator.h"
#include "platform/database/DMeIDed.h"

/// What the objects of a load leave for a migrator. It lives in its segment for the length of that load.
class KQ_API DMeSegmentMigrationContext : public DMeSegmentObject
{
public:
    /// Called once, before any object is added.
    virtual void StartSegmentMigration() {}
};

/// A context that collects references.
class KQ_API DMeSegmentMigrationContextDMeRef : public DMeSegmentMigrationContext
{
public:
    void Add(const DMeRef<DMeIDed>& object) { m_objects.push_back(object); }

    /// How many were added.
    size_t Objects() const { return m_objects.size(); }
    DMeRef<DMeIDed> Object(size_t index) const { return m_objects.at(index); }

private:
    DMeVector<DMeRef<DMeIDed>> m_objects;
};

/// Work on a whole segment after all its objects are restored. It is known by its name for as long as it lives, and
/// runs for the segment types that list that name.
class KQ_API DMeSegmentMigrator
{
public:
    explicit DMeSegmentMigrator(std::wstring name);
    DMeSegmentMigrator(const DMeSegmentMigrator&) = delete;
    DMeSegmentMigrator& operator=(const DMeSegmentMigrator&) = delete;
    virtual ~DMeSegmentMigrator();

    /// Null when there is none of that name.
    static DMeSegmentMigrator* Find(const std::wstring& name);

    const std::wstring& Name() const { return m_name; }

    /// Given a context that AllocateContext made.
    virtual void Migrate(DMeSegmentMigrationContext& context) = 0;

    /// A new context in the segment, which the database deletes; by default one that collects references.
    virtual DMeSegmentMigrationContext* AllocateContext(DMeSegment* segment);

private:
    std::wstring m_name;
};

namespace DMe
{

/// The context of the step that the segment's type lists under the class and number. Null when it lists none, and
/// whenever the segment's database is not being restored.
KQ_API DMeSegmentMigrationContext* SegmentMigrationContext(DMeSegment* segment, const DMeMetaType* meta, uint32_t step);

/// The same, and null too when the context does not collect references.
KQ_API DMeSegmentMigrationContextDMeRef* SegmentMigrationContextDMeRef(DMeSegment* segment, const DMeMetaType* meta,
                                                                       uint32_t step);

} // namespace DMe
