#include "kq/assets/KQxVeltrinLib.h"
#include "kq/assets/KQxVeltrinLibManager.h"
#include "kq/styles/FWxStylesCollection.h"
#include "kq/styles/KQxGlobalStylesManager.h"
#include "kq/styles/KQxLocalStylesManager.h"
#include "kq/styles/StyleXml.h"
#include "platform/util/HNxStyleNameMappingHelper.h"
#include "platform/util/Numbers.h"

#include <algorithm>

using namespace StyleXml;

namespace
{

constexpr wchar_t kDefaultMaterial[] = L"Default";

struct ReferenceText
{
    std::string collectionName;
    std::wstring name;
    LANGID language = 0;
    std::wstring libraryId;
};

/// A name may hold apostrophes itself, so the one that closes it is known by the language id that follows.
size_t FindClosingApostrophe(std::wstring_view text, size_t opening)
{
    for (size_t digit = text.size() - 1; digit > opening + 2; --digit)
    {
        if (text[digit] >= L'0' && text[digit] <= L'9' && text.substr(digit - 2, 2) == L"' ")
            return digit - 2;
    }
    return text.find(L'\'', opening + 1);
}

std::optional<ReferenceText> ParseReference(std::wstring_view text)
{
    const size_t opening = text.find(L'\'');
    const size_t collectionEnd = text.rfind(L' ', opening);
    if (opening == text.npos || collectionEnd == text.npos)
        return std::nullopt;
    const size_t closing = FindClosingApostrophe(text, opening);
    if (closing == text.npos || closing + 2 > text.size())
        return std::nullopt;

    const std::wstring_view tail = text.substr(closing + 2);
    const size_t languageEnd = tail.find(L' ');
    return ReferenceText{
        .collectionName = HNx::MakeNarrowString(text.substr(0, collectionEnd)),
        .name = std::wstring(text.substr(opening + 1, closing - opening - 1)),
        .language = static_cast<LANGID>(HNx::ToInt32(tail.substr(0, languageEnd))),
        .libraryId = languageEnd == tail.npos ? std::wstring() : std::wstring(tail.substr(languageEnd + 1)),
    };
}

FWxStylesCollection& LibraryCollection(const std::string& name, const std::wstring& libraryId)
{
    return *KQxGlobalStylesManager::GetInstance().GetStylesCollection(name, libraryId);
}

std::wstring InRunningLanguage(FWxStylesCollection& library, const std::wstring& name, LANGID language)
{
    return library.TranslateStyleName(name, language, FWxStylesCollection::GetCurrentLanguage(), true);
}

/// What a built-in appearance of an earlier release is called now, in the running language.
std::optional<std::wstring> RenamedAppearance(const std::string& collectionName, const std::wstring& name,
                                              LANGID language)
{
    const std::wstring newName =
        HNxStyleNameMappingHelper::Get(HNxStyleNameMappingHelper::kAppearance).GetNewStyleName(name, language);
    KQxVeltrinLib* hostMaterials = newName.empty() ? nullptr : KQxVeltrinLibManager::Get().GetSystemPhysicalLib();
    if (!hostMaterials)
        return std::nullopt;
    return InRunningLanguage(LibraryCollection(collectionName, hostMaterials->GetLibraryId()), newName, language);
}

/// The ids of the asset libraries in which a material is looked for, in order.
std::vector<std::wstring> MaterialLibraryIds()
{
    KQxVeltrinLibManager& manager = KQxVeltrinLibManager::Get();
    const std::vector standard{manager.GetActiveLib(false), manager.GetSystemPhysicalLib()};
    std::vector<KQxVeltrinLib*> customers;
    manager.GetCustomerLibsFromProject(customers);
    std::vector<KQxVeltrinLib*> added;
    manager.GetUserAddedLibs(added);

    std::vector<std::wstring> ids;
    for (const auto& libraries : {standard, customers, added})
    {
        for (KQxVeltrinLib* library : libraries)
        {
            if (library)
                ids.push_back(library->GetLibraryId());
        }
    }
    return ids;
}

} // namespace

DMeRef<FWxStyle> KQxLocalStylesManager::GetStyleByReference(const std::wstring& reference)
{
    const std::optional<ReferenceText> parsed = ParseReference(reference);
    if (!parsed)
        return nullptr;

    const auto& [collectionName, name, language, libraryId] = *parsed;
    const std::wstring translated = InRunningLanguage(LibraryCollection(collectionName, libraryId), name, language);
    return GetStylesCollection(collectionName, {})
        ->GetStyleByName(translated, libraryId, KQxStyleTypes::kDocumentFirst);
}

