/*
 * Finds the current name for an old one, and the text in one language for a text in another. A
 * document's collection looks into its own m_migratedNames and then asks the library's collection,
 * which uses the mapping tables of HNxStyleNameMappingHelper. The translating methods look for a
 * style that has the text in the first language and answer with its text in the second. They give
 * the text back unchanged when no style has it.
 */
#include "kq/styles/FWxStylesCollection.h"
#include "kq/styles/KQxStylesManager.h"
#include "platform/util/HNxResult.h"
#include "platform/util/HNxStyleNameMappingHelper.h"

using namespace KQxStyleTypes;

void FWxStylesCollection::AddMigratedStyleNameMap(const std::wstring& oldName, const std::wstring& newName)
{
    // The first new name recorded for an old one stays; a later one for the same old name is
    // ignored.
    if (oldName != newName)
        m_migratedNames.try_emplace(oldName, newName);
}

void FWxStylesCollection::UpdateMigratedNameMap(const std::wstring& oldName, const std::wstring& newName)
{
    if (!IsLocalCollection() || !IsAssetBacked())
        return;
    // Keeps each lookup to a single step. After "Old" became "Mid", renaming "Mid" to "New" turns
    // the entry into "Old" to "New".
    for (auto& [earlierName, currentName] : m_migratedNames)
    {
        if (currentName == oldName)
            currentName = newName;
    }
}

bool FWxStylesCollection::GetMigratedStyleName(const std::wstring& oldName, std::wstring& result, Filter filter)
{
    if (!IsAssetBacked())
        return false;
    if (!IsLocalCollection())
        return filter != kDocumentOnly && GetMigratedLibraryName(oldName, result);
    // The recorded names are in the language that the document was last translated to or from, so
    // another current language needs its own way.
    if (GetCurrentLanguage() != static_cast<LANGID>(m_translationLocale))
        return GetMigratedForeignName(oldName, result, filter);

    if (FindMigratedName(oldName, result))
        return true;
    // A style of the document that bears the old name shows that the name is still in use, so the
    // library is not asked. The call goes no deeper than this, because a library collection takes
    // the branch above.
    return filter != kDocumentOnly && !FindOwnStyle(oldName) &&
           GetLibraryCollection()->GetMigratedStyleName(oldName, result, filter);
}

bool FWxStylesCollection::FindMigratedName(const std::wstring& oldName, std::wstring& result) const
{
    const auto entry = m_migratedNames.find(oldName);
    if (entry == m_migratedNames.end())
        return false;
    // On a miss the result is left as it was.
    result = entry->second;
    return true;
}

bool FWxStylesCollection::GetMigratedLibraryName(const std::wstring& oldName, std::wstring& result) const
{
    // Only the rendering collection has the table of appearances; any other asset-backed kind uses
    // the one of materials.
    const auto type = m_internalName == KQxStylesManager::c_RenderingCollection ? HNxStyleNameMappingHelper::kAppearance
                                                                                : HNxStyleNameMappingHelper::kMaterial;
    std::wstring newName = HNxStyleNameMappingHelper::Get(type).GetNewStyleName(oldName, c_CurrentLocale);
    const bool isFound = !newName.empty() && newName != oldName;
    // Set even when the answer is false, and then possibly empty, so the caller has to go by the
    // return value.
    result = std::move(newName);
    return isFound;
}

std::wstring FWxStylesCollection::TranslateStyleName(const std::wstring& name, LANGID from, LANGID to,
                                                     bool loadLanguage)
{
    // TranslateText finds only texts that are present, so the old language is loaded first. Equal
    // languages need no search and so no load.
    if (loadLanguage && from != to)
        LoadStylesLanguageMap(from);
    return TranslateText(&KQxNameDesc::name, name, from, to);
}

std::wstring FWxStylesCollection::TranslateStyleDesc(const std::wstring& description, LANGID from, LANGID to) const
{
    // An empty text would match the first style without a description and come back as that
    // style's text in the other language.
    return description.empty() ? description : TranslateText(&KQxNameDesc::description, description, from, to);
}

std::wstring FWxStylesCollection::TranslateStyleCategory(const std::wstring& category, LANGID from, LANGID to) const
{
    return category.empty() ? category : TranslateText(&KQxNameDesc::category, category, from, to);
}

std::wstring FWxStylesCollection::TranslateText(TextField field, const std::wstring& text, LANGID from, LANGID to) const
{
    if (from == to)
        return text;
    for (const auto& [name, style] : m_styles)
    {
        const KQxNameDesc* source = style.HasTarget() ? style->FindTranslation(from) : nullptr;
        if (!source || source->*field != text)
            continue;
        const KQxNameDesc* target = style->FindTranslation(to);
        // The first style with the text decides. If it lacks the new language, the text comes back
        // unchanged, even if a later style could translate it.
        return target ? target->*field : text;
    }
    return text;
}
