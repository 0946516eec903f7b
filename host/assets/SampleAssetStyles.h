#pragma once

#include "kq/assets/FWxVeltrinStyleBase.h"

/// What the sample host's materials and appearances have in common. They keep a category beside their asset.
class SampleAssetStyle : public FWxVeltrinStyleBase
{
public:
    explicit SampleAssetStyle(const DMeStream* stream) : FWxVeltrinStyleBase(stream) {}

    /// Registers both classes, as the kinds "Materials" and "Colors".
    static void RegisterKinds();

    FWxStyle& operator=(const FWxStyle& other) override { return FWxVeltrinStyleBase::operator=(other); }
    bool operator==(const FWxStyle& other) const override { return FWxVeltrinStyleBase::operator==(other); }

    /// An asset of the document's own that is renamed with the style has to be saved again.
    void SetStyleName(const std::wstring& name) override;

    std::wstring GetCategory() const override { return m_category; }
    void SetCategory(const std::wstring& category) override;

    using FWxStyle::GetReferencedStyles;
    void GetReferencedStyles(FWxStyleRefs&, Paths*, const std::wstring&, EGetReferencedStylesOptions) const override {}

    /// An asset that is not a library's is written whole, for LoadOwnAsset to read.
    int32_t SaveAttributes(KQxXmlElement& element) const override;

    /// @return false when the element has an asset that is damaged.
    bool LoadOwnAsset(const KQxXmlElement& element);

    /// The new name is the one that the name mapping of the kind has, if any.
    void GetMigratedNames(std::wstring& oldName, std::wstring& newName) override;
    bool IsLibraryDefinition() override;
    bool IsCustomizedDefinition() override { return !IsLibraryDefinition(); }
    bool LegacyValueEqual(const DMeRef<FWxVeltrinStyleBase>& other) override;

    /// Nothing is derived from the asset, so there is nothing to bring up to date.
    void OnEditDirtyAttributes() const override { UnsetFlag(AtrributeDirty); }
    void OnEditCopyCreated() const override {}

    /// Call it after changing the editable instance, for the change to be saved.
    void OnEditFinished() override;

    bool GetTranslatedName(const std::wstring& text, LANGID from, std::wstring& translated) override;
    bool GetTranslatedDescription(const std::wstring& text, LANGID from, std::wstring& translated) override;
    bool GetTranslatedCategory(const std::wstring& text, LANGID from, std::wstring& translated) override;

    /// The library's present version of the asset or, when it has none, a copy of the kind's generic asset.
    void CreateDefaultAssetInstance(KQxVeltrinAssetPtr& instance, bool& serializeRequired) const override;

    void Save(DMeStream& stream) const;
    void Load(DMeStream& stream);
    HNxResult Clone(SampleAssetStyle* destination, DMeCloneCommander* commander) const;

protected:
    /// Stands for a library's asset, and is named after it. It has no name when the library lacks the asset.
    SampleAssetStyle(const std::wstring& assetId, const std::wstring& libraryId);

private:
    virtual KQxVeltrinAssetPtr NewGenericAsset() const = 0;

    /// The style library's collection of the kind, with the texts of that language loaded.
    FWxStylesCollection& LibraryStylesIn(LANGID language) const;

    std::wstring m_category;
};

/// A style of the collection "Colors".
class SampleAppearanceStyle : public SampleAssetStyle
{
public:
    SampleAppearanceStyle(const std::wstring& assetId, const std::wstring& libraryId)
        : SampleAssetStyle(assetId, libraryId)
    {}
    explicit SampleAppearanceStyle(const DMeStream* stream) : SampleAssetStyle(stream) {}

    const DMeMetaType* GetMeta() const override;
    std::wstring GetStylesCollectionName() const override { return L"Appearances"; }
    const std::string& GetInternalStylesCollectionName() const override;

private:
    KQxVeltrinAssetPtr NewGenericAsset() const override;
};

/// A style of the collection "Materials". The blob takes a material without its appearance, so the style adds that
/// as an asset of its own, and connects it again.
class SampleMaterialStyle : public SampleAssetStyle
{
public:
    SampleMaterialStyle(const std::wstring& assetId, const std::wstring& libraryId)
        : SampleAssetStyle(assetId, libraryId)
    {}
    explicit SampleMaterialStyle(const DMeStream* stream) : SampleAssetStyle(stream) {}

    const DMeMetaType* GetMeta() const override;
    std::wstring GetStylesCollectionName() const override { return L"Materials"; }
    const std::string& GetInternalStylesCollectionName() const override;

    bool SaveVeltrinAssetInstance(KQxVeltrinBlobWriter& writer) override;
    bool PostResolve(KQxVeltrinAssetPtr& instance) const override;

    void Save(DMeStream& stream) const;
    void Load(DMeStream& stream);
    HNxResult Clone(SampleMaterialStyle* destination, DMeCloneCommander* commander) const;

private:
    KQxVeltrinAssetPtr NewGenericAsset() const override;

    std::wstring m_appearanceLabel; ///< The appearance's id in the document's blob.
};

const DMeMetaType& _InitMeta(const SampleAssetStyle*);
const DMeMetaType& _InitMeta(const SampleAppearanceStyle*);
const DMeMetaType& _InitMeta(const SampleMaterialStyle*);
