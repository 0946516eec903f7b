/*
 * Reads and writes the XML form of an object defaults style. Reading turns each entry element into
 * an owned entry, looks up the styles it refers to, and hands the finished list to a new style,
 * which is then upgraded from the version of the file. Writing goes through the list in order and
 * reports the current version. Reader and writer share the same names for elements and attributes,
 * so they have to change together.
 */
#include "kq/currency/XmlUtil.h"
#include "kq/stylekinds/KQxObjectDefaultsStyle.h"
#include "kq/stylekinds/ObjectDefaultsHistory.h"
#include "kq/styles/KQxGlobalStylesManager.h"
#include "kq/styles/StyleXml.h"
#include "platform/util/HNxString.h"

#include <algorithm>

using namespace StyleXml;

namespace
{

using Entry = KQxObjectDefaultsStyleEntry;

// ReadEntries skips children of any other name without an error, so with a different value here
// existing files would load without the entries they store.
constexpr std::wstring_view kEntry = L"ObjectDefaultsEntry";
constexpr std::wstring_view kVisibleName = L"VisibleName";
constexpr std::wstring_view kLayerType = L"Layer";
constexpr std::wstring_view kObjectStyleType = L"ObjectStyle";

/// Should there be several references, the last names the collection and the first the style.
DMeRef<FWxStyle> ReadObjectStyle(const KQxXmlElement& entry)
{
    std::string collectionName;
    for (const KQxXmlElement& child : entry)
    {
        // A reference without text counts as no object style, so the entry gets none and no lookup
        // is tried.
        if (child.nameIsEqual(kSubStyle) && child[kType].str() == kObjectStyleType && !child.text().empty())
            collectionName = HNx::MakeNarrowString(child[kCollection].str());
    }
    if (collectionName.empty())
        return nullptr;
    return KQxGlobalStylesManager::GetStyleByReference(entry, collectionName, kObjectStyleType, kSubStyle);
}

/// Null for a kind of object that is no more.
DMeOwned<Entry> ReadEntry(const KQxXmlElement& element)
{
    const std::string internalName = HNx::MakeNarrowString(element[kInternalName].str());
    // Tested before any style is looked up, because a lookup can throw: an obsolete entry whose
    // styles are gone must not stop the whole style from loading.
    if (ObjectDefaultsHistory::IsRetiredKind(internalName))
        return nullptr;

    const DMeRef<FWxStyle> layer = KQxGlobalStylesManager::GetStyleByReference(
        element, KQxLayerStyle::GetInternalStylesCollectionNameStatic(), kLayerType, kSubStyle);
    const DMeRef<FWxStyle> objectStyle = ReadObjectStyle(element);
    return DMeOwned<Entry>(new (DMe::TransientSegment())
                               Entry(XmlUtil::ReadTranslatingStringAttribute(element, kVisibleName), internalName,
                                     layer.As<KQxLayerStyle>(), objectStyle, element[kCategory].as_uint()));
}

/// The caller owns the entries. None is left behind when one cannot be read.
std::vector<Entry*> ReadEntries(const KQxXmlElement& style)
{
    // Owners hold the entries during the loop, so if a later entry throws, those already read are
    // deleted.
    std::vector<DMeOwned<Entry>> read;
    for (const KQxXmlElement& child : style)
    {
        if (DMeOwned<Entry> entry = child.nameIsEqual(kEntry) ? ReadEntry(child) : nullptr)
            read.push_back(std::move(entry));
    }
    // The result gets its full size while the owners still hold everything. After that, handing
    // over the pointers needs no more memory, so no entry can be lost halfway.
    std::vector<Entry*> entries(read.size());
    std::ranges::transform(read, entries.begin(), [](DMeOwned<Entry>& entry) { return entry.release(); });
    return entries;
}

KQxXmlElement WriteEntry(const Entry& entry)
{
    KQxXmlElement element(kEntry);
    element[kVisibleName] = XmlUtil::WriteTranslatingStringAttribute(entry.VisibleName());
    element[kInternalName] = HNx::MakeWideString(entry.InternalName());
    element.push_back(FWxStyle::GetStyleReference(entry.Layer(), kLayerType, kSubStyle));
    element.push_back(FWxStyle::GetStyleReference(entry.ObjectStyle(), kObjectStyleType, kSubStyle));
    element[kCategory] = entry.Category();
    return element;
}

} // namespace

FWxStyle* KQxObjectDefaultsStyle::CreateStyle(const KQxXmlElement& element, int32_t fileVersion)
{
    const auto editFlag = static_cast<FWxStyleEditFlag>(element[kEditFlag].as_int());
    DMeOwned<KQxObjectDefaultsStyle> style(new (DMe::TransientSegment())
                                               KQxObjectDefaultsStyle({}, editFlag, ReadEntries(element)));
    // The style is still owned here; if the upgrade throws, it is deleted together with its
    // entries.
    ObjectDefaultsHistory::UpgradeFromFile(*style, fileVersion);
    return style.release();
}

void KQxObjectDefaultsStyle::PostLoadStyle(int32_t fileVersion)
{
    ObjectDefaultsHistory::RepairFromFile(*this, fileVersion);
}

int32_t KQxObjectDefaultsStyle::SaveAttributes(KQxXmlElement& element) const
{
    // The order of the elements is the order of the list, which counts when styles are compared.
    // Nulls leave no trace in the file.
    for (const Entry* entry : m_entries)
    {
        if (entry)
            element.push_back(WriteEntry(*entry));
    }
    // Entries are written in the present form whatever version the style was read from, so the
    // current version is the one to report.
    return GetVersion();
}
