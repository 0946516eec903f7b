#pragma once

#include "platform/database/DMeSegmentMigrator.h"

class KQxObjectDefaultsStyleEntry;

// A host's segment type binds each migrator by its name, under the meta type of KQxObjectDefaultsStyle and its step.

/// The entries that restored styles have dropped. It does not delete them.
class KQxRemoveObsoleteDefaultsEntryContext final : public DMeSegmentMigrationContext
{
public:
    using Entries = DMeVector<KQxObjectDefaultsStyleEntry*>;

    void StartSegmentMigration() override { m_isStarted = true; }

    /// Adds the entry to the context of its style's segment. Without one the entry is left to the segment.
    static void Enlist(DMeSegment* segment, KQxObjectDefaultsStyleEntry* entry);
    Entries TakeEntries() { return std::exchange(m_entries, {}); }

private:
    bool m_isStarted = false;
    Entries m_entries;
};

/// Deletes the dropped entries once they are restored, and so have uses to give back. For the segment of the styles.
class KQxRemoveObsoleteDefaultsEntryMigrator final : public DMeSegmentMigrator
{
public:
    static constexpr const wchar_t* kName = L"KQxRemoveObsoleteDefaultsEntryMigrator";
    static constexpr uint32_t kStep = 10;

    KQxRemoveObsoleteDefaultsEntryMigrator() : DMeSegmentMigrator(kName) {}

    void Migrate(DMeSegmentMigrationContext& context) override;
    DMeSegmentMigrationContext* AllocateContext(DMeSegment* segment) override;
};

/// Has the host mend the hole table and revision entries of a drawing once all its styles are restored. For the last
/// segment.
class KQxChangeObjectDefaultStyleEntryMigrator final : public DMeSegmentMigrator
{
public:
    static constexpr const wchar_t* kName = L"KQxChangeObjectDefaultStyleEntryMigrator";
    static constexpr uint32_t kStep = 13;

    KQxChangeObjectDefaultStyleEntryMigrator() : DMeSegmentMigrator(kName) {}

    void Migrate(DMeSegmentMigrationContext& context) override;
};
