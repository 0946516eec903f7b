#include "kq/styles/FWxStylesCollection.h"

#include "kq/DumpText.h"
#include "kq/assets/FWxVeltrinStyleBase.h"
#include "kq/styles/InternalNames.h"
#include "kq/styles/KQxGlobalStylesManager.h"
#include "kq/styles/KQxStyleEvent.h"
#include "kq/styles/KQxStyleRef.h"
#include "platform/database/DMeInterfaceSet.h"
#include "platform/interfaces/IFxStyles.h"
#include "platform/util/Format.h"

#include <algorithm>

namespace
{

constexpr LCID kInvariantLocale = 127;

bool g_isLocaleUsable = false;

void Raise(KQxStyleEvent event, uint64_t phases)
{
    DMeNotifier::NotifyOf(event, phases);
}

/// Appends "-1", "-2" and so on, from the first number, until the name is free.
/// @return the number, or 0 when the name was free without one.
template <class IsTaken>
uint32_t NumberUntilFree(std::wstring& name, IsTaken isTaken, uint32_t first = 1)
{
    const size_t length = name.size();
    uint32_t number = 0;
    while (isTaken(name))
    {
        number = std::max(number + 1, first);
        name.replace(length, std::wstring::npos, L'-' + std::to_wstring(number));
    }
    return number;
}

std::wstring Repaired(std::wstring name)
{
    FWxStyle::RepairStyleName(name);
    return name;
}

} // namespace

FWxStylesCollection::FWxStylesCollection(const std::string& internalName, KQxStylesManager* manager,
                                         const std::wstring& libraryId)
    : m_internalName(internalName),
      m_manager(manager),
      m_collectionLocale(GetCurrentLCID()),
      m_translationLocale(m_collectionLocale),
      m_libraryId(libraryId)
{
    GetCollectionFileLastWriteTime(m_lastUpdated);
}

FWxStylesCollection::FWxStylesCollection(const DMeStream* stream) : DMeIDed(stream) {}

FWxStylesCollection::~FWxStylesCollection()
{
    while (!m_styles.empty())
    {
        const auto [name, style] = *m_styles.begin();
        const FWxStylesCollection* owner = style.HasTarget() ? style->GetOwningCollection().GetTarget() : nullptr;
        if (style.HasTarget() && (!owner || owner == this))
            style->Delete();
        if (const auto entry = m_styles.find(name); entry != m_styles.end())
            EraseEntry(entry);
    }
}

void FWxStylesCollection::Dump_Name(DMeDumpNames& names) const
{
    DMeIDed::Dump_Name(names);
    names.push_back(DumpText::Quoted(HNx::MakeWideString(m_internalName)));
    names.push_back(HNx::FormatString16(L"[num={}]", GetStylesCount()));
}

void FWxStylesCollection::Dump_Children(DMeChildrenType type, DMeDumpChildren& children) const
{
    DMeIDed::Dump_Children(type, children);
    if (type != DMeChildrenType::kDefault)
        return;
    if (m_defaultStyle.HasTarget())
        children.AddGroup(L"[DefaultStyle]", {m_defaultStyle.GetTarget()});
    for (const FWxStyle* style : GetOwnStyles())
        children.Add(style);
}

void FWxStylesCollection::Dump_Attributes(DMeDumpAttrs& attributes) const
{
    DMeIDed::Dump_Attributes(attributes);
    attributes.Add(L"VeltrinLibId", m_libraryId);
    attributes.Add(L"CollectionLocale", m_collectionLocale);
    attributes.Add(L"TranslationLocale", m_translationLocale);
    attributes.Add(L"LastUpdated", L"[VT_CLSID](" + DumpText::DateAndTime(m_lastUpdated) + L")");
    if (m_migratedNames.empty())
        return;
    DMeDumpAttrs::Table rows;
    for (const auto& [oldName, currentName] : m_migratedNames)
        rows.push_back({oldName, currentName});
    attributes.AddTable(L"MigrationStyleNameMap", std::move(rows));
}

void FWxStylesCollection::TestLocale()
{
    g_isLocaleUsable = HNx::Collate(HNxUtil::GetRunningLanguageID(), L"a", L"b").has_value();
}

bool FWxStylesCollection::IsLocaleUsable()
{
    return g_isLocaleUsable;
}

int FWxStylesCollection::CaseInsensitiveCompare(std::wstring_view a, std::wstring_view b)
{
    const std::optional<int> order = HNx::Collate(g_isLocaleUsable ? GetCurrentLCID() : kInvariantLocale, a, b);
    return order ? *order : HNx::CompareNoCase(a, b);
}

