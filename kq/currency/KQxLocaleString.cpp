/*
 * Keeps a text with its translations and moves it between languages, XML and streams. m_text is
 * the current text and m_variants holds the texts by language; IsGlobal() decides whether
 * assigning or setting a text touches the variants. FindBestMatch() picks a variant by Rank(), and
 * both loading and style translation rest on it. SaveAttributes() groups the languages by text,
 * and LoadAttributes() takes the groups apart again through ReadItem().
 */
#include "kq/currency/KQxLocaleString.h"

#include "kq/currency/KQxStyleLanguage.h"
#include "platform/database/DMeStream.h"
#include "platform/util/HNxString.h"
#include "platform/util/Numbers.h"
#include "platform/xml/KQxXmlElement.h"

#include <algorithm>

namespace
{

constexpr std::wstring_view kItem = L"Item";
constexpr std::wstring_view kLanguage = L"Language";
constexpr std::wstring_view kString = L"String";
constexpr int32_t kXmlVersion = 1;

/// Stands in front of some texts of the library, but not of their copies in documents.
constexpr wchar_t kQuantityNote[] = L"<QTYNOTE>";

/// How well a variant serves the wanted language; the higher the better.
int Rank(LANGID variant, LANGID wanted)
{
    // Each step down the list costs 2 and an exact match earns 1, so another region of a better
    // language still beats an exact match of the next. With German (Germany) wanted and a user set
    // to French (France), German (Switzerland) gets 0, French (France) -1, US English -3, British
    // English -4 and Japanese -6.
    const LANGID preferences[] = {wanted, static_cast<LANGID>(GetUserDefaultLCID()), kEnglishUnitedStates};
    int rank = 0;
    for (const LANGID preference : preferences)
    {
        if (PrimaryLanguage(variant) == PrimaryLanguage(preference))
            return rank + (variant == preference);
        rank -= 2;
    }
    return rank;
}

void ReadItem(const KQxXmlElement& item, KQxLocaleString::LanguageMap& variants)
{
    // One item may name several languages, separated by spaces, which then share its text. A
    // language that is already filled keeps its first text.
    for (const std::wstring_view token : HNx::Split(item[kLanguage].str(), L' '))
    {
        if (const int32_t language = HNx::ToInt32(token); !token.empty() && language >= 0)
            variants.try_emplace(static_cast<LANGID>(language), item[kString].str());
    }
}

KQxXmlElement MakeItem(std::wstring_view languages, std::wstring_view text)
{
    KQxXmlElement item(kItem);
    item[kLanguage] = languages;
    item[kString] = text;
    return item;
}

} // namespace

KQxLocaleString& KQxLocaleString::operator=(const KQxLocaleString& source)
{
    if (this == &source)
        return *this;
    m_text = source.m_text;
    // When a global string takes a document's string, only the current language's variant changes
    // and the other languages keep theirs. A document's string leaves its own map as it is.
    if (IsGlobal() && source.IsGlobal())
        m_variants = source.m_variants;
    else if (IsGlobal())
        SetString(source.m_text, KQxStyleLanguage::GetCurrentLanguage());
    return *this;
}

void KQxLocaleString::SetString(const std::wstring& text, LANGID language)
{
    if (IsGlobal())
        m_variants[language] = text;
    // On a document's string, a text for any language but the current one changes nothing.
    if (language == KQxStyleLanguage::GetCurrentLanguage())
        m_text = text;
}

void KQxLocaleString::SetString(const std::wstring& text)
{
    if (IsGlobal())
        SetString(text, KQxStyleLanguage::GetCurrentLanguage());
    m_text = text;
}

bool KQxLocaleString::IsGlobal() const
{
    // Worked out from the object's address on each call, not stored, so a copy may be local though
    // its source is global.
    const DMeSegment* segment = DMe::SegmentOf(this);
    return !segment || segment == DMe::TransientSegment();
}

bool KQxLocaleString::operator==(const KQxLocaleString& other) const
{
    return m_text == other.m_text && (IsLocal() || other.IsLocal() || m_variants == other.m_variants);
}

bool KQxLocaleString::FindBestMatch(LANGID language, std::wstring& text) const
{
    // Of equally good variants this finds the first, which has the lowest id.
    const auto best =
        std::ranges::max_element(m_variants, {}, [=](const auto& variant) { return Rank(variant.first, language); });
    // Only an empty map ends here, for even a variant in an unrelated language has a rank.
    if (best == m_variants.end())
        return false;
    text = best->second;
    return true;
}

void KQxLocaleString::TranslateStyleData(LANGID oldLanguage, LANGID newLanguage, const KQxLocaleString& reference)
{
    // One buffer serves both lookups. The comparison must come before the second, which overwrites
    // the old language's text.
    std::wstring text;
    if (IsLocal() && reference.FindBestMatch(oldLanguage, text) && (text == m_text || text == kQuantityNote + m_text) &&
        reference.FindBestMatch(newLanguage, text))
        SetString(text);
}

void KQxLocaleString::LoadAttributes(const KQxXmlElement& element, int32_t, std::wstring_view name)
{
    if (IsLocal())
        return;

    // The old variants go even when the element turns out to hold nothing under this name.
    m_variants.clear();
    bool foundItem = false;
    for (const KQxXmlElement& child : element)
    {
        for (const KQxXmlElement& item : child)
        {
            if (!child.nameIsEqual(name) || !item.nameIsEqual(kItem))
                continue;
            foundItem = true;
            ReadItem(item, m_variants);
        }
    }

    const LANGID current = KQxStyleLanguage::GetCurrentLanguage();
    // The plain attribute names no language, so it counts as the current one. Once an item has
    // been found it is not consulted, even if that item gave no variant.
    if (!foundItem && !element[name].str().empty())
        m_variants.try_emplace(current, element[name].str());
    // FindBestMatch() leaves its argument alone when there is no variant, so without this the old
    // text would survive.
    m_text.clear();
    FindBestMatch(current, m_text);
}

int32_t KQxLocaleString::SaveAttributes(KQxXmlElement& element, std::wstring_view name) const
{
    // The keys are views into m_text or the variants, which outlive this map and do not change
    // meanwhile. If languages A and C share the text x and B has y, the result is one item for x
    // with "A C" and one for y with "B".
    std::map<std::wstring_view, std::wstring, HNx::OrdinalLess> languagesByText;
    const auto add = [&](LANGID language, std::wstring_view text) {
        std::wstring& languages = languagesByText[text];
        languages += (languages.empty() ? L"" : L" ") + HNxConvertor::AsString16(language);
    };
    if (IsLocal())
    {
        add(KQxStyleLanguage::GetCurrentLanguage(), m_text);
    }
    else
    {
        for (const auto& [language, text] : m_variants)
            add(language, text);
    }

    // A global string without variants still gets its child, but an empty one.
    KQxXmlElement child(name);
    for (const auto& [text, languages] : languagesByText)
        child.push_back(MakeItem(languages, text));
    element.push_back(std::move(child));
    return kXmlVersion;
}

void KQxLocaleString::operator>>(DMeStream& stream) const
{
    stream.Write(m_text);
}

void KQxLocaleString::operator<<(DMeStream& stream)
{
    // The variants stay as they were, even on a global string.
    stream.Read(m_text);
}
