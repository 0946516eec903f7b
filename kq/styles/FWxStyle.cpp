/*
 * Keeps the state that all style kinds share, and compares a document's style with the library
 * style of the same name. MarkEdited counts edits, and SetUpdates, which the assignment calls,
 * brings the counters of two copies in step. GetUpdateStatus later combines these counters with a
 * comparison of the contents to tell which side has changed. GetReferencedStyles and
 * GetReferencedStylesHelper call each other to walk the styles that a style uses, with
 * m_isBeingWalked to end cycles.
 */
#include "kq/styles/FWxStyle.h"

#include "kq/DumpText.h"
#include "kq/styles/FWxStylesCollection.h"
#include "kq/styles/KQxGlobalStylesManager.h"
#include "kq/styles/KQxStyleEvent.h"
#include "kq/styles/StyleAssetLibraries.h"
#include "platform/util/ScopeGuards.h"
#include "platform/xml/KQxXmlElement.h"

namespace
{

constexpr uint32_t kOrdinaryTextColor = 8;

/// The label of a small number, or "???" for a number without one.
template <class Value>
const wchar_t* LabelOf(Value value, std::initializer_list<const wchar_t*> labels)
{
    const auto index = static_cast<size_t>(value);
    return index < labels.size() ? labels.begin()[index] : L"???";
}

} // namespace

FWxStyle::FWxStyle(const std::wstring& name, FWxStyleEditFlag editFlag) : m_editFlag(editFlag)
{
    // The segment that the style is made in decides this; for a document style the map stays
    // unset.
    if (IsLibraryStyle())
        m_languages.emplace();
    FWxStyle::SetStyleName(name);
}

FWxStyle::FWxStyle(const DMeStream* stream) : DMeIDed(stream) {}

FWxStyle::~FWxStyle() = default;

void FWxStyle::Dump_Name(DMeDumpNames& names) const
{
    DMeIDed::Dump_Name(names);
    names.push_back(DumpText::Quoted(m_name));
}

void FWxStyle::Dump_Children(DMeChildrenType type, DMeDumpChildren& children) const
{
    DMeIDed::Dump_Children(type, children);
    if (type != DMeChildrenType::kDefault)
        return;
    FWxStyleRefs styles;
    GetReferencedStyles(styles, kAllReferences);
    for (const DMeRef<FWxStyle>& style : styles)
        children.Add(style.GetTarget());
}

void FWxStyle::Dump_Attributes(DMeDumpAttrs& attributes) const
{
    DMeIDed::Dump_Attributes(attributes);
    attributes.Add(L"StyleName", m_name);
    attributes.Add(L"InternalName", m_internalName);
    attributes.Add(L"StyleDesc", m_description);
    attributes.Add(L"UseCount", m_useCount);
    attributes.Add(L"TransCount", m_transCount);
    attributes.Add(L"IsDefault", m_isDefault);
    attributes.Add(L"RecalculateUseCount", m_recalculateUseCount);
    attributes.Add(L"DupliateStyle", m_dupliateStyle);
    attributes.Add(L"UpdatesCounter", m_updatesCounter);
    attributes.Add(L"SourceUpdates", m_sourceUpdates);
    if (m_editFlag == ModDel)
        attributes.Add(L"StyleEditFlag", L"ModDel");
    if (!IsModifiable())
        attributes.Add(L"StyleEditFlag", L"NotMod");
    if (m_editFlag == NotModDel)
        attributes.Add(L"StyleEditFlag", L"NotModDel");
    attributes.Add(L"EditChange", LabelOf(m_editChange, {L"NoChange", L"Update"}));
    attributes.Add(L"UpdatePolicy", LabelOf(m_updatePolicy, {L"Never", L"Prompt", L"Always"}));
    attributes.Add(L"PurgePolicy", LabelOf(m_purgePolicy, {L"Automatic", L"Manual"}));
}