KQxStylesManager* FWxStylesCollection::GetStylesManager() const
{
    return IsLocalCollection() ? m_manager.GetTarget() : &KQxGlobalStylesManager::GetInstance();
}

bool FWxStylesCollection::IsAssetBacked() const
{
    return KQxStylesManager::StyleFromVeltrinLibrary(m_internalName);
}

FWxStyle* FWxStylesCollection::AddStyle(FWxStyle* style)
{
    if (!style || style->GetInternalStylesCollectionName() != m_internalName)
        return nullptr;
    return ReclaimIfHeld(*style, FindEntry(style->GetStyleName())) ? style : Add(style, style->GetStyleName());
}

DMeRef<FWxStyle> FWxStylesCollection::AddStyle(const DMeRef<FWxStyle>& style)
{
    return AddStyle(style.GetTarget());
}

bool FWxStylesCollection::AddStyleUnique(FWxStyle* style, std::wstring* formerName)
{
    if (!style)
        return false;
    const auto named = FindEntry(style->GetStyleName());
    if (ReclaimIfHeld(*style, named))
        return false;

    // The entry found under the style's name tells whether the name is free, unless its repair changes it.
    if (named == m_styles.end() && FWxStyle::IsRepairedStyleName(style->GetStyleName()))
        return AddUnderName(*style, style->GetStyleName(), /*isRenamed=*/false);
    std::wstring name = style->GetStyleName();
    const bool wasRepaired = FWxStyle::RepairStyleName(name);
    const bool isTaken = name == style->GetStyleName() ? named != m_styles.end() : FindEntry(name) != m_styles.end();
    if (isTaken)
        NumberTakenName(name);
    const bool isRenamed = wasRepaired || isTaken;
    if (isRenamed && formerName)
        *formerName = style->GetStyleName();
    return AddUnderName(*style, name, isRenamed);
}

bool FWxStylesCollection::ReclaimIfHeld(FWxStyle& style, StyleMap::const_iterator named)
{
    // Only a style that calls this collection its own is worth a search under other names.
    const auto holdsStyle = [&](const auto& entry) { return entry.second.GetTarget() == &style; };
    const bool isHeld = (named != m_styles.end() && holdsStyle(*named)) ||
                        (style.GetOwningCollection().GetTarget() == this && std::ranges::any_of(m_styles, holdsStyle));
    if (isHeld)
        style.SetOwningCollection(this);
    return isHeld;
}

bool FWxStylesCollection::AddUnderUniqueName(FWxStyle& style, std::wstring name)
{
    const bool isRenamed = UniqueName(name);
    return AddUnderName(style, name, isRenamed);
}

bool FWxStylesCollection::AddUnderName(FWxStyle& style, const std::wstring& name, bool isRenamed)
{
    if (isRenamed)
        style.SetStyleName(name);
    if (style.GetInternalStylesCollectionName() != m_internalName)
        return isRenamed;
    // A library collection announces nothing, so the name, which is repaired already, goes straight in.
    if (IsLocalCollection())
        Add(&style, isRenamed ? name : style.GetStyleName());
    else
        Enter(&style, name, /*isAnnounced=*/false);
    return isRenamed;
}

FWxStyle* FWxStylesCollection::Add(const DMeRef<FWxStyle>& style, std::wstring name)
{
    // The observers of each event may delete the style.
    const bool isAnnounced = IsLocalCollection() && !GetLibraryCollection()->FindOwnStyle(name);
    if (isAnnounced)
        Raise({DMe::DatabaseOf(this), m_internalName, KQxStyleEvent::kAddingStyleName, name}, DMeNotifier::kBefore);
    if (!style.HasTarget())
        return nullptr;

    FWxStyle::RepairStyleName(name);
    return Enter(style, name, isAnnounced);
}

FWxStyle* FWxStylesCollection::Enter(const DMeRef<FWxStyle>& style, const std::wstring& name, bool isAnnounced)
{
    const bool isEntered = TryEnter(*style, name);
    if (!isEntered)
        AddUnderUniqueName(*style, name);
    else if (style->IsDefault())
        SetDefaultStyle(style);

    if (isAnnounced && style.HasTarget())
        Raise({style.GetTarget(), KQxStyleEvent::kStyleAdded}, DMeNotifier::kAfter);
    if (!isEntered)
        return nullptr;
    NotifyOfStylesComboBoxChange();
    return style.GetTarget();
}

