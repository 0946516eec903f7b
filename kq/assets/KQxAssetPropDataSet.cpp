/*
 * Keeps a snapshot of an asset as texts and two sorted maps, one of property items and one of
 * connections, and can store it as XML, read it back and write it into an asset. The records
 * handle their own part; the set decides the order, skips what cannot be stored or read, and lets
 * a later record replace one with an equal key. Restoring relies on the order of the item map,
 * since arrays grow one item at a time. A connection record can hold another set, so saving and
 * loading may go down several levels.
 */
#include "kq/assets/KQxAssetPropDataSet.h"

#include "kq/assets/AssetAccess.h"
#include "kq/assets/FWxVeltrinStyleBase.h"
#include "kq/assets/KQxAssetPropData.h"
#include "kq/assets/KQxConnectAssetData.h"
#include "kq/assets/KQxVeltrinUtil.h"
#include "kq/styles/KQxStyleRef.h"
#include "platform/util/HNxString.h"
#include "platform/util/Lookup.h"
#include "platform/util/Ranges.h"
#include "platform/xml/KQxXmlElement.h"

namespace
{

constexpr std::wstring_view kSnapshotElement = L"KQxPropertyDataSet";
// Groups the connections under one child. LoadFromXML takes a child with any other name for a
// property record.
constexpr std::wstring_view kConnectionsElement = L"ConAssetData";

constexpr std::wstring_view kNameAttribute = L"AssetName";
constexpr std::wstring_view kGuidAttribute = L"AssetGUID";
constexpr std::wstring_view kCategoriesAttribute = L"AssetCategories";
constexpr std::wstring_view kKeywordsAttribute = L"AssetKeywords";
constexpr std::wstring_view kDescriptionAttribute = L"AssetDescrip";
constexpr std::wstring_view kLibraryAttribute = L"AssetLibID";

} // namespace

KQxXmlElement KQxAssetPropDataSet::SaveToXML(FWxStylesCollection* collection) const
{
    KQxXmlElement root(kSnapshotElement);
    root[kNameAttribute] = m_name;
    root[kGuidAttribute] = m_guid;
    root[kCategoriesAttribute] = m_categories;
    // Keywords never set and keywords set to an empty text are stored alike, and LoadFromXML takes
    // both as nothing to set. The same goes for the description.
    root[kKeywordsAttribute] = GetKeywords();
    root[kDescriptionAttribute] = GetDescrip();
    root[kLibraryAttribute] = m_libraryId;

    for (const auto& [key, record] : m_items)
    {
        KQxXmlElement element;
        record->SaveToXML(element, collection);
        root.push_back(std::move(element));
    }

    KQxXmlElement connections(kConnectionsElement);
    for (const auto& [key, record] : m_connections)
    {
        // A record that returns false, such as a held asset that could not be converted, is left
        // out with its element. Without a collection the records write nothing yet return true;
        // their elements then have no sub type, and loading skips them.
        if (KQxXmlElement element; record->SaveToXML(element, collection))
            connections.push_back(std::move(element));
    }
    if (!connections.empty())
        root.push_back(std::move(connections));
    return root;
}

void KQxAssetPropDataSet::LoadFromXML(const KQxXmlElement& element, const DMeRef<KQxLocalStylesManager>& stylesManager)
{
    // The name check also lets LoadNested offer every child of a connection record, as those that
    // are not snapshots change nothing.
    if (!element.nameIsEqual(kSnapshotElement) || !stylesManager.HasTarget())
        return;

    m_name = element[kNameAttribute].str();
    m_guid = element[kGuidAttribute].str();
    m_categories = element[kCategoriesAttribute].str();
    m_libraryId = element[kLibraryAttribute].str();
    if (std::wstring keywords = element[kKeywordsAttribute].str(); !keywords.empty())
        m_keywords = std::move(keywords);
    if (std::wstring description = element[kDescriptionAttribute].str(); !description.empty())
        m_description = std::move(description);

    // The thumbnail and its type are not in the element, so they stay as they were while the
    // records are replaced.
    m_items.clear();
    m_connections.clear();
    for (const KQxXmlElement& child : element)
    {
        if (child.nameIsEqual(kConnectionsElement))
        {
            for (const KQxXmlElement& connection : child)
                AddConnectAssetData(KQxConnectAssetData::CreateConAssetData(connection, stylesManager));
        }
        else
        {
            // A record of unknown kind arrives as null and is ignored, so one unreadable child
            // does not stop the others. Of two with the same name and index, the later stays.
            AddPropertyData(KQxAssetPropData::CreatePropertyData(child, stylesManager));
        }
    }
}

