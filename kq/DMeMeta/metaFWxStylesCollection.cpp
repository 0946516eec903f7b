/*
 * Stores and loads style collections, including several older forms. What is read about the styles
 * waits in m_stored, as its pointers cannot be followed before the fix-up. From version 2 on,
 * FixPtrs then moves them into m_styles. Versions 0 and 1 hold references instead, which stay in
 * m_stored until EnterEarlyStyles enters the styles by name. Loading, pointer fix-up and
 * post-restore must therefore run in this order.
 */
#include "kq/DMeMeta/EarlyStyleForms.h"
#include "kq/DMeMeta/KQxMeta.h"
#include "kq/styles/FWxStylesCollection.h"
#include "kq/styles/KQxStylesManager.h"

namespace
{

constexpr uint16_t kFirstVersionWithName = 1;
constexpr uint16_t kFirstVersionWithPointers = 2;
constexpr uint16_t kFirstVersionWithColors = 3;
constexpr uint16_t kFirstVersionWithViewAnnotation = 4;
constexpr uint16_t kCurrentVersion = 5;

} // namespace

const DMeMetaType& _InitMeta(const FWxStylesCollection*)
{
    constexpr HNxGUID kClassGuid("FDA6D020-11D2-938F-6000-A1B70B02ECB0");
    return kKQxLibrary.Persistent<FWxStylesCollection, DMeIDed>(L"FWxStylesCollection", kClassGuid, kCurrentVersion);
}

const DMeMetaType* FWxStylesCollection::GetMeta() const
{
    return _GetMeta(this);
}

void FWxStylesCollection::Save(DMeStream& stream) const
{
    SaveBase(stream, *this);
    stream.Write(m_internalName, m_defaultStyle.GetTarget(), m_manager);
    // Built as the map of bare pointers that LoadStylePointers reads back. The end is only a hint
    // for inserting: it saves searching when the names arrive in order and does no harm otherwise.
    decltype(StoredStyles::pointers) pointers;
    for (const auto& [name, style] : m_styles)
        pointers.emplace_hint(pointers.end(), name, style.GetTarget());
    WriteMap(stream, pointers);
    stream.Write(m_collectionLocale, m_libraryId);
}

void FWxStylesCollection::Load(DMeStream& stream)
{
    LoadBase(stream, *this);
    LoadStylePointers(stream);
    stream.Read(m_collectionLocale, m_libraryId);
}

void FWxStylesCollection::LoadStylePointers(DMeStream& stream)
{
    m_stored = std::make_unique<StoredStyles>();
    stream.Read(m_internalName, m_stored->defaultPointer, m_manager);
    ReadMap(stream, m_stored->pointers);
}

void FWxStylesCollection::LoadMigrate(DMeStream& stream)
{
    LoadBase(stream, *this);
    const uint16_t version = stream.StoredVersion();
    if (version < kFirstVersionWithPointers)
    {
        LoadEarlyForm(stream);
    }
    else
    {
        LoadStylePointers(stream);
        // Only version 2 from an early build of release 9 has a locale of 16 bits; reading 32
        // would take two bytes of the data after it. None of these older versions has a library id
        // to read.
        const bool hasShortLocale = version == kFirstVersionWithPointers && IsEarlyRelease(stream);
        m_collectionLocale = hasShortLocale ? stream.Read<uint16_t>() : stream.Read<uint32_t>();
    }

    // Placed after both branches, as either may have read a name that has since changed.
    if (version < kFirstVersionWithColors && m_internalName == kEarlyRenderingCollectionName)
        m_internalName = KQxStylesManager::c_RenderingCollection.Name();
    if (version < kFirstVersionWithViewAnnotation && m_internalName == "ViewAnnotationStyle")
        m_internalName = KQxStylesManager::c_ViewAnnotationCollection.Name();
}

void FWxStylesCollection::LoadEarlyForm(DMeStream& stream)
{
    if (stream.StoredVersion() < kFirstVersionWithName)
    {
        // A number without a collection gives an empty name.
        m_internalName = CollectionNameOfKindNumber(stream.Read<uint32_t>());
        stream.Read<std::wstring>(); // No longer used.
    }
    else
    {
        stream.Read(m_internalName);
    }
    m_stored = std::make_unique<StoredStyles>();
    ReadMap(stream, m_stored->references);
    stream.Read(m_manager, m_defaultStyle);
}

void FWxStylesCollection::FixPtrs(DMeMetaContext& context)
{
    FixBase(context, *this);
    // Takes the stored form out of the member, so it is freed on return and a second call would
    // find nothing. One of the loaders must have filled it before.
    const std::unique_ptr<StoredStyles> stored = std::move(m_stored);
    FixUp(context, stored->defaultPointer, m_manager, stored->pointers);
    m_defaultStyle = stored->defaultPointer;
    // Only now, with the pointers fixed up, can they be turned into the entries of m_styles.
    m_styles.insert(stored->pointers.begin(), stored->pointers.end());
}

void FWxStylesCollection::FixPtrsMigrate(DMeMetaContext& context)
{
    if (context.StoredVersion() >= kFirstVersionWithPointers)
        return FixPtrs(context);
    // The references are fixed up but left in m_stored, because EnterEarlyStyles still needs them.
    FixBase(context, *this);
    FixUp(context, m_stored->references, m_manager, m_defaultStyle);
}

HNxResult FWxStylesCollection::PostRestore(DMeMetaContext& context)
{
    RestoreBase(context, *this);
    ValidateCollection();
    TranslateStyle(false);
    RepairStyleNames();
    return {};
}

HNxResult FWxStylesCollection::PostRestoreMigrate(DMeMetaContext& context)
{
    RestoreBase(context, *this);
    if (context.StoredVersion() < kFirstVersionWithPointers)
    {
        // Has to be first: for versions 0 and 1 nothing has been put into m_styles up to here.
        EnterEarlyStyles();
        MigrateVeltrinDefinitions();
        MigrateStyleNames();
        return {};
    }
    ValidateCollection();
    TranslateStyle(true);
    MigrateVeltrinDefinitions();
    MigrateStyleNames();
    RepairStyleNames();
    return {};
}

void FWxStylesCollection::EnterEarlyStyles()
{
    const std::unique_ptr<StoredStyles> stored = std::move(m_stored);
    for (const auto& [storedName, style] : stored->references)
    {
        // A style without a collection is left to the orphan migrator.
        if (!style.HasTarget() || !style->GetOwningCollection().HasTarget())
            continue;

        // Named twice, so that a missing internal name is made from the name without its number.
        std::wstring name = storedName;
        FWxStyle::RepairStyleName(name);
        style->SetStyleName(name);
        EnterUnique(name, *style);
    }
    if (m_defaultStyle.HasTarget())
    {
        // The mark and the use count are set here because the early form names the default style
        // only in the collection.
        m_defaultStyle->SetDefault(true);
        m_defaultStyle->IncrementUseCountAfterReset(FWxStyle::kNoOwner);
    }
    // The early form has no locale, so the current one is assumed.
    m_collectionLocale = GetCurrentLCID();
}