bool FWxStylesCollection::TryEnter(FWxStyle& style, const std::wstring& name)
{
    style.SetStyleName(name);
    // Library styles may share an internal name.
    if (IsLocalCollection())
    {
        if (std::wstring internalName = style.GetInteralStyleName(); UniqueInternalName(internalName))
            style.AssignInternalName(std::move(internalName), true);
    }

    const size_t oldCount = m_styles.size();
    // Files bring their names in order. Unlike try_emplace, emplace_hint checks a hint once: a name that goes at the
    // end costs two collations.
    m_styles.emplace_hint(m_styles.end(), name, &style);
    if (m_styles.size() == oldCount)
        return false;
    if (m_internalNames)
        m_internalNames->insert(Repaired(style.GetInteralStyleName()));
    style.SetOwningCollection(this);
    return true;
}

bool FWxStylesCollection::UniqueName(std::wstring& name) const
{
    const bool wasRepaired = FWxStyle::RepairStyleName(name);
    if (FindEntry(name) == m_styles.end())
        return wasRepaired;
    NumberTakenName(name);
    return true;
}

void FWxStylesCollection::NumberTakenName(std::wstring& name) const
{
    const auto isTaken = [&](const std::wstring& tried) { return FindEntry(tried) != m_styles.end(); };
    uint32_t& lastNumber = m_lastNumbers[name];
    lastNumber = NumberUntilFree(name, isTaken, lastNumber);
}

bool FWxStylesCollection::UniqueInternalName(std::wstring& internalName)
{
    if (!m_internalNames)
    {
        m_internalNames.emplace();
        for (const FWxStyle* style : GetOwnStyles())
            m_internalNames->insert(Repaired(style->GetInteralStyleName()));
    }
    FWxStyle::RepairStyleName(internalName);
    const auto isTaken = [&](const std::wstring& tried) {
        return m_internalNames->contains(tried) || m_internalNames->contains(kInternalNamePrefix + tried);
    };
    return NumberUntilFree(internalName, isTaken) != 0;
}

std::vector<const FWxStylesCollection::StyleMap::value_type*>
FWxStylesCollection::FindByInternalName(const std::wstring& internalName) const
{
    const std::wstring bare = Repaired(internalName);
    const std::wstring prefixed = kInternalNamePrefix + bare;
    std::vector<const StyleMap::value_type*> entries;
    for (const auto& entry : m_styles)
    {
        if (!entry.second.HasTarget())
            continue;
        const std::wstring name = Repaired(entry.second->GetInteralStyleName());
        if (CaseInsensitiveCompare(name, bare) == 0 || CaseInsensitiveCompare(name, prefixed) == 0)
            entries.push_back(&entry);
    }
    return entries;
}

DMeRef<FWxStyle> FWxStylesCollection::RemoveStyle(const std::wstring& name)
{
    return RemoveEntry(m_styles.find(name));
}

DMeRef<FWxStyle> FWxStylesCollection::RemoveStyle(const DMeRef<FWxStyle>& style)
{
    return style.HasTarget() ? RemoveStyle(style->GetStyleName()) : nullptr;
}

FWxStylesCollection::StyleMap::const_iterator FWxStylesCollection::FindEntryOf(const FWxStyle& style) const
{
    const auto holdsStyle = [&](const auto& entry) { return entry.second.GetTarget() == &style; };
    const auto named = m_styles.find(style.GetStyleName());
    return named != m_styles.end() && holdsStyle(*named) ? named : std::ranges::find_if(m_styles, holdsStyle);
}

DMeRef<FWxStyle> FWxStylesCollection::RemoveEntry(StyleMap::const_iterator entry)
{
    if (entry == m_styles.end())
        return nullptr;
    const auto [name, style] = *entry;
    if (!style.HasTarget())
    {
        EraseEntry(entry);
        return nullptr;
    }

    if (IsLocalCollection())
    {
        Raise({style.GetTarget(), KQxStyleEvent::kRemovingStyle}, DMeNotifier::kBefore);

        // An observer may have changed the collection.
        entry = m_styles.find(name);
        if (entry == m_styles.end() || entry->second != style)
            return nullptr;
    }
    EraseEntry(entry);
    NotifyOfStylesComboBoxChange();
    return style;
}

void FWxStylesCollection::FreeName(StyleMap::const_iterator entry)
{
    m_styles.erase(entry);
    m_lastNumbers.clear();
}

