#include "kq/assets/KQxVeltrinLib.h"
#include "kq/assets/KQxVeltrinLibManager.h"
#include "kq/assets/KQxVeltrinUtil.h"
#include "kq/styles/FWxStylesCollection.h"
#include "kq/styles/KQxGlobalStylesManager.h"
#include "kq/styles/KQxStylesFactory.h"
#include "kq/styles/StyleXml.h"
#include "platform/util/ScopeGuards.h"

#include <algorithm>

using namespace StyleXml;

namespace
{

LANGID RunningLanguage()
{
    return static_cast<LANGID>(FWxStylesCollection::GetCurrentLCID());
}

void MarkLibraryDamaged()
{
    KQxGlobalStylesManager::c_bDamagedStylesLibrary = true;
}

void ReadTranslation(FWxStyle& style, const KQxXmlElement& element)
{
    const LANGID language = LanguageOf(element);
    if (style.AddNameTranslation(language, element.text()) && !element.text().empty())
        Report(kNameRepaired, __LINE__, element.text(), element.url(), style.GetNameByLanguage(language));

    style.AddDescriptionTranslation(language, WithCarriageReturns(element[kDescription].as_str()));
    if (const auto category = element[kCategory]; category.exists())
        style.AddCategoryTranslation(language, category.as_str());
}

/// How well a language serves the user; more is better, and 0 is not at all.
int Suitability(LANGID language)
{
    if (language == RunningLanguage())
        return 4;
    if (PrimaryLanguage(language) == PrimaryLanguage(RunningLanguage()))
        return 3;
    if (language == static_cast<LANGID>(GetUserDefaultLCID()))
        return 2;
    return PrimaryLanguage(language) == PrimaryLanguage(kEnglishUnitedStates) ? 1 : 0;
}

/// Of equally suitable languages the last wins; of unsuitable ones, the first.
const KQxNameDesc& ChooseTranslation(const FWxStyle::LanguageMap& translations)
{
    const KQxNameDesc* chosen = nullptr;
    int best = 0;
    for (const auto& [language, texts] : translations)
    {
        const int suitability = Suitability(language);
        if (!texts.name.empty() && (!chosen || (suitability > 0 && suitability >= best)))
        {
            chosen = &texts;
            best = suitability;
        }
    }
    return chosen ? *chosen : translations.begin()->second;
}

/// The texts are a copy, because setting them changes the translations that they come from.
void ShowTranslation(FWxStyle& style, KQxNameDesc texts)
{
    FWxStyle::RepairStyleName(texts.name);
    style.SetStyleName(texts.name);
    style.SetStyleDescription(texts.description);
    if (!texts.category.empty())
        style.SetCategory(texts.category);
}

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

void ReportUnreadStyle(const FWxStylesCollection& collection, const KQxXmlElement& styleElement)
{
    const auto name = std::ranges::find_if(styleElement, [](const KQxXmlElement& child) {
        return child.nameIsEqual(kName) && LanguageOf(child) == RunningLanguage();
    });
    if (name != styleElement.end())
        Report(kStyleNotRead, __LINE__, collection.GetStylesCollectionName(), name->text(), styleElement.url());
}

} // namespace

HNxResult FWxStylesCollection::LoadStyles(const KQxXmlElement& root, bool importing, FWxStyleRefs* loaded)
{
    const int32_t fileVersion = root[kVersion].as_int();
    const int32_t kindVersion = StyleKinds::Version(m_internalName);
    if (fileVersion > kindVersion)
    {
        Report(kUnexpectedValue, __LINE__, kVersion, std::to_wstring(kindVersion), std::to_wstring(fileVersion),
               root.url());
        MarkLibraryDamaged();
        return Report(kFileReadInPart, __LINE__, root.url());
    }
    if (fileVersion < kindVersion)
        KQxGlobalStylesManager::c_bWillMigrate = true;

    for (const KQxXmlElement& element : root)
    {
        if (!element.nameIsEqual(kStyle))
            continue;
        try
        {
            const DMeRef<FWxStyle> style = LoadStyleElement(element, fileVersion, importing);
            if (loaded && style.HasTarget())
                loaded->push_back(style);
        }
        catch (const HNxResult&)
        {
            ReportUnreadStyle(*this, element);
            MarkLibraryDamaged();
            return Report(kFileReadInPart, __LINE__, root.url());
        }
    }
    return {};
}

DMeRef<FWxStyle> FWxStylesCollection::LoadStyleElement(const KQxXmlElement& element, int32_t fileVersion,
                                                       bool importing)
{
    const DMeRef<FWxStyle> style = StyleKinds::CreateFromXml(m_internalName, element, fileVersion);
    if (!style.HasTarget())
        return nullptr;
    const ScopeExit deleteUnlessAdded([&] {
        if (style.HasTarget() && !style->GetOwningCollection().IsSet())
            style->Delete();
    });

    style->SetUpdatesCounter(0);
    style->AssignInternalName(element[kInternalName].as_str(), false);
    style->LoadExtendAttributes(element, fileVersion);
    LoadNames(*style, element);

    const std::wstring name = style->GetStyleName();
    if (AddStyleUnique(style.GetTarget()))
    {
        if (importing)
        {
            style->Delete();
            return FindOwnStyle(name);
        }
        Report(kNameTaken, __LINE__, name, element.url(), style->GetStyleName());
    }
    style->PostLoadStyle(fileVersion);
    return style;
}

void FWxStylesCollection::LoadNames(FWxStyle& style, const KQxXmlElement& element)
{
    for (const KQxXmlElement& child : element)
    {
        if (child.nameIsEqual(kName))
            ReadTranslation(style, child);
    }

    FWxStyle::LanguageMap* translations = style.GetLanguageMap();
    if (!translations || translations->empty())
    {
        MarkLibraryDamaged();
        Report(kItemMissing, __LINE__, kName, element.url());
        if (translations)
            translations->try_emplace(RunningLanguage());
    }
    ShowTranslation(style, translations ? ChooseTranslation(*translations) : KQxNameDesc{});
}

HNxResult FWxStylesCollection::LoadStyles(bool importing)
{
    KQxVeltrinLib* library =
        IsAssetBacked() ? KQxVeltrinLibManager::GetVeltrinLibManager(true).GetVeltrinLib(m_libraryId) : nullptr;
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
        texts.description = WithCarriageReturns(texts.description);
        ShowTranslation(*style, std::move(texts));
        if (AddStyleUnique(style) && importing)
            style->Delete();
    }
    return {};
}

std::wstring FWxStylesCollection::GetVeltrinLibIdFromNode(const KQxXmlElement& wrapper)
{
    return wrapper.empty() ? std::wstring() : (*wrapper.begin())[kVeltrinLibraryId].as_str();
}
