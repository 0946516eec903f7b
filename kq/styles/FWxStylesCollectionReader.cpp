/*
 * Reads the style elements of an XML root into a collection and picks, for each style, the
 * translation to show. LoadStyles checks the version and passes each style element to
 * LoadStyleElement, which creates the style, reads its names and adds it under a free name. A
 * newer version, or an HNxResult thrown while a style is read, ends the reading; styles read
 * before that stay in the collection. Both cases, and a style without names, mark the library as
 * damaged.
 */
#include "kq/styles/FWxStylesCollection.h"
#include "kq/styles/KQxGlobalStylesManager.h"
#include "kq/styles/KQxStylesFactory.h"
#include "kq/styles/StyleXml.h"
#include "platform/util/ScopeGuards.h"

#include <algorithm>

using namespace StyleXml;

namespace
{

void MarkLibraryDamaged()
{
    KQxGlobalStylesManager::c_bDamagedStylesLibrary = true;
}

void ReadTranslation(FWxStyle& style, const KQxXmlElement& element)
{
    const LANGID language = LanguageOf(element);
    // A true answer is reported as a repair, with the text of the file beside the name now stored.
    // An empty text is not reported here.
    if (style.AddNameTranslation(language, element.text()) && !element.text().empty())
        Report(kNameRepaired, __LINE__, element.text(), element.url(), style.GetNameByLanguage(language));

    style.AddDescriptionTranslation(language, WithCarriageReturns(element[kDescription].as_str()));
    // A missing attribute adds no category for the language, while an empty one adds an empty
    // category.
    if (const auto category = element[kCategory]; category.exists())
        style.AddCategoryTranslation(language, category.as_str());
}

/// How well a language serves the user, from worst to best.
enum Suitability
{
    // ChooseTranslation compares these values, so their order is the ranking.
    kUnsuitable,
    kEnglish,
    kUsersLanguage,
    kOtherRegion,
    kRunningLanguage
};

// The tests run from best to worst, and the first that fits decides. When British English is
// running, US English shares its primary language and gives kOtherRegion, so it never gets as far
// as kEnglish.
Suitability SuitabilityOf(LANGID language)
{
    const LANGID running = FWxStyle::GetStyleLanguage();
    if (language == running)
        return kRunningLanguage;
    if (PrimaryLanguage(language) == PrimaryLanguage(running))
        return kOtherRegion;
    // The cast keeps the low 16 bits of the locale, which are its language, and drops the sort
    // order.
    if (language == static_cast<LANGID>(GetUserDefaultLCID()))
        return kUsersLanguage;
    return PrimaryLanguage(language) == PrimaryLanguage(kEnglishUnitedStates) ? kEnglish : kUnsuitable;
}

/// Of equally suitable languages the last wins; of unsuitable ones, the first.
const KQxNameDesc& ChooseTranslation(const FWxStyle::LanguageMap& translations)
{
    const KQxNameDesc* chosen = nullptr;
    Suitability best = kUnsuitable;
    for (const auto& [language, texts] : translations)
    {
        const Suitability suitability = SuitabilityOf(language);
        // Say Japanese is both running and the user's language, and the map gives German, US
        // English, French, British English. German is taken as the first, US English beats it,
        // French is unsuitable and passed over, and British English wins as the last of equals.
        if (!texts.name.empty() && (!chosen || (suitability > kUnsuitable && suitability >= best)))
        {
            chosen = &texts;
            best = suitability;
        }
    }
    // Needs at least one entry, which LoadNames makes sure of. With no name that has text, the
    // first entry is used.
    return chosen ? *chosen : translations.begin()->second;
}

void ReportUnreadStyle(const FWxStylesCollection& collection, const KQxXmlElement& styleElement)
{
    // Names the lost style only if the element has a name in the running language. The caller
    // reports the partial read in either case.
    const auto name = std::ranges::find_if(styleElement, [](const KQxXmlElement& child) {
        return child.nameIsEqual(kName) && LanguageOf(child) == FWxStyle::GetStyleLanguage();
    });
    if (name != styleElement.end())
        Report(kStyleNotRead, __LINE__, collection.GetStylesCollectionName(), name->text(), styleElement.url());
}

} // namespace

HNxResult FWxStylesCollection::LoadStyles(const KQxXmlElement& root, bool importing, FWxStyleRefs* loaded)
{
    const int32_t fileVersion = root[kVersion].as_int();
    const int32_t kindVersion = StyleKinds::Version(m_internalName);
    // Nothing is taken from a newer file: with kind version 3, a file of version 4 is reported and
    // left before its first style.
    if (fileVersion > kindVersion)
    {
        Report(kUnexpectedValue, __LINE__, kVersion, std::to_wstring(kindVersion), std::to_wstring(fileVersion),
               root.url());
        MarkLibraryDamaged();
        return Report(kFileReadInPart, __LINE__, root.url());
    }
    // An older file is still read. Its version goes along to the steps that create and finish each
    // style.
    if (fileVersion < kindVersion)
        KQxGlobalStylesManager::c_bWillMigrate = true;

    for (const KQxXmlElement& element : root)
    {
        if (!element.nameIsEqual(kStyle))
            continue;
        try
        {
            const DMeRef<FWxStyle> style = LoadStyleElement(element, fileVersion, importing);
            // When importing, this can be a style that was in the collection before, because
            // LoadStyleElement answers with the existing one if the name is taken.
            if (loaded && style.HasTarget())
                loaded->push_back(style);
        }
        catch (const HNxResult&)
        {
            ReportUnreadStyle(*this, element);
            MarkLibraryDamaged();
            // The first failure ends the loop, so the elements after it are not read.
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
    // Runs on every way out, exceptions included, so a style that no collection took over does not
    // stay behind. HasTarget is tested first because the importing branch below deletes the style
    // itself.
    const ScopeExit deleteUnlessAdded([&] {
        if (style.HasTarget() && !style->GetOwningCollection().IsSet())
            style->Delete();
    });

    style->SetUpdatesCounter(0);
    style->AssignInternalName(element[kInternalName].as_str(), false);
    style->LoadExtendAttributes(element, fileVersion);
    // Has to come before AddStyleUnique, which needs the name under which the style is to be
    // entered.
    LoadNames(*style, element);

    std::wstring formerName;
    // True means that the name was taken. If "Oak" exists and the element is "Oak" too, an import
    // drops the new style and answers with the existing one. A plain load keeps both, the new one
    // under another name, and reports the change.
    if (AddStyleUnique(style.GetTarget(), &formerName))
    {
        if (importing)
        {
            style->Delete();
            return FindOwnStyle(formerName);
        }
        Report(kNameTaken, __LINE__, formerName, element.url(), style->GetStyleName());
    }
    // Done last, and only for a style that stays, once its final name is settled.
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
        // An empty entry in the running language gives ChooseTranslation something to answer with.
        if (translations)
            translations->try_emplace(FWxStyle::GetStyleLanguage());
    }
    if (translations)
        ShowTranslation(style, ChooseTranslation(*translations));
    else
        ShowTranslation(style, {});
}

std::wstring FWxStylesCollection::GetVeltrinLibIdFromNode(const KQxXmlElement& wrapper)
{
    // Only the first element inside the wrapper is asked for the id.
    return wrapper.empty() ? std::wstring() : (*wrapper.begin())[kVeltrinLibraryId].as_str();
}