FWxStyle& FWxStyle::operator=(const FWxStyle& other)
{
    if (this == &other)
        return *this;
    DMeIDed::operator=(other);
    m_description = other.m_description;
    SetCategory(other.GetCategory());
    // Hands on the texts for one language only; what the other style has in further languages is
    // not copied.
    if (IsLibraryStyle())
    {
        AddDescriptionTranslation(GetStyleLanguage(), m_description);
        AddCategoryTranslation(GetStyleLanguage(), other.GetCategory());
    }
    // This may change the other style too, although it is const: its counters are mutable, and a
    // copy into the library resets them.
    SetUpdates(&other, this);
    return *this;
}

bool FWxStyle::operator==(const FWxStyle& other) const
{
    return m_description == other.m_description;
}

uint32_t FWxStyle::TextColorInStylesEditor() const
{
    return kOrdinaryTextColor;
}

const std::wstring& FWxStyle::GetVeltrinLibraryId() const
{
    return HNxUtil::EmptyString();
}

bool FWxStyle::IsLibraryStyle() const
{
    return GetSegment() == KQxGlobalStylesManager::LibrarySegment();
}

// Goes by the collection, whereas IsLibraryStyle goes by the segment. A style without a collection
// is therefore not cached, wherever it lives.
bool FWxStyle::IsCached() const
{
    return m_owningCollection.HasTarget() && m_owningCollection->IsLocalCollection();
}

bool FWxStyle::Delete()
{
    // The order matters: a style that may not be deleted must not have left its collection by the
    // time this returns false.
    if (!IsDeleteable() || !LeaveOwningCollection())
        return false;
    DMe::Delete(this);
    return true;
}

bool FWxStyle::LeaveOwningCollection()
{
    FWxStylesCollection* collection = m_owningCollection.GetTarget();
    // Having no collection counts as success, so a style that was never added can still be
    // deleted.
    return !collection || collection->RemoveEntry(collection->FindEntryOf(*this)).IsSet();
}

void FWxStyle::MarkEdited(uint16_t bits)
{
    ++m_updatesCounter;
    // Bits add up until kNoChange clears them. The counter is separate, so clearing the bits does
    // not make the style look unedited.
    m_editChange = bits == kNoChange ? kNoChange : m_editChange | bits;
}

void FWxStyle::NotifyOfEdits()
{
    if (!IsDirty())
        return;
    FWxStyleEditEvent event(this, 0, m_editChange);
    DMeNotifier::NotifyOf(event, DMeNotifier::kAfter);
    // Cleared only after NotifyOf has returned; until then IsDirty still answers true.
    MarkEdited(kNoChange);
}

// Leaves m_sourceUpdates alone, so the style still knows which state of the library copy it was
// last in step with.
void FWxStyle::CleanStyleEdits()
{
    m_updatesCounter = 0;
    m_editChange = kNoChange;
}

void FWxStyle::SetUpdates(const FWxStyle* from, FWxStyle* to)
{
    // A copy into the library counts as a change of the library style, so other documents see it
    // as newer. With a library counter of 4, both it and the source's m_sourceUpdates become 5,
    // and the source has no edits left.
    if (to->IsLibraryStyle() && !from->IsLibraryStyle())
    {
        to->m_sourceUpdates = 0;
        from->m_updatesCounter = 0;
        from->m_sourceUpdates = ++to->m_updatesCounter;
        return;
    }
    // A copy from the library remembers the library's counter. One from another document style
    // takes over what that style remembered, and so is compared with the same state of the
    // library.
    to->m_sourceUpdates = from->IsLibraryStyle() ? from->m_updatesCounter : from->m_sourceUpdates;
    to->m_updatesCounter = 0;
}

// The match is by name, so a style renamed on one side only no longer finds its counterpart.
const FWxStyle* FWxStyle::FindLibraryCopy(const std::wstring& libraryId) const
{
    const std::string& collectionName = GetInternalStylesCollectionName();
    const std::wstring id = libraryId.empty() ? StyleAssetLibraries::ActiveId(collectionName) : libraryId;
    const FWxStylesCollection* library = KQxGlobalStylesManager::GetInstance().GetStylesCollection(collectionName, id);
    return library->GetStyleByName(m_name, id, KQxStyleTypes::kDocumentFirst).GetTarget();
}

