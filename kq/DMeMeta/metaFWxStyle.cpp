/*
 * Stores, loads and clones styles, and brings older stored versions up to the current form. Load
 * reads the current version; LoadMigrate reads older ones and hands those below 3 to
 * LoadEarlyForm. The owning collection is usable only after FixPtrs, so the repairs that need it
 * wait for PostRestore or PostRestoreMigrate. The latter also enlists styles in the contexts of
 * two segment migrators. A clone finds its collection in PostClone.
 */
#include "kq/DMeMeta/EarlyStyleForms.h"
#include "kq/DMeMeta/KQxMeta.h"
#include "kq/styles/FWxStylesCollection.h"
#include "kq/styles/InternalNames.h"
#include "kq/styles/KQxGlobalStylesManager.h"
#include "kq/styles/KQxLocalStylesManager.h"
#include "kq/styles/KQxStyleMigrators.h"
#include "platform/database/DMeSegment.h"
#include "platform/interfaces/IFxSegments.h"
#include "platform/os/HostModes.h"

namespace
{

constexpr uint16_t kFirstVersionWithPolicies = 1;
constexpr uint16_t kFirstVersionWithOwnTexts = 3;
constexpr uint16_t kFirstVersionVerified = 3;
constexpr uint16_t kFirstVersionNeverMisplaced = 4;
constexpr uint16_t kCurrentVersion = 5;

void EnlistAsPossiblyMisplaced(FWxStyle& style)
{
    if (auto* context = DMe::SegmentMigrationContextDMeRef(style.GetSegment(), _GetMeta<FWxStyle>(),
                                                           KQxBadStylesInDCSegmentMigrator::kStep))
    {
        context->Add(&style);
    }
}

// Prefers the styles segment named by the segment's host, so that styles from several segments of
// one host are gathered in a single context. Without such a segment the style's own is used, and
// without a context nothing happens.
void EnlistAsPossibleOrphan(FWxStyle& style)
{
    DMeSegment* segment = style.GetSegment();
    if (const auto* host = DMe::InterfaceOf<IFxSegments>(segment); host && host->GetStylesSegment())
        segment = host->GetStylesSegment();
    if (auto* context = dynamic_cast<KQxOrphanStylesMigrationContext*>(
            DMe::SegmentMigrationContext(segment, _GetMeta<FWxStyle>(), KQxOrphanStylesMigrator::kStep)))
    {
        context->Styles().push_back(&style);
    }
}

// Null if the style's database has no local styles manager, which PostClone takes as a sign to try
// the global library.
FWxStylesCollection* DocumentCollectionFor(const FWxStyle& style)
{
    const KQxLocalStylesManager* manager = KQxLocalStylesManager::Of(DMe::DatabaseOf(&style));
    return manager ? manager->GetStylesCollection(style.GetInternalStylesCollectionName(), {}) : nullptr;
}

} // namespace

const DMeMetaType& _InitMeta(const KQxNameDesc*)
{
    constexpr HNxGUID kClassGuid("46A08D4B-4753-1AAE-758E-04B2666E3093");
    return kKQxLibrary.Value<KQxNameDesc>(L"KQxNameDesc", kClassGuid, 0);
}

// The category, which PostClone also puts into such an entry, is not part of the stored form.
void KQxNameDesc::Load(DMeStream& stream)
{
    stream.Read(name, description);
}

const DMeMetaType& _InitMeta(const FWxStyle*)
{
    constexpr HNxGUID kClassGuid("FDA6D021-11D2-938F-6000-A1B70B02ECB0");
    return kKQxLibrary.Abstract<FWxStyle, DMeIDed, KQxNameDesc>(L"FWxStyle", kClassGuid, kCurrentVersion);
}

const DMeMetaType* FWxStyle::GetMeta() const
{
    return _GetMeta(this);
}

void FWxStyle::Save(DMeStream& stream) const
{
    SaveBase(stream, *this);
    stream.Write(m_isDefault, m_useCount, m_editFlag, m_updatePolicy, m_purgePolicy, m_owningCollection);
    stream.Write(m_name, m_description, m_sourceUpdates, m_internalName);
}

void FWxStyle::Load(DMeStream& stream)
{
    LoadBase(stream, *this);
    stream.Read(m_isDefault, m_useCount, m_editFlag, m_updatePolicy, m_purgePolicy, m_owningCollection);
    stream.Read(m_name, m_description, m_sourceUpdates, m_internalName);
    // Comes last because it also clears the update counter, which was read only to keep the stream
    // in step.
    ForgetRunningState();
}

// The texts and the use count are settled here, since the style's collection and its users may be restored before it.
void FWxStyle::LoadMigrate(DMeStream& stream)
{
    ForgetRunningState();
    LoadBase(stream, *this);
    if (stream.StoredVersion() < kFirstVersionWithOwnTexts)
        return LoadEarlyForm(stream);

    stream.Read(m_isDefault);
    // Signed and widened: a count of 40000 had been stored as -25536, which the test at the end
    // notices and has counted again.
    m_useCount = stream.Read<int16_t>();
    stream.Read(m_editFlag, m_updatePolicy, m_purgePolicy, m_owningCollection, m_name, m_description);
    stream.Read<uint16_t>(); // The library's update counter, which means nothing in another process.
    stream.Read(m_internalName);

    // These versions had only 16 bits for the count, which may have wrapped.
    if (m_useCount <= 0)
        ResetUseCount();
}

