/*
 * Stores a style's list of default entries and rebuilds its lookup index after loading. Load reads
 * the entry pointers, FixPtrs corrects and claims them, and the post-restore step then works with
 * the entries. The migrating methods do the same for older styles, but also drop obsolete entries,
 * count uses early and upgrade styles that are in a drawing.
 */
#include "kq/DMeMeta/KQxMeta.h"
#include "kq/stylekinds/KQxFixLayerInObjectStyleAttributeMigratorContext.h"
#include "kq/stylekinds/KQxObjectDefaultsMigrators.h"
#include "kq/stylekinds/KQxObjectDefaultsStyle.h"
#include "kq/stylekinds/ObjectDefaultsHistory.h"
#include "platform/os/HostModes.h"

namespace
{

using LayerFixContext = KQxFixLayerInObjectStyleAttributeMigratorContext;

// All versions are stored alike. These are the first that can be trusted in one respect.
constexpr uint16_t kFirstVersionWithoutRetiredKinds = 1;
constexpr uint16_t kFirstVersionWithReliableUseCount = 2;
constexpr uint16_t kFirstVersionWithReliableLayers = 3;
constexpr uint16_t kFirstVersionWithoutStrayDrawingKinds = 11;
constexpr uint16_t kCurrentVersion = 25;

} // namespace

const DMeMetaType& _InitMeta(const KQxObjectDefaultsStyle*)
{
    constexpr HNxGUID kClassGuid("1C4CFF13-4BB5-F10A-ACC7-19B8E54015F1");
    return kKQxLibrary.Persistent<KQxObjectDefaultsStyle, FWxStyle>(L"KQxObjectDefaultsStyle", kClassGuid,
                                                                    kCurrentVersion);
}

const DMeMetaType* KQxObjectDefaultsStyle::GetMeta() const
{
    return _GetMeta(this);
}

int32_t KQxObjectDefaultsStyle::GetVersion()
{
    return kCurrentVersion;
}

void KQxObjectDefaultsStyle::Save(DMeStream& stream) const
{
    SaveBase(stream, *this);
    WriteVector(stream, m_entries);
}

void KQxObjectDefaultsStyle::Load(DMeStream& stream)
{
    LoadBase(stream, *this);
    ReadVector(stream, m_entries);
}

void KQxObjectDefaultsStyle::LoadMigrate(DMeStream& stream)
{
    Load(stream);
    if (stream.StoredVersion() < kFirstVersionWithReliableUseCount)
        ResetUseCount();
}

void KQxObjectDefaultsStyle::FixPtrs(DMeMetaContext& context)
{
    FixBase(context, *this);
    FixUp(context, m_entries);

    // Claim is called through the corrected pointers, so this has to follow FixUp. An entry that
    // refuses the claim leaves the list, while null entries stay, and later loops have to test for
    // them.
    std::erase_if(m_entries, [](Entry* entry) { return entry && !entry->Claim(); });
}

HNxResult KQxObjectDefaultsStyle::PostRestore(DMeMetaContext& context)
{
    RestoreBase(context, *this);
    RebuildIndex();
    return {};
}

HNxResult KQxObjectDefaultsStyle::PostRestoreMigrate(DMeMetaContext& context)
{
    RestoreBase(context, *this);
    const uint16_t version = context.StoredVersion();
    // Dropping comes before RebuildIndex so that the index is built from the kept entries alone.
    DropObsoleteEntries(version);
    RebuildIndex();
    if (LayerFixContext::IsInDrawing(this))
    {
        // The host may change an entry that is restored after the style, which would then count its new styles twice.
        for (Entry* entry : m_entries)
        {
            // The entry clears its own mark in this call, so its later PostRestore does not count
            // the same uses again.
            if (entry)
                entry->CountRestoredUses();
        }
        ObjectDefaultsHistory::UpgradeInDrawing(*this, version);
    }
    if (LayerFixContext* layerFix = version < kFirstVersionWithReliableLayers ? LayerFixContext::Of(this) : nullptr)
        layerFix->Add_KQxObjectDefaultsStyle(this);
    return {};
}

void KQxObjectDefaultsStyle::DropObsoleteEntries(uint16_t storedVersion)
{
    const bool hasRetiredKinds = storedVersion < kFirstVersionWithoutRetiredKinds;
    // Version 0 is filtered everywhere, versions 1 to 10 only outside a drawing, and from 11 on
    // nothing is. Version 5 thus returns here inside a drawing but goes on elsewhere.
    if (!hasRetiredKinds &&
        (storedVersion >= kFirstVersionWithoutStrayDrawingKinds || LayerFixContext::IsInDrawing(this)))
        return;

    const auto isObsolete =
        hasRetiredKinds ? ObjectDefaultsHistory::IsRetiredKind : ObjectDefaultsHistory::IsDrawingOnlyKind;
    // The exchange empties m_entries while the loop walks the old list, so kept entries, null ones
    // included, go back in their former order. A retired entry is enlisted whatever the host; for
    // a drawing-only one it depends on the host test.
    for (Entry* entry : std::exchange(m_entries, {}))
    {
        if (!entry || !isObsolete(entry->InternalName()))
            m_entries.push_back(entry);
        else if (hasRetiredKinds || !HNxUtil::IsTessaro())
            KQxRemoveObsoleteDefaultsEntryContext::Enlist(GetSegment(), entry);
    }
}

HNxResult KQxObjectDefaultsStyle::Clone(KQxObjectDefaultsStyle* destination, DMeCloneCommander* commander) const
{
    CloneBase(commander, *this, destination);
    for (const Entry* entry : m_entries)
        destination->m_entries.push_back(commander->ClonePtr(entry));
    // The index is cloned pair by pair under the same names, not rebuilt from the cloned list.
    for (const auto& [name, entry] : m_entriesByName)
        destination->m_entriesByName.emplace(name, commander->ClonePtr(entry));
    return {};
}
