/*
 * Stores one defaults entry: its visible and internal names, its category, and references to a
 * layer and an object style. Load fills the stored pointers, FixPtrs corrects them, and only then
 * are the references' uses counted. Copying has two stages as well, with PostClone finishing the
 * references that Clone set up.
 */
#include "kq/DMeMeta/KQxMeta.h"
#include "kq/stylekinds/KQxObjectDefaultsStyleEntry.h"

namespace
{

constexpr uint16_t kFirstVersionWithTranslatingName = 1;
constexpr uint16_t kCurrentVersion = 1;

} // namespace

const DMeMetaType& _InitMeta(const KQxObjectDefaultsStyleEntry*)
{
    constexpr HNxGUID kClassGuid("D8577FC4-4D7D-F3F4-9A82-DB8D5EBD3482");
    return kKQxLibrary.Persistent<KQxObjectDefaultsStyleEntry, DMeVMeta, HNxTranslatingString>(
        L"KQxObjectDefaultsStyleEntry", kClassGuid, kCurrentVersion);
}

const DMeMetaType* KQxObjectDefaultsStyleEntry::GetMeta() const
{
    return _GetMeta(this);
}

void KQxObjectDefaultsStyleEntry::Save(DMeStream& stream) const
{
    SaveBase(stream, *this);
    WriteEmbedded(stream, m_visibleName);
    stream.Write(m_internalName, m_layer.Get(), m_objectStyle.Get(), m_category);
}

void KQxObjectDefaultsStyleEntry::Load(DMeStream& stream)
{
    LoadBase(stream, *this);
    // Version 0 held the visible name as a plain wide string, which Rename puts into the
    // translating string. The fields after it are the same in both layouts.
    if (stream.StoredVersion() < kFirstVersionWithTranslatingName)
        m_visibleName.Rename(stream.Read<std::wstring>());
    else
        ReadEmbedded(stream, m_visibleName);
    stream.Read(m_internalName, m_layer.Stored(), m_objectStyle.Stored(), m_category);
    // Marks the two references as read but not yet counted. CountRestoredUses clears the mark,
    // whether this entry's own PostRestore or the owning style's migration gets there first.
    m_hasUncountedUses = true;
}

void KQxObjectDefaultsStyleEntry::FixPtrs(DMeMetaContext& context)
{
    FixBase(context, *this);
    FixUp(context, m_layer.Stored(), m_objectStyle.Stored());
}

HNxResult KQxObjectDefaultsStyleEntry::PostRestore(DMeMetaContext& context)
{
    RestoreBase(context, *this);
    CountRestoredUses();
    return {};
}

void KQxObjectDefaultsStyleEntry::CountRestoredUses()
{
    // Testing and clearing in one step makes a second call return at once, so neither reference
    // has its PostRestore run twice for one load.
    if (!std::exchange(m_hasUncountedUses, false))
        return;
    m_layer.PostRestore();
    m_objectStyle.PostRestore();
}

HNxResult KQxObjectDefaultsStyleEntry::Clone(KQxObjectDefaultsStyleEntry* destination,
                                             DMeCloneCommander* commander) const
{
    CloneBase(commander, *this, destination);
    CloneEmbedded(commander, m_visibleName, destination->m_visibleName);
    destination->m_internalName = m_internalName;
    destination->m_category = m_category;
    m_layer.Clone(destination->m_layer, commander);
    m_objectStyle.Clone(destination->m_objectStyle, commander);
    return {};
}

HNxResult KQxObjectDefaultsStyleEntry::PostClone(const KQxObjectDefaultsStyleEntry* source,
                                                 DMeCloneCommander* commander)
{
    PostCloneBase(commander, *this, source);
    m_layer.PostClone();
    m_objectStyle.PostClone();
    return {};
}