void FWxStyle::LoadEarlyForm(DMeStream& stream)
{
    if (stream.StoredVersion() < kFirstVersionWithPolicies)
    {
        // The collection itself was counted as a user.
        m_useCount = static_cast<int32_t>(stream.Read<uint32_t>() - 1);
        stream.Read(m_name, m_editFlag, m_owningCollection);
        // Version 0 stored no internal name, so it is made from the display name. The form has no
        // description, default mark or policies either.
        AssignInternalName(m_name, false);
        return;
    }

    // Version 1 exists in two forms. The early builds of release 9 stored neither the purge policy
    // nor the internal name, and reading these regardless would shift every field after them.
    // Version 2 always has both.
    const bool isShortForm = stream.StoredVersion() == kFirstVersionWithPolicies && IsEarlyRelease(stream);
    stream.Read(m_isDefault, m_useCount, m_editFlag, m_updatePolicy);
    if (!isShortForm)
        stream.Read(m_purgePolicy);
    stream.Read(m_owningCollection);
    LanguageMap languages;
    ReadMap(stream, languages);
    stream.Read<uint32_t>(); // No longer used.
    if (!isShortForm)
        stream.Read(m_internalName);

    // The texts used to be stored per language. The first entry of the map supplies the style's
    // own texts and the others are dropped; an empty map leaves the texts as they are.
    if (!languages.empty())
    {
        m_name = languages.begin()->second.name;
        m_description = languages.begin()->second.description;
    }
    // Must follow the texts, since the internal name is derived from the display name.
    RepairBlankInternalName();
}

void FWxStyle::ForgetRunningState()
{
    CleanStyleEdits();
    m_dupliateStyle = 0;
    m_sourceUpdates = 0;
    m_transCount = 0;
    m_recalculateUseCount = false;
    m_languages.reset();
}

void FWxStyle::FixPtrs(DMeMetaContext& context)
{
    FixBase(context, *this);
    FixUp(context, m_owningCollection);
}

HNxResult FWxStyle::PostRestore(DMeMetaContext& context)
{
    RestoreBase(context, *this);
    VerifyStyle();
    RepairBlankInternalName();
    return {};
}

HNxResult FWxStyle::PostRestoreMigrate(DMeMetaContext& context)
{
    RestoreBase(context, *this);
    // Version 2 is not verified but enlisted for both migrators, version 3 is verified and
    // enlisted for both, and version 4 is verified and enlisted only as a possible orphan.
    const uint16_t version = context.StoredVersion();
    if (version >= kFirstVersionVerified)
        VerifyStyle();
    RepairBlankInternalName();

    // The repairs above apply here too; only the enlisting is left out.
    if (HNxUtil::IsTessaro())
        return {};
    if (version < kFirstVersionNeverMisplaced)
        EnlistAsPossiblyMisplaced(*this);
    EnlistAsPossibleOrphan(*this);
    return {};
}

// Recognises a blank name by its length: one that has the prefix and is no longer than the name
// made from an empty text has nothing after the prefix. It is cleared first, so that it does not
// stand in the way of one made from the display name.
void FWxStyle::RepairBlankInternalName()
{
    // Earlier releases made an internal name, "1:" and a line feed, even of an empty display name.
    if (HasInternalNamePrefix(m_internalName) && m_internalName.size() == MakeInternalName({}).size())
        SetInternalName({});
    AssignInternalName(m_name, false);
}

// Puts a style that has lost its collection into the document's collection of its kind. If the
// document has none, the style stays without one.
void FWxStyle::VerifyStyle()
{
    if (m_owningCollection.HasTarget())
        return;
    if (FWxStylesCollection* collection = DocumentCollectionFor(*this))
        collection->AddStyleUnique(this);
}

HNxResult FWxStyle::Clone(FWxStyle* destination, DMeCloneCommander* commander) const
{
    CloneBase(commander, *this, destination);
    // The use count, the default mark and the owning collection are not copied, since they belong
    // to the source's place in its own collection.
    destination->m_name = m_name;
    destination->m_description = m_description;
    destination->m_internalName = m_internalName;
    destination->m_editFlag = m_editFlag;
    destination->m_updatePolicy = m_updatePolicy;
    destination->m_purgePolicy = m_purgePolicy;
    SetUpdates(this, destination);
    return {};
}

// Enters the clone in the collection of the database it now lives in. Without one, a clone in a
// transient segment goes to the global library's collection, and any other clone is entered
// nowhere.
HNxResult FWxStyle::PostClone(const FWxStyle* source, DMeCloneCommander* commander)
{
    PostCloneBase(commander, *this, source);
    if (FWxStylesCollection* collection = DocumentCollectionFor(*this))
    {
        collection->AddStyle(this);
    }
    else if (GetSegment() && GetSegment()->IsTransient())
    {
        KQxGlobalStylesManager::GetInstance()
            .GetStylesCollection(GetInternalStylesCollectionName(), GetVeltrinLibraryId())
            ->AddStyle(this);
        // Replaces whatever translations there were by a single entry, in the style's own
        // language.
        m_languages.emplace().try_emplace(GetStyleLanguage(), KQxNameDesc{m_name, m_description, GetCategory()});
    }
    return {};
}
