// What a collection does to itself once a document's objects are restored.

#include "kq/assets/FWxVeltrinStyleBase.h"
#include "kq/styles/FWxStylesCollection.h"
#include "platform/os/HostModes.h"
#include "platform/util/HNxResult.h"
#include "platform/util/Lookup.h"

#include <unordered_map>

/// Answers as TranslateStyleName and its neighbours do, without a walk through the library for each text.
class FWxStylesCollection::Glossary
{
public:
    // The texts in the old language are loaded first because the loop looks them up. A library
    // style without a text in that language adds nothing.
    Glossary(FWxStylesCollection& library, LANGID from, LANGID to) : m_library(library), m_language(to)
    {
        library.LoadStylesLanguageMap(from);
        for (const FWxStyle* style : library.GetOwnStyles())
        {
            if (const KQxNameDesc* source = style->FindTranslation(from))
            {
                // Without a text in the new language the old one is entered as its own
                // translation. This also claims the text, so a later style with the same text
                // cannot translate it, just as the first match decides in TranslateText.
                const KQxNameDesc* target = style->FindTranslation(to);
                Add(*source, target ? *target : *source);
            }
        }
    }

    std::wstring Name(const std::wstring& name) const { return Translate(m_names, name); }

    /// What the library style of that name says in the new language, or else the style's own texts translated.
    KQxNameDesc TextsFor(const FWxStyle& style, const std::wstring& name) const
    {
        // Looked up under the new name, so the library style found need not be the one that
        // supplied the translation of the name.
        const DMeRef<FWxStyle> namesake = m_library.GetStyleByName(name, KQxStyleTypes::kDocumentFirst);
        const KQxNameDesc* found = namesake.HasTarget() ? namesake->FindTranslation(m_language) : nullptr;
        KQxNameDesc texts = found ? *found : KQxNameDesc();
        // The style's description is still in the old language at this point, which is what the
        // map is keyed by.
        if (texts.description.empty())
            texts.description = Translate(m_descriptions, style.GetStyleDescription());
        if (texts.category.empty())
            texts.category = Translate(m_categories, style.GetCategory());
        return texts;
    }

private:
    using Translations = std::unordered_map<std::wstring, std::wstring>;

    static std::wstring Translate(const Translations& translations, const std::wstring& text)
    {
        // Add may enter an empty text as a key, for instance when a library style has a
        // description only in the new language. Without this check, each style without a
        // description would be given that one.
        return text.empty() ? text : HNx::ValueOr(translations, text, text);
    }

    void Add(const KQxNameDesc& source, const KQxNameDesc& target)
    {
        // The first style with a text decides its translation. Names, descriptions and categories
        // have maps of their own, so one word can be translated differently in each role.
        m_names.try_emplace(source.name, target.name);
        m_descriptions.try_emplace(source.description, target.description);
        m_categories.try_emplace(source.category, target.category);
    }

    // Only a reference, so the library's collection has to outlive the glossary.
    const FWxStylesCollection& m_library;
    LANGID m_language;
    Translations m_names;
    Translations m_descriptions;
    Translations m_categories;
};

FWxStylesCollection::StyleMap FWxStylesCollection::TakeStyles()
{
    // Both members hold what was derived from the map, so they are dropped along with it. The
    // caller walks the old map while the collection, now empty, is filled again.
    m_internalNames.reset();
    m_lastNumbers.clear();
    return std::exchange(m_styles, {});
}

void FWxStylesCollection::EnterUnique(std::wstring& name, FWxStyle& style)
{
    UniqueName(name);
    // The end is only a hint. It saves a search when names arrive in order, and a wrong hint does
    // not misplace the entry.
    m_styles.emplace_hint(m_styles.end(), name, &style);
    m_internalNames.reset();
    // UniqueName may have changed the name in place, so the style is given the same name as its
    // key.
    style.SetStyleName(name);
}

void FWxStylesCollection::ValidateCollection()
{
    std::erase_if(m_styles, [](const auto& entry) { return !entry.second.HasTarget(); });
    m_lastNumbers.clear();
    if (m_defaultStyle.HasTarget())
        m_defaultStyle->IncrementUseCountAfterReset(FWxStyle::kNoOwner);
}

void FWxStylesCollection::TranslateStyle(bool migrating)
{
    if (HNxUtil::IsTessaro())
        return;
    // Keeps the locale that the texts come from, even if there is nothing to translate.
    // GetMigratedStyleName later compares the current language with it.
    m_translationLocale = m_collectionLocale;
    const auto oldLanguage = static_cast<LANGID>(m_translationLocale);
    const LANGID newLanguage = FWxStyle::GetStyleLanguage();
    if (oldLanguage == newLanguage)
        return;

    std::map<const FWxStylesCollection*, Glossary> glossaries;
    for (const auto& [name, style] : TakeStyles())
    {
        FWxStylesCollection& library = *GetLibraryCollection(style->GetVeltrinLibraryId());
        // Styles of one document can come from different libraries. The glossary is built only
        // when its library turns up for the first time, so each library is walked once and not
        // once per style.
        const Glossary& glossary = glossaries.try_emplace(&library, library, oldLanguage, newLanguage).first->second;

        const auto assetStyle = style.As<FWxVeltrinStyleBase>();
        // When migrating, an asset style of an asset-backed collection is translated from itself;
        // the others go through the glossary of their library.
        if (migrating && IsAssetBacked() && assetStyle.HasTarget())
            TranslateByItself(*assetStyle);
        else
            TranslateThroughLibrary(name, *style, glossary);
        style->TranslateStyleData(oldLanguage, newLanguage);
    }
    // Set only after the loop, since the next call takes this locale as the old language.
    m_collectionLocale = GetCurrentLCID();
}

void FWxStylesCollection::TranslateThroughLibrary(const std::wstring& name, FWxStyle& style, const Glossary& glossary)
{
    std::wstring newName = glossary.Name(name);
    // May change newName if it is taken, and the texts below are then looked up under the changed
    // name.
    EnterUnique(newName, style);

    // Has to run before the setters, because it falls back on the description and category that
    // the style still has.
    const KQxNameDesc texts = glossary.TextsFor(style, newName);
    style.SetStyleDescription(texts.description);
    style.SetCategory(texts.category);
}

void FWxStylesCollection::RepairStyleNames()
{
    if (HNxUtil::IsTessaro())
        return;
    for (const auto& [storedName, style] : TakeStyles())
    {
        // The counter lets a style in only once. If one style stands under "A" and "B", it is
        // entered at "A", where the count is 0, and skipped at "B", where it is 1. EnterUnique
        // also gives the style the name of the key that was kept.
        if (std::wstring name = storedName; style->m_dupliateStyle++ == 0)
            EnterUnique(name, *style);
    }
}
