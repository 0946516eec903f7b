#pragma once

#include "kq/assets/KQxVeltrinAssetPtr.h"
#include "platform/database/DMeRef.h"

#include <map>
#include <optional>

class FWxStylesCollection;
class FWxVeltrinStyleBase;
class KQxAssetPropData;
class KQxConnectAssetData;
class KQxLocalStylesManager;
template <class T>
class KQxStyleRef;
class KQxXmlElement;

/// A snapshot of some of an asset's texts, values and connections, which can be written back into an asset. A copy
/// shares its records with the original.
class KQ_API KQxAssetPropDataSet
{
public:
    KQxAssetPropDataSet() = default;
    KQxAssetPropDataSet(const KQxAssetPropDataSet&) = default;
    KQxAssetPropDataSet& operator=(const KQxAssetPropDataSet&) = default;
    virtual ~KQxAssetPropDataSet() = default;

    /// The thumbnail and its type are left out. Without a collection, the connections cannot be read back.
    virtual KQxXmlElement SaveToXML(FWxStylesCollection* collection) const;

    /// Replaces the records and the texts; empty keywords and an empty description leave the present ones. Records that
    /// cannot be read are skipped. Does nothing without a manager, or for an element that SaveToXML did not name.
    virtual void LoadFromXML(const KQxXmlElement& element, const DMeRef<KQxLocalStylesManager>& stylesManager);

    const std::wstring& GetAssetName() const { return m_name; }
    std::wstring GetAssetGUID() const { return m_guid; }
    std::wstring GetThumbnail() const { return m_thumbnail; }
    std::wstring GetThumbnailType() const { return m_thumbnailType; }
    std::wstring GetCategories() const { return m_categories; }
    std::wstring GeAssetLibID() const { return m_libraryId; }
    std::wstring GetKeywords() const { return m_keywords.value_or(L""); }
    std::wstring GetDescrip() const { return m_description.value_or(L""); }

    /// An empty text is not restored.
    void SetAssetName(const std::wstring& name) { m_name = name; }
    void SetAssetGUID(const std::wstring& guid) { m_guid = guid; }
    void SetThumbnail(const std::wstring& thumbnail) { m_thumbnail = thumbnail; }
    void SetThumbnailType(const std::wstring& type) { m_thumbnailType = type; }
    void SetCategories(const std::wstring& categories) { m_categories = categories; }
    /// Never restored.
    void SetAssetLibID(const std::wstring& libraryId) { m_libraryId = libraryId; }
    /// Once set, these are restored even when they are empty.
    void SetKeywords(const std::wstring& keywords) { m_keywords = keywords; }
    void SetDescrip(const std::wstring& description) { m_description = description; }

    /// These ignore null, and replace the record of the same item, or of the same property and asset type.
    void AddPropertyData(const std::shared_ptr<KQxAssetPropData>& record);
    void AddConnectAssetData(const std::shared_ptr<KQxConnectAssetData>& record);

    /// @return null when there is none.
    std::shared_ptr<KQxConnectAssetData> GetConnectAssetData(const std::wstring& identifier,
                                                             const std::wstring& assetType) const;
    /// Removes whichever record has this one's property and asset type.
    void RemoveConnectAssetData(const std::shared_ptr<KQxConnectAssetData>& record);

    /// Writes the texts, then the values, then the connections. What the asset lacks or refuses is skipped.
    void RestoreData(const KQxVeltrinAssetPtr& asset) const;
    /// Writes into the style's present instance, even when that is a library's.
    void RestoreData(const KQxStyleRef<FWxVeltrinStyleBase>& style) const;

    /// Restores this side of a difference into an asset that has the other. An array also loses the last items that
    /// only the other side records, which one snapshot alone cannot tell from items that did not change.
    void RestoreInPlaceOf(const KQxAssetPropDataSet& other, const KQxVeltrinAssetPtr& asset) const;

    /// Whether there is nothing to restore.
    bool empty() const;

private:
    /// A property's name as UTF-16, whose code units give the order of the records, and an index or an asset type.
    using ItemKey = std::pair<std::u16string, uint64_t>;
    using ConnectionKey = std::pair<std::u16string, std::u16string>;

    static ConnectionKey KeyOf(const std::wstring& identifier, const std::wstring& assetType);
    void RestoreConAsset(const KQxVeltrinAssetPtr& asset) const;

    std::map<ItemKey, std::shared_ptr<KQxAssetPropData>> m_items;
    std::map<ConnectionKey, std::shared_ptr<KQxConnectAssetData>> m_connections;
    std::wstring m_name;
    std::wstring m_guid;
    std::wstring m_thumbnail;
    std::wstring m_thumbnailType;
    std::wstring m_categories;
    std::wstring m_libraryId;
    std::optional<std::wstring> m_keywords;
    std::optional<std::wstring> m_description;
};
