/*
 * Holds the editable state of one asset beside the shared, constant definition it came from. Text
 * setters and the two text lists write to the same AssetTexts, while values and connections live
 * in one property object for each property of the schema. Lifetime is counted by hand: Share adds
 * a reference, Destroy gives one up, and the last one deletes the instance.
 */
#pragma once

#include "platform/assets/AssetProperty.h"
#include "platform/assets/IAssetInstance.h"

namespace quorvane::platform::assets
{

// Edits a vector that belongs to someone else, so it must not outlive the owner of that vector.
class TextList final : public ITextList
{
public:
    explicit TextList(std::vector<LocalizedText>& items) : m_items(items) {}

    std::vector<std::wstring> GetItems(std::wstring_view locale) const override { return Localize(m_items, locale); }
    bool Add(std::wstring_view item) override;
    bool Remove(size_t index) override;
    void Clear() override { m_items.clear(); }

private:
    std::vector<LocalizedText>& m_items;
};

// Lives only on the heap: the destructor is private and Destroy deletes the instance itself.
class AssetInstance final : public IAssetInstance
{
public:
    static InstanceRef Create(const DefinitionPtr& definition);

    /// Every instance is made by this platform.
    static AssetInstance& Of(IAssetInstance& instance) { return static_cast<AssetInstance&>(instance); }
    static const AssetInstance& Of(const IAssetInstance& instance)
    {
        return static_cast<const AssetInstance&>(instance);
    }

    // The pointers belong to the instance and are valid only as long as it lives.
    std::vector<const IProperty*> GetProperties() const override;
    std::vector<IProperty*> GetProperties() override;
    // Null when the schema has no property of that name.
    const IProperty* FindProperty(std::wstring_view name) const override { return At(Schema().IndexOf(name)); }
    IProperty* FindProperty(std::wstring_view name) override { return At(Schema().IndexOf(name)); }
    const IProperty* FindGenericProperty(std::wstring_view name) const override;
    IProperty* FindGenericProperty(std::wstring_view name) override;

    IAssetInstance* Share() override;
    void Destroy() override;
    size_t GetReferenceCount() const override { return m_references; }
    InstanceRef Clone() const override;
    InstanceRef CreateGenericInstance() const override;
    bool Equals(const IAssetInstance& other) const override;

    const IAssetDefinition& GetDefinition() const override { return *m_definition; }
    const IAssetSchema& GetSchema() const override { return Schema(); }
    const std::wstring& GetGuid() const override { return m_guid; }
    bool SetGuid(std::wstring_view text) override;
    void RenewGuid() override { m_guid = NewGuidText(); }

    const std::wstring& GetUIName(std::wstring_view locale) const override { return m_texts.name.Get(locale); }
    UTF8String GetUtf8Name() const override;
    bool SetUIName(std::wstring_view name) override;
    const std::wstring& GetDescription(std::wstring_view locale) const override;
    void SetDescription(std::wstring_view description) override;
    // Changes made through the list land directly in the texts of this instance, so the next
    // Capture contains them.
    ITextList& GetKeywords() override { return m_keywords; }
    ITextList& GetCategories() override { return m_categories; }
    std::wstring GetEntry(std::wstring_view name) const override { return TextOrEmpty(m_texts.entries, name); }
    bool SetEntry(std::wstring_view name, std::wstring_view text) override;
    const std::wstring& GetThumbnailType() const override { return m_texts.thumbnailType; }
    void SetThumbnailType(std::wstring_view type) override { m_texts.thumbnailType = type; }

    /// The instance as it is now, under the ids of its definition.
    DefinitionPtr Capture() const;

    /// A holder is an asset that connects this one. It has a reference for each connection.
    void AddHolder(const AssetInstance& holder);
    // May delete this instance if the connection held its last reference.
    void RemoveHolder(const AssetInstance& holder);

    /// Whether the target is this instance, or is connected below it.
    bool Reaches(const AssetInstance& target) const;
    /// Whether every asset that reaches this one keeps to the limits on connections.
    bool IsWithinLimitsEverywhere() const;

private:
    explicit AssetInstance(DefinitionPtr definition);
    ~AssetInstance() = default;

    // The definition keeps the schema alive, so the reference is good for the life of the
    // instance.
    const AssetSchema& Schema() const { return *m_definition->Data().schema; }
    // An absent index gives null; a present one is not checked and must come from this instance's
    // own schema. Being const yet returning a mutable property, it serves both kinds of lookup.
    AssetProperty* At(std::optional<size_t> index) const { return index ? m_properties[*index].get() : nullptr; }
    Extent Measure() const;

    // Starts at 1 for whoever receives the new instance.
    size_t m_references = 1;
    // Must stay declared before the GUID and the texts, because the constructor initializes both
    // from it and members are initialized in order of declaration.
    DefinitionPtr m_definition;
    std::wstring m_guid;
    AssetTexts m_texts;
    // Bound to the vector inside m_texts, not to its contents, so assigning new texts, as Clone
    // does, leaves the list valid.
    TextList m_keywords{m_texts.keywords};
    TextList m_categories{m_texts.categories};
    // Not owned. A holder that connects this asset through two properties is listed twice. Empty
    // for an asset at the top.
    std::vector<const AssetInstance*> m_holders;
    // In schema order and not resized after construction. Declared last, so the properties are
    // destroyed first, while the other members still exist.
    std::vector<std::unique_ptr<AssetProperty>> m_properties;
};

} // namespace quorvane::platform::assets
