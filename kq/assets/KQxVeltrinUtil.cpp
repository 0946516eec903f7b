#include "kq/assets/KQxVeltrinUtil.h"

#include "kq/assets/KQxVeltrinLib.h"
#include "kq/assets/KQxVeltrinLibManager.h"
#include "kq/styles/InternalNames.h"
#include "platform/assets/IAssetDefinition.h"
#include "platform/assets/IAssetInstance.h"
#include "platform/os/Language.h"
#include "platform/util/Lookup.h"

#include <algorithm>

namespace
{

constexpr std::pair<uint32_t, std::wstring_view> kLocales[] = {
    {1028, L"CHT"}, {1029, L"CSY"}, {1031, L"DEU"}, {1036, L"FRA"}, {1038, L"HUN"}, {1040, L"ITA"}, {1041, L"JPN"},
    {1042, L"KOR"}, {1045, L"PLK"}, {1046, L"PTB"}, {1049, L"RUS"}, {2052, L"CHS"}, {3082, L"ESP"},
};

constexpr wchar_t kListSeparator = L',';

uint32_t g_assetLanguage = 0;

std::vector<std::wstring> ItemsOf(const assets::ITextList& list)
{
    return list.GetItems(KQxVeltrinUtil::GetVeltrinLocale());
}

std::wstring FirstOf(const std::vector<std::wstring>& items)
{
    return items.empty() ? std::wstring() : items.front();
}

std::wstring ToListText(const assets::ITextList& list)
{
    std::wstring text;
    for (const std::wstring& item : ItemsOf(list))
        text += kListSeparator + item;
    return text;
}

/// The list refuses empty items.
template <class Items>
void Assign(assets::ITextList& list, const Items& items)
{
    list.Clear();
    for (const auto& item : items)
        list.Add(item);
}

KQxVeltrinLib* LibraryOfId(const std::wstring& libraryId)
{
    return KQxVeltrinLibManager::Get().GetVeltrinLib(libraryId);
}

} // namespace

std::wstring KQxVeltrinUtil::GetVeltrinLocale(uint32_t languageId)
{
    const uint32_t language = languageId != 0 ? languageId : GetVeltrinLocaleID();
    for (const auto& [id, code] : kLocales)
    {
        if (id == language)
            return std::wstring(code);
    }
    return std::wstring(assets::kEnglishLocale);
}

uint32_t KQxVeltrinUtil::GetVeltrinLocaleID()
{
    if (g_assetLanguage == 0)
        g_assetLanguage = HNxUtil::GetRunningLanguageID();
    return g_assetLanguage;
}

void KQxVeltrinUtil::SetVeltrinLocale(uint32_t languageId)
{
    g_assetLanguage = languageId;
}

std::wstring KQxVeltrinUtil::GetAssetSharingKey(const std::wstring& id)
{
    const size_t colon = id.find(L':');
    return colon == std::wstring::npos ? id : id.substr(colon + 1);
}

std::wstring KQxVeltrinUtil::GetAssetInstanceId(const KQxVeltrinAssetPtr& asset)
{
    return asset.IsNull() ? L"" : GetAssetSharingKey(asset->GetDefinition().GetId());
}

std::wstring KQxVeltrinUtil::GetAssetInstanceLibId(const KQxVeltrinAssetPtr& asset)
{
    return asset.IsNull() ? L"" : asset->GetDefinition().GetLibraryId();
}

std::wstring KQxVeltrinUtil::GetAssetInstanceStrGUID(const KQxVeltrinAssetPtr& asset)
{
    return asset.IsNull() ? L"" : asset->GetGuid();
}

bool KQxVeltrinUtil::SetAssetInstanceStrGUID(const KQxVeltrinAssetPtr& asset, const std::wstring& guid)
{
    return asset.IsNotNull() && asset->SetGuid(guid);
}

HNxGUID KQxVeltrinUtil::GetAssetInstanceGUID(const KQxVeltrinAssetPtr& asset)
{
    return HNxGUID(HNx::MakeNarrowString(GetAssetInstanceStrGUID(asset)));
}

std::wstring KQxVeltrinUtil::GetAssetInstanceLibraryPath(const KQxVeltrinAssetPtr& asset)
{
    const KQxVeltrinLib* library = asset.IsNull() ? nullptr : LibraryOfId(GetAssetInstanceLibId(asset));
    return library ? library->GetLibPath() : L"";
}

std::wstring KQxVeltrinUtil::GetInternalName(const KQxVeltrinAssetPtr& asset)
{
    if (asset.IsNull())
        return {};
    const std::wstring& englishName = asset->GetUIName(assets::kEnglishLocale);
    return MakeInternalName(englishName.empty() ? GetAssetInstanceUIName(asset) : englishName);
}

std::wstring KQxVeltrinUtil::GetAssetInstanceUIName(const KQxVeltrinAssetPtr& asset)
{
    return asset.IsNull() ? L"" : asset->GetUIName(GetVeltrinLocale());
}

