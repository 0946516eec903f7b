#pragma once

#include "platform/assets/IPropertyConstTable.h"

namespace quorvane::platform::assets
{

/// The named entry that holds the file which pictures the asset.
inline constexpr std::wstring_view kThumbnailEntry = L"thumbnail";

/// A keyword or category list.
class KQ_API ITextList
{
public:
    virtual std::vector<std::wstring> GetItems(std::wstring_view locale) const = 0;
    /// Appends an item that reads the same in every locale. @return false for an empty text.
    virtual bool Add(std::wstring_view item) = 0;
    /// @return false for an index past the end.
    virtual bool Remove(size_t index) = 0;
    virtual void Clear() = 0;

protected:
    ~ITextList() = default;
};

/// A live asset. It is counted, and outlives the library or the blob that it came from.
class KQ_API IAssetInstance : public IPropertyConstTable
{
public:
    /// Takes one more reference. @return this instance.
    virtual IAssetInstance* Share() = 0;
    /// Gives one reference back; the last one frees the instance.
    virtual void Destroy() = 0;
    virtual size_t GetReferenceCount() const = 0;

    /// Copies the instance and its connected assets. The copies keep their GUIDs and definitions.
    virtual InstanceRef Clone() const = 0;
    /// Makes the nearest appearance of the schema "GenericSchema", under a new GUID.
    /// @return null when this is no appearance, or the manager does not know that schema.
    virtual InstanceRef CreateGenericInstance() const = 0;
    /// Whether schema, texts, values and connected assets are the same. GUIDs and definitions play no part.
    virtual bool Equals(const IAssetInstance& other) const = 0;

    /// What the instance was made from; its texts do not follow later changes. An instance made from a schema has a
    /// definition too, in no library and with its first GUID as id.
    virtual const IAssetDefinition& GetDefinition() const = 0;
    virtual const IAssetSchema& GetSchema() const = 0;

    /// Tells one version of an asset from another. It changes only on request.
    virtual const std::wstring& GetGuid() const = 0;
    /// @return false, with nothing changed, when the text is no GUID.
    virtual bool SetGuid(std::wstring_view text) = 0;
    virtual void RenewGuid() = 0;

    virtual const std::wstring& GetUIName(std::wstring_view locale) const = 0;
    /// The English name, for formats that are not localised.
    virtual UTF8String GetUtf8Name() const = 0;
    /// Names the asset in every locale. @return false for an empty name.
    virtual bool SetUIName(std::wstring_view name) = 0;

    virtual const std::wstring& GetDescription(std::wstring_view locale) const = 0;
    /// Describes the asset in every locale.
    virtual void SetDescription(std::wstring_view description) = 0;

    virtual ITextList& GetKeywords() = 0;
    virtual ITextList& GetCategories() = 0;

    /// Named texts beside the properties, such as kThumbnailEntry. An entry that is absent reads as empty.
    virtual std::wstring GetEntry(std::wstring_view name) const = 0;
    /// @return false for an empty name.
    virtual bool SetEntry(std::wstring_view name, std::wstring_view text) = 0;

    virtual const std::wstring& GetThumbnailType() const = 0;
    virtual void SetThumbnailType(std::wstring_view type) = 0;

    /// The property that plays the role which the named one has in "GenericSchema"; null when there is none.
    virtual const IProperty* FindGenericProperty(std::wstring_view name) const = 0;
    virtual IProperty* FindGenericProperty(std::wstring_view name) = 0;

protected:
    ~IAssetInstance() = default;
};

} // namespace quorvane::platform::assets