void FWxStylesCollection::EraseEntry(StyleMap::const_iterator entry)
{
    const DMeRef<FWxStyle> style = entry->second;
    FreeName(entry);
    const bool isOwned = style.HasTarget() && style->GetOwningCollection().GetTarget() == this;
    if (isOwned)
        style->SetOwningCollection(nullptr);

    // Only a style that is ours has told of every change to its internal name.
    if (m_internalNames && !(isOwned && m_internalNames->extract(Repaired(style->GetInteralStyleName()))))
        m_internalNames.reset();
    if (style == m_defaultStyle)
        m_defaultStyle = nullptr;
}

FWxStyle* FWxStylesCollection::Rekey(const std::wstring& oldName, std::wstring& newName)
{
    FWxStyle* style = FindOwnStyle(oldName);
    if (FWxStyle::RepairStyleName(newName) || !style || m_styles.contains(newName))
        return nullptr;
    FreeName(m_styles.find(oldName));
    m_styles.emplace(newName, style);
    return style;
}

DMeRef<FWxStyle> FWxStylesCollection::RenameStyle(const std::wstring& oldName, const std::wstring& newName)
{
    std::wstring name = newName;
    FWxStyle* style = Rekey(oldName, name);
    if (!style)
        return nullptr;
    UpdateMigratedNameMap(style->GetStyleName(), name);

    // The asset is renamed with its style, and so must not be the library's.
    const KQxStyleRef<FWxVeltrinStyleBase> assetStyle(dynamic_cast<FWxVeltrinStyleBase*>(style));
    if (assetStyle.HasTarget())
        assetStyle->GetEditVeltrinAssetInstance(true);
    style->SetStyleName(name);
    NotifyOfStylesComboBoxChange();
    return style;
}

bool FWxStylesCollection::RenameStyle(const DMeRef<FWxStyle>& reference, std::wstring& newName)
{
    FWxStyle* style = reference.GetTarget();
    if (!style || style->GetInternalStylesCollectionName() != m_internalName ||
        FindOwnStyle(style->GetStyleName()) != style)
    {
        return false;
    }
    FreeName(m_styles.find(style->GetStyleName()));
    UniqueName(newName);
    UpdateMigratedNameMap(style->GetStyleName(), newName);
    style->SetStyleName(newName);
    m_styles.emplace(newName, style);
    NotifyOfStylesComboBoxChange();
    return true;
}

void FWxStylesCollection::RenameMigrationStyle(const std::wstring& oldName, const std::wstring& newName)
{
    std::wstring name = newName;
    if (FWxStyle* style = Rekey(oldName, name))
        style->SetStyleName(name);
}

DMeRef<FWxStyle> FWxStylesCollection::SetDefaultStyle(const DMeRef<FWxStyle>& style)
{
    if (!IsLocalCollection() || !style.HasTarget())
        return nullptr;
    const DMeRef<FWxStyle> candidate = FindOwnStyle(style->GetStyleName());
    if (!candidate.IsSet() || candidate == m_defaultStyle)
        return candidate;

    Raise({candidate.GetTarget(), KQxStyleEvent::kChangingDefaultStyle}, DMeNotifier::kBefore);

    // An observer may have removed the style.
    if (!candidate.HasTarget() || FindEntryOf(*candidate) == m_styles.end())
        return nullptr;
    if (m_defaultStyle.HasTarget())
    {
        m_defaultStyle->SetDefault(false);
        m_defaultStyle->DecrementUseCount(FWxStyle::kNoOwner, 1);
    }
    m_defaultStyle = candidate;
    candidate->SetDefault(true);
    candidate->IncrementUseCount(FWxStyle::kNoOwner);
    return candidate;
}

DMeRef<FWxStyle> FWxStylesCollection::GetDefaultStyle()
{
    if (!IsLocalCollection())
        return nullptr;
    if (!m_defaultStyle.HasTarget())
    {
        const DMeRef<FWxStyle> named = GetStyleByInternalName(L"1:Default", KQxStyleTypes::kDocumentOnly);
        SetDefaultStyle(named.IsSet() ? named : GetStyleByInternalName(L"1:Generic", KQxStyleTypes::kDocumentOnly));
    }
    if (!m_defaultStyle.HasTarget())
        SetDefaultStyle(FirstEntryStyle());
    return m_defaultStyle.GetTarget();
}

void FWxStylesCollection::NotifyOfStylesComboBoxChange() const
{
    if (const auto* host = DMe::InterfaceOf<IFxStyles>(this))
    {
        DMeEvent event(host->GetStyleListSubject(), 0);
        DMeNotifier::NotifyOf(event, DMeNotifier::kBefore);
        DMeNotifier::NotifyOf(event, DMeNotifier::kAfter);
    }
}
