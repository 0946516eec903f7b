#pragma once

#include "kq/styles/KQxStyleTypes.h"
#include "platform/database/DMeSegmentMigrator.h"

/// Every style of a segment that was stored in an earlier version.
class KQxOrphanStylesMigrationContext : public DMeSegmentMigrationContext
{
public:
    void StartSegmentMigration() override { m_isStarted = true; }

    DMeVector<DMeRef<FWxStyle>>& Styles() { return m_styles; }

private:
    DMeVector<DMeRef<FWxStyle>> m_styles;
    bool m_isStarted = false;
};

/// Deletes the unused styles that belong to no collection, and puts the others into the collection of their kind.
class KQxOrphanStylesMigrator : public DMeSegmentMigrator
{
public:
    /// The step of FWxStyle under which a host's segment type lists this migrator.
    static constexpr uint32_t kStep = 0;
    static constexpr const wchar_t* kName = L"KQxOrphanStylesMigrator";

    KQxOrphanStylesMigrator() : DMeSegmentMigrator(kName) {}

    void Migrate(DMeSegmentMigrationContext& context) override;
    DMeSegmentMigrationContext* AllocateContext(DMeSegment* segment) override;
};

/// Destroys every style of a stored version below 4, used or not. A host lists it only for a segment type that should
/// hold no styles.
class KQxBadStylesInDCSegmentMigrator : public DMeSegmentMigrator
{
public:
    static constexpr uint32_t kStep = 4;
    static constexpr const wchar_t* kName = L"KQxBadStylesInDCSegmentMigrator";

    KQxBadStylesInDCSegmentMigrator() : DMeSegmentMigrator(kName) {}

    void Migrate(DMeSegmentMigrationContext& context) override;
};