DMeRef<FWxStyle> KQxGlobalStylesManager::GetStyleByReference(const KQxXmlElement& parent,
                                                             const std::string& collectionName, std::wstring_view type,
                                                             std::wstring_view elementName)
{
    const auto element = std::ranges::find_if(parent, [&](const KQxXmlElement& child) {
        return child.nameIsEqual(elementName) && child[kType].str() == type;
    });
    if (element == parent.end())
        throw Report(kItemMissing, __LINE__, elementName, parent.url());
    return GetInstance().GetStyleByReferenceElement(*element, collectionName, type);
}

DMeRef<FWxStyle> KQxStylesManager::GetStyleByReferenceElement(const KQxXmlElement& element,
                                                              const std::string& collectionName,
                                                              std::wstring_view type) const
{
    if (element[kType].str() != type)
        throw Report(kItemMissing, __LINE__, type, element.url());
    if (element.text().empty())
        return nullptr;

    const std::wstring namedCollection = element[kCollection].as_str();
    if (HNx::MakeNarrowString(namedCollection) != collectionName)
    {
        throw Report(kUnexpectedValue, __LINE__, element.name(), HNx::MakeWideString(collectionName), namedCollection,
                     element.url());
    }

    if (IsGlobal() && collectionName == c_MaterialCollection)
        return GetMaterialByReference(element);
    return GetStyleByReferenceInSpecifiedLib(element, collectionName, element[kLibId].as_str(), element.text(),
                                             LanguageOf(element));
}

DMeRef<FWxStyle> KQxStylesManager::GetMaterialByReference(const KQxXmlElement& element) const
{
    const LANGID language = LanguageOf(element);
    const auto find = [&](const std::wstring& libraryId, const std::wstring& name) {
        return GetStyleByReferenceInSpecifiedLib(element, c_MaterialCollection, libraryId, name, language);
    };

    std::wstring name =
        HNxStyleNameMappingHelper::Get(HNxStyleNameMappingHelper::kMaterial).GetNewStyleName(element.text(), language);
    if (name.empty())
        name = element.text();

    if (const std::wstring namedLibrary = element[kLibId].as_str(); !namedLibrary.empty())
    {
        if (const DMeRef<FWxStyle> material = find(namedLibrary, name); material.HasTarget())
            return material;
    }
    for (const std::wstring& libraryId : MaterialLibraryIds())
    {
        if (const DMeRef<FWxStyle> material = find(libraryId, name); material.HasTarget())
            return material;
    }

    Report(kMaterialNotFound, __LINE__);
    KQxVeltrinLib* hostMaterials = KQxVeltrinLibManager::Get().GetSystemPhysicalLib();
    return hostMaterials ? find(hostMaterials->GetLibraryId(), kDefaultMaterial) : nullptr;
}

DMeRef<FWxStyle> KQxStylesManager::GetStyleByReferenceInSpecifiedLib(const KQxXmlElement& element,
                                                                     const std::string& collectionName,
                                                                     const std::wstring& libraryId,
                                                                     const std::wstring& name, LANGID language) const
{
    FWxStylesCollection& library = LibraryCollection(collectionName, libraryId);
    const FWxStylesCollection& own = *GetStylesCollection(collectionName, libraryId);

    // Never a document's collection: it would hold styles that lie outside the document, and lose them at its save.
    if (library.GetStylesCount() == 0)
        library.LoadStyles(true);

    DMeRef<FWxStyle> style;
    const auto finds = [&](const std::wstring& candidate) {
        style = own.GetStyleByName(candidate, libraryId, KQxStyleTypes::kDocumentFirst);
        return style.HasTarget();
    };

    const std::wstring translated = InRunningLanguage(library, name, language);
    if (finds(translated) || finds(name))
        return style;
    if (std::wstring migrated;
        library.GetMigratedStyleName(translated, migrated, KQxStyleTypes::kLibraryOnly) && finds(migrated))
        return style;
    if (const auto renamed = RenamedAppearance(collectionName, name, language); renamed && finds(*renamed))
        return style;

    if (collectionName == c_MaterialCollection)
        return nullptr;
    throw Report(kStyleNotFound, __LINE__, own.GetStylesCollectionName(), name, element.url());
}