// UTF-16 keeps the order independent of the width of wchar_t. U+1F600 starts with the unit D83D
// and so sorts before U+FF01, while 32-bit characters would put it after.
KQxAssetPropDataSet::ConnectionKey KQxAssetPropDataSet::KeyOf(const std::wstring& identifier,
                                                              const std::wstring& assetType)
{
    return {HNx::ToUtf16(identifier), HNx::ToUtf16(assetType)};
}

void KQxAssetPropDataSet::AddPropertyData(const std::shared_ptr<KQxAssetPropData>& record)
{
    if (record)
        m_items[{HNx::ToUtf16(record->GetIdentifier()), record->GetDimension()}] = record;
}

void KQxAssetPropDataSet::AddConnectAssetData(const std::shared_ptr<KQxConnectAssetData>& record)
{
    // The asset type is part of the key, so one property can have a connection record for each
    // type.
    if (record)
        m_connections[KeyOf(record->GetIdentifier(), record->GetAssetType())] = record;
}

std::shared_ptr<KQxConnectAssetData> KQxAssetPropDataSet::GetConnectAssetData(const std::wstring& identifier,
                                                                              const std::wstring& assetType) const
{
    return HNx::ValueOr(m_connections, KeyOf(identifier, assetType), nullptr);
}

void KQxAssetPropDataSet::RemoveConnectAssetData(const std::shared_ptr<KQxConnectAssetData>& record)
{
    if (record)
        m_connections.erase(KeyOf(record->GetIdentifier(), record->GetAssetType()));
}

void KQxAssetPropDataSet::RestoreData(const KQxVeltrinAssetPtr& asset) const
{
    if (asset.IsNull())
        return;

    if (!m_name.empty())
        asset->SetUIName(m_name);
    if (!m_guid.empty())
        asset->SetGuid(m_guid);
    if (!m_thumbnail.empty())
        KQxVeltrinUtil::SetAssetInstanceThumbnail(asset, m_thumbnail);
    if (!m_thumbnailType.empty())
        KQxVeltrinUtil::SetAssetInstanceThumbnailType(asset, m_thumbnailType);
    if (!m_categories.empty())
        KQxVeltrinUtil::SetAssetInstanceCategories(asset, m_categories);
    // These two are optional, so an empty text can be restored to clear the asset's own. For the
    // texts above, empty means not recorded.
    if (m_keywords)
        KQxVeltrinUtil::SetAssetInstanceKeywords(asset, *m_keywords);
    if (m_description)
        KQxVeltrinUtil::SetAssetInstanceDescrip(asset, *m_description);

    // The map gives the items of a property by rising index, which lets an array grow by several.
    // With two items present, records 2 and 3 make it three and then four long; in the other
    // order, record 3 would find no place and be lost.
    for (const auto& [key, record] : m_items)
        record->RestoreData(asset);
    RestoreConAsset(asset);
}

void KQxAssetPropDataSet::RestoreData(const KQxStyleRef<FWxVeltrinStyleBase>& style) const
{
    if (const FWxVeltrinStyleBase* target = style.GetTarget())
        RestoreData(target->GetVeltrinAssetInstance(true));
}

void KQxAssetPropDataSet::RestoreInPlaceOf(const KQxAssetPropDataSet& other, const KQxVeltrinAssetPtr& asset) const
{
    // Goes from the highest index down, because only the present last item can be cut off. If the
    // asset has five items and only the other side records 3 and 4, item 4 goes first and then 3,
    // which leaves three. Going upwards, 3 would not be the last yet and would stay.
    for (const auto& [key, record] : HNx::Reversed(other.m_items))
    {
        assets::IProperty* property = FindAssetProperty(asset, record->GetIdentifier());
        if (property && !m_items.contains(key) && property->GetValue().GetCount() == record->GetDimension() + 1)
            property->GetValue().Resize(record->GetDimension());
    }
    RestoreData(asset);
}

void KQxAssetPropDataSet::RestoreConAsset(const KQxVeltrinAssetPtr& asset) const
{
    for (const auto& [key, record] : m_connections)
        record->RestoreData(asset);
}

bool KQxAssetPropDataSet::empty() const
{
    // The library ID does not count, as RestoreData does not write it. Keywords or a description
    // set to an empty text do count, as they would overwrite the asset's.
    return m_items.empty() && m_connections.empty() && m_name.empty() && m_guid.empty() && m_thumbnail.empty() &&
           m_thumbnailType.empty() && m_categories.empty() && !m_keywords && !m_description;
}