FWxStyle::UpdateStatus FWxStyle::GetUpdateStatus(const std::wstring& libraryId) const
{
    using enum UpdateStatus;
    const bool isEdited = m_updatesCounter != 0;
    if (!IsCached())
        return isEdited ? kLibraryNewer : kInSync;

    const FWxStyle* libraryCopy = FindLibraryCopy(libraryId);
    if (!libraryCopy)
        return isEdited ? kLocallyEdited : kInSync;
    // Equal contents settle the matter, whatever the counters say.
    if (*libraryCopy == *this)
        return kInSync;
    // The library copy has not moved since, so the difference must come from this side, even if
    // the edit counter was reset in between. With 5 remembered, a library counter of 5 gives
    // kLocallyEdited; 6 gives kLibraryNewer without local edits and kBothChanged with them.
    if (libraryCopy->m_updatesCounter == m_sourceUpdates)
        return kLocallyEdited;
    return isEdited ? kBothChanged : kLibraryNewer;
}

FWxStyle::PurgeStatus FWxStyle::GetPurgeStatus(const std::wstring& libraryId) const
{
    if (!IsDeleteable() || !IsCached())
        return PurgeStatus::kNotPurgeable;
    // Under the manual policy the library is not consulted, so kEqualToLibrary is never the
    // answer.
    if (m_purgePolicy == PurgePolicy::kManual)
        return PurgeStatus::kPurgeable;
    const FWxStyle* libraryCopy = FindLibraryCopy(libraryId);
    return libraryCopy && *this == *libraryCopy ? PurgeStatus::kEqualToLibrary : PurgeStatus::kPurgeable;
}

FWxStyle::ReferenceStatus FWxStyle::GetReferenceStatus(const std::wstring& libraryId) const
{
    if (!IsCached())
        return ReferenceStatus::kNotInDocument;
    return FindLibraryCopy(libraryId) ? ReferenceStatus::kInLibrary : ReferenceStatus::kNotInLibrary;
}

void FWxStyle::GetReferencedStyles(FWxStyleRefs& styles, EGetReferencedStylesOptions options) const
{
    GetReferencedStyles(styles, nullptr, {}, options);
}

void FWxStyle::GetReferencedStylesHelper(const DMeRef<FWxStyle>& style, FWxStyleRefs& styles, Paths* paths,
                                         const std::wstring& prefix, EGetReferencedStylesOptions options) const
{
    if (!style.HasTarget())
        return;
    styles.push_back(style);
    std::wstring path;
    // Keeps a copy of the path, since a reference into the vector could dangle once the recursion
    // appends more. If A uses B and B uses C, the paths are "A\B" and "A\B\C".
    if (paths)
        path = paths->emplace_back(FormatFullyQualifiedStyleName(prefix, style->m_name));

    // Marks this style, not the one it refers to, so that a style which uses itself is listed but
    // not entered. If A and B use each other, a walk from A lists B, then A, and stops.
    const ScopedValue walking(m_isBeingWalked, true);
    if (!(options & kDirectReferencesOnly) && !style->m_isBeingWalked)
        style->GetReferencedStyles(styles, paths, path, options);
}

void FWxStyle::ReplaceStyle(const DMeRef<FWxStyle>& oldStyle, const DMeRef<FWxStyle>& newStyle)
{
    if (IsCached() && oldStyle.HasTarget() && newStyle.HasTarget())
        DoReplaceStyle(oldStyle, newStyle);
}

void FWxStyle::LoadExtendAttributes(const KQxXmlElement& element, int32_t version)
{
    if (const auto auxData = element.find(L"AuxData"); auxData != element.end())
    {
        // Auxiliary data that the style already has is loaded into, not replaced by a new object.
        if (!GetObAuxData())
            SetObAuxData(std::make_shared<DMeAuxData>());
        GetObAuxData()->LoadFromXML(*auxData);
    }
    // Runs whether or not there was an "AuxData" element, as the kind's own attributes do not
    // depend on it.
    DeserializeExtendAttributes(element, version);
}
