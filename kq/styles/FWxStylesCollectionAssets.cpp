// What only the collections of materials and appearances do.

#include "kq/assets/AssetAccess.h"
#include "kq/assets/AssetStyles.h"
#include "kq/assets/KQxVeltrinLib.h"
#include "kq/assets/KQxVeltrinLibManager.h"
#include "kq/assets/KQxVeltrinUtil.h"
#include "kq/styles/KQxStylesFactory.h"
#include "kq/styles/StyleXml.h"

#include <algorithm>

namespace
{

/// Copies, because making a style may change the library's index.
std::vector<std::wstring> AssetIdsOf(KQxVeltrinLib& library, const std::string& collectionName)
{
    library.LoadMaterialPresets(collectionName);
    std::vector<const std::wstring*> keys;
    library.GetAssetIdentifiers(keys, collectionName);

    std::vector<std::wstring> ids;
    for (const std::wstring* key : keys)
        ids.push_back(*key);
    return ids;
}

} // namespace

HNxResult FWxStylesCollection::LoadStyles(bool importing)
{
    KQxVeltrinLib* library = IsAssetBacked() ? KQxVeltrinLibManager::Get().GetVeltrinLib(m_libraryId) : nullptr;
    if (!library)
        return {};

    const std::wstring libraryId = library->GetLibraryId();
    for (const std::wstring& assetId : AssetIdsOf(*library, m_internalName))
    {
        KQxNameDesc texts;
        if (!KQxVeltrinUtil::GetAssetInfo(m_libraryId, assetId, c_CurrentLocale, texts.name, texts.description,
                                          texts.category))
            continue;
        FWxStyle* style = StyleKinds::CreateByName(m_internalName, assetId, libraryId);
        if (!style)
            continue;

        style->SetUpdatesCounter(0);
        texts.description = StyleXml::WithCarriageReturns(texts.description);
        StyleXml::ShowTranslation(*style, texts);
        if (AddStyleUnique(style) && importing)
            style->Delete();
    }
    return {};
}

HNxResult FWxStylesCollection::LoadStyle(const std::wstring& assetId, bool importing)
{
    const auto standsForAsset = [&](const auto* style) { return style->GetVeltrinMaterialId() == assetId; };
    if (!IsAssetBacked() || (!IsLocalCollection() && std::ranges::any_of(AssetStylesOf(this), standsForAsset)))
        return {};

    if (FWxStyle* style = StyleKinds::CreateByName(m_internalName, assetId, m_libraryId))
    {
        style->SetUpdatesCounter(0);
        if (AddStyleUnique(style) && importing)
            style->Delete();
    }
    return {};
}

HNxResult FWxStylesCollection::LoadStylesLanguageMap(LANGID language)
{
    if (!IsAssetBacked())
        return {};
    for (FWxVeltrinStyleBase* style : AssetStylesOf(this))
    {
        const FWxStyle::LanguageMap* languages = style->GetLanguageMapConst();
        if (!languages || languages->contains(language))
            continue;

        KQxNameDesc texts;
        KQxVeltrinUtil::GetAssetInfo(m_libraryId, style->GetVeltrinMaterialId(), language, texts.name,
                                     texts.description, texts.category);
        style->AddNameTranslation(language, texts.name);
        style->AddDescriptionTranslation(language, StyleXml::WithCarriageReturns(texts.description));
        style->AddCategoryTranslation(language, texts.category);
    }
    return {};
}

FWxStylesCollection::ConnectedStyles
FWxStylesCollection::GetStyleByConnectedInstUIName(const std::wstring& uiName, const std::wstring& assetType) const
{
    ConnectedStyles found;
    if (!IsLocalCollection())
        return found;
    for (const FWxVeltrinStyleBase* style : AssetStylesOf(this))
    {
        const KQxVeltrinAssetPtr aspect = AspectOf(style->GetVeltrinAssetInstance(true), assetType);
        if (aspect.IsNotNull() && KQxVeltrinUtil::GetAssetInstanceUIName(aspect) == uiName)
            found.emplace_back(aspect, style);
    }
    return found;
}

bool FWxStylesCollection::GetMigratedForeignName(const std::wstring& oldName, std::wstring& result, Filter filter)
{
    // A style translates any name of its kind, not only its own.
    auto* translator = dynamic_cast<FWxVeltrinStyleBase*>(FirstEntryStyle());
    std::wstring name;
    if (translator)
        translator->GetTranslatedName(oldName, static_cast<LANGID>(m_translationLocale), name);
    if (name.empty())
        return false;
    if (FindMigratedName(name, result))
        return true;

    result = name;
    if (filter != KQxStyleTypes::kDocumentOnly && !FindOwnStyle(name))
        GetLibraryCollection()->GetMigratedStyleName(name, result, filter);
    if (result.empty())
        result = name;
    return true;
}

void FWxStylesCollection::TranslateByItself(FWxVeltrinStyleBase& style)
{
    const auto translate = [&](auto translation, const std::wstring& text) {
        std::wstring translated;
        return (style.*translation)(text, static_cast<LANGID>(m_translationLocale), translated) ? translated : text;
    };
    std::wstring name = translate(&FWxVeltrinStyleBase::GetTranslatedName, style.GetStyleName());
    const auto description = translate(&FWxVeltrinStyleBase::GetTranslatedDescription, style.GetStyleDescription());
    const auto category = translate(&FWxVeltrinStyleBase::GetTranslatedCategory, style.GetCategory());

    EnterUnique(name, style);
    style.SetStyleDescription(description);
    style.SetCategory(category);
}

void FWxStylesCollection::MigrateVeltrinDefinitions()
{
    if (!IsLocalCollection() || !IsAssetBacked())
        return;
    for (FWxVeltrinStyleBase* style : AssetStylesOf(this))
    {
        if (style->IsCustomizedDefinition())
            style->SetFlag(FWxVeltrinStyleBase::CustomizedBeforeR17);
        if (!style->IsLibraryDefinition() && style->GetUseCount() > 0)
            style->SetFlag(FWxVeltrinStyleBase::SerializeRequired);
    }
}

void FWxStylesCollection::MigrateStyleNames()
{
    if (!IsLocalCollection() || !IsAssetBacked())
        return;
    for (const auto& [storedName, style] : TakeStyles())
    {
        std::wstring oldName = storedName;
        std::wstring newName = storedName;
        if (const auto assetStyle = style.As<FWxVeltrinStyleBase>(); assetStyle.HasTarget())
            assetStyle->GetMigratedNames(oldName, newName);

        if (oldName == newName && !m_styles.contains(newName))
        {
            m_styles.emplace(newName, style);
        }
        else
        {
            EnterUnique(newName, *style);
            AddMigratedStyleNameMap(oldName, newName);
        }
    }
}