std::wstring KQxVeltrinUtil::GetAssetInstanceDescrip(const KQxVeltrinAssetPtr& asset)
{
    return asset.IsNull() ? L"" : asset->GetDescription(GetVeltrinLocale());
}

bool KQxVeltrinUtil::SetAssetInstanceDescrip(const KQxVeltrinAssetPtr& asset, const std::wstring& description)
{
    if (asset.IsNotNull())
        asset->SetDescription(description);
    return asset.IsNotNull();
}

std::wstring KQxVeltrinUtil::GetAssetInstanceKeywords(const KQxVeltrinAssetPtr& asset)
{
    return asset.IsNull() ? L"" : ToListText(asset->GetKeywords());
}

bool KQxVeltrinUtil::SetAssetInstanceKeywords(const KQxVeltrinAssetPtr& asset, const std::wstring& keywords)
{
    if (asset.IsNotNull())
        Assign(asset->GetKeywords(), HNx::Split(keywords, kListSeparator));
    return asset.IsNotNull();
}

std::wstring KQxVeltrinUtil::GetAssetInstanceCategories(const KQxVeltrinAssetPtr& asset)
{
    return asset.IsNull() ? L"" : ToListText(asset->GetCategories());
}

bool KQxVeltrinUtil::SetAssetInstanceCategories(const KQxVeltrinAssetPtr& asset, const std::wstring& categories)
{
    if (asset.IsNotNull())
        Assign(asset->GetCategories(), HNx::Split(categories, kListSeparator));
    return asset.IsNotNull();
}

std::wstring KQxVeltrinUtil::GetAssetInstanceCategory(const KQxVeltrinAssetPtr& asset)
{
    return asset.IsNull() ? L"" : FirstOf(ItemsOf(asset->GetCategories()));
}

std::wstring KQxVeltrinUtil::FirstCategory(const IAssetDefinition& definition, std::wstring_view locale)
{
    return FirstOf(definition.GetCategories(locale));
}

bool KQxVeltrinUtil::AddCategoryToAsset(IAssetInstance* instance, const std::wstring& category)
{
    if (!instance || category.empty())
        return false;
    std::vector<std::wstring> categories = ItemsOf(instance->GetCategories());
    if (HNx::Contains(categories, category))
        return false;
    categories.insert(categories.begin(), category);
    Assign(instance->GetCategories(), categories);
    return true;
}

bool KQxVeltrinUtil::ChangeAssetCategory(IAssetInstance* instance, const std::wstring& oldCategory,
                                         const std::wstring& newCategory)
{
    if (!instance || newCategory.empty())
        return false;
    assets::ITextList& list = instance->GetCategories();
    std::vector<std::wstring> categories = ItemsOf(list);
    const size_t position = std::ranges::find(categories, oldCategory) - categories.begin();
    if (position == categories.size() || HNx::Contains(categories, newCategory))
        return false;

    // The categories before it stay in the list, and so keep their translations.
    categories[position] = newCategory;
    for (size_t count = categories.size(); count > position; --count)
        list.Remove(count - 1);
    for (const std::wstring& category : std::span(categories).subspan(position))
        list.Add(category);
    return true;
}

bool KQxVeltrinUtil::DeleteAssetCategories(IAssetInstance* instance)
{
    if (instance)
        instance->GetCategories().Clear();
    return instance != nullptr;
}

std::wstring KQxVeltrinUtil::GetAssetInstanceThumbnail(const KQxVeltrinAssetPtr& asset)
{
    return asset.IsNull() ? L"" : asset->GetEntry(assets::kThumbnailEntry);
}

bool KQxVeltrinUtil::SetAssetInstanceThumbnail(const KQxVeltrinAssetPtr& asset, const std::wstring& thumbnail)
{
    return asset.IsNotNull() && asset->SetEntry(assets::kThumbnailEntry, thumbnail);
}

std::wstring KQxVeltrinUtil::GetAssetInstanceThumbnailType(const KQxVeltrinAssetPtr& asset)
{
    return asset.IsNull() ? L"" : asset->GetThumbnailType();
}

bool KQxVeltrinUtil::SetAssetInstanceThumbnailType(const KQxVeltrinAssetPtr& asset, const std::wstring& type)
{
    if (asset.IsNotNull())
        asset->SetThumbnailType(type);
    return asset.IsNotNull();
}

bool KQxVeltrinUtil::GetAssetInfo(const std::wstring& libraryId, const std::wstring& assetId, uint32_t languageId,
                                  std::wstring& uiName, std::wstring& description, std::wstring& category)
{
    KQxVeltrinLib* library = LibraryOfId(libraryId);
    const IAssetDefinition* definition = library ? library->GetAssetDefinition(assetId) : nullptr;
    if (!definition)
        return false;

    const std::wstring locale = GetVeltrinLocale(languageId);
    uiName = definition->GetUIName(locale);
    description = definition->GetDescription(locale);
    category = FirstCategory(*definition, locale);
    return true;
}
