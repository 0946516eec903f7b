// What a collection does to itself once a document's objects are restored.

#include "kq/assets/FWxVeltrinStyleBase.h"
#include "kq/styles/FWxStylesCollection.h"
#include "platform/os/Process.h"
#include "platform/util/HNxResult.h"

namespace
{

/// The library style's texts in the language; blank when it has none.
KQxNameDesc TextsOf(const FWxStyle* libraryStyle, LANGID language)
{
    const FWxStyle::LanguageMap* languages = libraryStyle ? libraryStyle->GetLanguageMapConst() : nullptr;
    return languages && languages->contains(language) ? languages->at(language) : KQxNameDesc();
}

} // namespace

FWxStylesCollection::StyleMap FWxStylesCollection::TakeStyles()
{
    m_internalNames.reset();
    m_lastNumbers.clear();
    return std::exchange(m_styles, {});
}

void FWxStylesCollection::EnterUnique(std::wstring& name, FWxStyle& style)
{
    UniqueName(name);
    m_styles.emplace_hint(m_styles.end(), name, &style);
    m_internalNames.reset();
    style.SetStyleName(name);
}

void FWxStylesCollection::ValidateCollection()
{
    std::erase_if(m_styles, [](const auto& entry) { return !entry.second.HasTarget(); });
    if (m_defaultStyle.HasTarget())
        m_defaultStyle->IncrementUseCountAfterReset(FWxStyle::kNoOwner);
}

void FWxStylesCollection::TranslateStyle(bool migrating)
{
    if (HNxUtil::IsTessaro())
        return;
    m_translationLocale = m_collectionLocale;
    const auto oldLanguage = static_cast<LANGID>(m_translationLocale);
    const LANGID newLanguage = FWxStyle::GetStyleLanguage();
    if (oldLanguage == newLanguage)
        return;

    std::set<const FWxStylesCollection*> withOldLanguage;
    for (const auto& [name, style] : TakeStyles())
    {
        FWxStylesCollection& library = *GetLibraryCollection(style->GetVeltrinLibraryId());
        if (withOldLanguage.insert(&library).second)
            library.LoadStylesLanguageMap(oldLanguage);

        const auto assetStyle = style.As<FWxVeltrinStyleBase>();
        if (migrating && IsAssetBacked() && assetStyle.HasTarget())
            TranslateByItself(*assetStyle);
        else
            TranslateThroughLibrary(name, *style, library);
        style->TranslateStyleData(oldLanguage, newLanguage);
    }
    m_collectionLocale = GetCurrentLCID();
}

void FWxStylesCollection::TranslateThroughLibrary(const std::wstring& name, FWxStyle& style,
                                                  FWxStylesCollection& library)
{
    const auto from = static_cast<LANGID>(m_translationLocale);
    const LANGID to = FWxStyle::GetStyleLanguage();
    std::wstring newName = library.TranslateStyleName(name, from, to, false);
    EnterUnique(newName, style);

    KQxNameDesc texts = TextsOf(library.GetStyleByName(newName, KQxStyleTypes::kDocumentFirst).GetTarget(), to);
    if (texts.description.empty())
        texts.description = library.TranslateStyleDesc(style.GetStyleDescription(), from, to);
    if (texts.category.empty())
        texts.category = library.TranslateStyleCategory(style.GetCategory(), from, to);
    style.SetStyleDescription(texts.description);
    style.SetCategory(texts.category);
}

void FWxStylesCollection::RepairStyleNames()
{
    if (HNxUtil::IsTessaro())
        return;
    for (const auto& [storedName, style] : TakeStyles())
    {
        if (std::wstring name = storedName; style->m_dupliateStyle++ == 0)
            EnterUnique(name, *style);
    }
}
