/*
 * Finds and lists styles by name, internal name or value, over a document's collection and the
 * library's collection behind it. The filter decides which of the two are asked, and the document
 * comes first. In lookups by name and in the list of styles, an entry of the document hides the
 * library's style of the same name. The map m_styles is kept in the order of NameLess, which lets
 * a single collection be listed without sorting. An entry can outlive its style, so the methods
 * differ in whether they count entries or living styles.
 */
#include "kq/styles/FWxStylesCollection.h"
#include "kq/styles/KQxGlobalStylesManager.h"
#include "kq/styles/StyleAssetLibraries.h"

#include <algorithm>

using namespace KQxStyleTypes;

namespace
{

/// Sorts by style name, and keeps one of each run of equal names.
template <class Vector, class Projection = std::identity>
void SortUnique(Vector& names, Projection nameOf = {})
{
    // std::unique joins only neighbours, so the sort has to come first and has to agree with this
    // comparison. The sort is stable, so of names that compare equal the one collected first
    // survives, which is the document's spelling when CollectionsOf gave the order.
    const auto areEqual = [&](const auto& a, const auto& b) {
        return FWxStylesCollection::CaseInsensitiveCompare(nameOf(a), nameOf(b)) == 0;
    };
    std::ranges::stable_sort(names, FWxStylesCollection::NameLess(), nameOf);
    names.erase(std::unique(names.begin(), names.end(), areEqual), names.end());
}

} // namespace

bool FWxStylesCollection::SearchesDocument(Filter filter) const
{
    // False for a library collection whatever the filter, so such a collection is not searched as
    // if it were a document's.
    return IsLocalCollection() && filter != kLibraryOnly;
}

FWxStylesCollection* FWxStylesCollection::GetLibraryCollection(const std::wstring& libraryId) const
{
    return KQxGlobalStylesManager::GetInstance().GetStylesCollection(m_internalName, libraryId);
}

std::vector<const FWxStylesCollection*> FWxStylesCollection::CollectionsOf(Filter filter) const
{
    std::vector<const FWxStylesCollection*> collections;
    // The document goes first because the stable sorts below keep this order among equal names. A
    // library collection asked with kDocumentOnly gives an empty list.
    if (SearchesDocument(filter))
        collections.push_back(this);
    if (filter != kDocumentOnly)
        collections.push_back(GetLibraryCollection());
    return collections;
}

template <class Find>
FWxStyle* FWxStylesCollection::FindFirst(Filter filter, Find find) const
{
    // The library is not asked for, and so not loaded, when the document has the answer.
    FWxStyle* style = SearchesDocument(filter) ? find(*this) : nullptr;
    return style || filter == kDocumentOnly ? style : find(*GetLibraryCollection());
}

FWxStylesCollection::StyleMap::const_iterator FWxStylesCollection::FindEntry(std::wstring_view name) const
{
    // Files and listings bring their names in order, and for those one collation is enough.
    const bool followsAll = m_styles.empty() || NameLess()(m_styles.rbegin()->first, name);
    // A name that sorts after the last key cannot be in the map. With "Steel" as the last key,
    // "Wood" is settled by one comparison, while "Brass" goes through the search of the tree.
    return followsAll ? m_styles.end() : m_styles.find(name);
}

FWxStyle* FWxStylesCollection::FindOwnStyle(std::wstring_view name) const
{
    const auto entry = FindEntry(name);
    // Null means either no entry or an entry whose style is gone. A caller that must tell these
    // apart has to look into m_styles.
    return entry == m_styles.end() ? nullptr : entry->second.GetTarget();
}

std::vector<FWxStyle*> FWxStylesCollection::GetOwnStyles() const
{
    std::vector<FWxStyle*> styles;
    styles.reserve(m_styles.size());
    for (const auto& [name, style] : m_styles)
    {
        if (style.HasTarget())
            styles.push_back(style.GetTarget());
    }
    return styles;
}

FWxStyle* FWxStylesCollection::FirstEntryStyle() const
{
    // Goes by the stored keys and stops at the first living style, so it needs neither a list nor
    // the styles' current names.
    const auto entry = std::ranges::find_if(m_styles, &DMeRefBase::HasTarget, &StyleMap::value_type::second);
    return entry == m_styles.end() ? nullptr : entry->second.GetTarget();
}

DMeRef<FWxStyle> FWxStylesCollection::GetFirstStyle() const
{
    // A style that was renamed behind the collection's back is out of the map's order.
    const std::vector<FWxStyle*> styles = GetOwnStyles();
    // Compares the names that the styles bear now. If the style under key "A" has become "C" and
    // the one under "B" is still "B", the answer is the style "B".
    return styles.empty() ? nullptr : std::ranges::min(styles, NameLess(), &FWxStyle::GetStyleName);
}

DMeRef<FWxStyle> FWxStylesCollection::GetStyleByName(const std::wstring& name, const std::wstring& libraryId,
                                                     Filter filter) const
{
    // An entry of the document hides the library's style even when it has lost its own.
    if (const auto entry = SearchesDocument(filter) ? m_styles.find(name) : m_styles.end(); entry != m_styles.end())
        return entry->second.GetTarget();
    return filter == kDocumentOnly ? nullptr : GetLibraryCollection(libraryId)->FindOwnStyle(name);
}

DMeRef<FWxStyle> FWxStylesCollection::GetStyleByName(const std::wstring& name, Filter filter) const
{
    // Only asset-backed kinds can have several libraries, so the others are done after one lookup.
    // For an asset-backed kind the host's active library is asked first, and the rest only if that
    // finds nothing.
    if (!IsAssetBacked() || filter == kDocumentOnly)
        return GetStyleByName(name, {}, filter);

    const DMeRef<FWxStyle> style = GetStyleByName(name, StyleAssetLibraries::HostsActiveId(m_internalName), filter);
    // A null style can mean that the document has an entry that lost its style. That entry still
    // hides the name, so the search must not go on to the other libraries.
    if (style.IsSet() || (SearchesDocument(filter) && m_styles.contains(name)))
        return style;

    std::vector<FWxStylesCollection*> libraries;
    // If several libraries have the name, the first in the order of GetAllCollections wins.
    KQxGlobalStylesManager::GetInstance().GetAllCollections(m_internalName, &libraries);
    for (const FWxStylesCollection* library : libraries)
    {
        if (FWxStyle* found = library->FindOwnStyle(name))
            return found;
    }
    return nullptr;
}

DMeRef<FWxStyle> FWxStylesCollection::GetStyleByInternalName(const std::wstring& internalName, Filter filter) const
{
    // A null target counts as not found here, so the search goes on to the library. This differs
    // from the lookup by name, where a document entry without a style ends the search.
    return FindFirst(filter, [&](const FWxStylesCollection& collection) {
        const auto entries = collection.FindByInternalName(internalName);
        return entries.empty() ? nullptr : entries.front()->second.GetTarget();
    });
}

FWxStyle* FWxStylesCollection::GetStyleByValue(const FWxStyle* value) const
{
    const auto findEqual = [&](const FWxStylesCollection& collection) {
        const std::vector<FWxStyle*> styles = collection.GetOwnStyles();
        const auto found = std::ranges::find_if(styles, [&](const FWxStyle* style) { return *style == *value; });
        return found == styles.end() ? nullptr : *found;
    };
    if (!value)
        return nullptr;
    // A library collection searches itself, since FindFirst would skip it and ask the collection
    // that GetLibraryCollection gives, which may be another one.
    return IsLocalCollection() ? FindFirst(kDocumentFirst, findEqual) : findEqual(*this);
}

std::wstring FWxStylesCollection::GetStylesCollectionName() const
{
    const FWxStyle* style = FirstEntryStyle();
    if (!style && IsLocalCollection())
        style = GetLibraryCollection()->FirstEntryStyle();
    // With no living style to tell the name, the internal name has to do.
    return style ? style->GetStylesCollectionName() : HNx::MakeWideString(m_internalName);
}

void FWxStylesCollection::GetAllStyles(DMeVector<FWxStyle*>& styles, Filter filter) const
{
    for (const FWxStylesCollection* collection : CollectionsOf(filter))
    {
        // Only library styles seen from a document can be hidden. The check below looks for the
        // style's current name among the document's keys, and a key without a living style hides
        // it too.
        const bool mayBeHidden = IsLocalCollection() && collection != this;
        for (FWxStyle* style : collection->GetOwnStyles())
        {
            if (!mayBeHidden || !m_styles.contains(style->GetStyleName()))
                styles.push_back(style);
        }
    }
    // Collating is dear, and a single collection gives its styles in order.
    if (!std::ranges::is_sorted(styles, NameLess(), &FWxStyle::GetStyleName))
        std::ranges::stable_sort(styles, NameLess(), &FWxStyle::GetStyleName);
}

// The pointers lead to the keys of the maps and hold only as long as those entries exist.
void FWxStylesCollection::GetAllStyles(std::vector<const std::wstring*>& names, Filter filter) const
{
    std::vector<const std::wstring*> found;
    size_t contributors = 0;
    for (const FWxStylesCollection* collection : CollectionsOf(filter))
    {
        // Adds one for each collection that has entries. A document with three names before an
        // empty library gives 1, and the names are then already sorted and unique, so the costly
        // collation is left out.
        contributors += !collection->m_styles.empty();
        // Unlike the list of styles, this one also names entries whose style is gone.
        for (const auto& [name, style] : collection->m_styles)
            found.push_back(&name);
    }
    if (contributors > 1)
        SortUnique(found, [](const std::wstring* name) -> const std::wstring& { return *name; });
    // Appended as they are: names that the caller already had in the list are neither sorted nor
    // compared with the new ones.
    names.insert(names.end(), found.begin(), found.end());
}

void FWxStylesCollection::GetAllStyles(DMeVector<std::wstring>* names, Filter filter) const
{
    // The pointers are used up within this call, and the caller gets copies that do not depend on
    // the maps.
    std::vector<const std::wstring*> found;
    GetAllStyles(found, filter);
    for (const std::wstring* name : found)
        names->push_back(*name);
}

void FWxStylesCollection::GetAllStylesByInternalName(DMeVector<std::wstring>* names, const std::wstring& internalName,
                                                     Filter filter) const
{
    for (const FWxStylesCollection* collection : CollectionsOf(filter))
    {
        for (const StyleMap::value_type* entry : collection->FindByInternalName(internalName))
            names->push_back(entry->first);
    }
    // Sorts the whole list, including names that the caller had in it before.
    SortUnique(*names);
}
