/*
 * Keeps variants in the persistent string wherever it lies: unlike the base class, neither
 * assignment nor SetString() asks IsGlobal(). Assignment copies text and map, then fills a missing
 * variant for the current language through SetString(). Comparison takes one string as the whole
 * and the other as the part, and leaves the verdict to Covers().
 */
#include "kq/currency/KQxLocaleStringDB.h"

#include "kq/currency/KQxStyleLanguage.h"

#include <algorithm>

namespace
{

/// Whether `whole` says all that `part` does.
bool Covers(const KQxLocaleString& whole, const KQxLocaleString& part)
{
    const auto current = part.GetLanguageMap().find(KQxStyleLanguage::GetCurrentLanguage());
    if (current == part.GetLanguageMap().end())
        return whole.GetString() == part.GetString();
    // With fewer than two variants there is no set to compare, so the current text stands for the
    // whole.
    if (whole.GetLanguageMap().size() < 2)
        return whole.GetString() == current->second;
    // Both maps are sorted by language, as includes() requires. Language and text must both match,
    // so one variant worded differently is enough to fail.
    return std::ranges::includes(whole.GetLanguageMap(), part.GetLanguageMap());
}

} // namespace

KQxLocaleStringDB& KQxLocaleStringDB::operator=(const KQxLocaleStringDB& source)
{
    if (this != &source)
        DMeVMeta::operator=(source);
    // The cast selects the overload below; without it this operator would call itself.
    return *this = static_cast<const KQxLocaleString&>(source);
}

KQxLocaleStringDB& KQxLocaleStringDB::operator=(const KQxLocaleString& source)
{
    if (this == &source)
        return *this;
    m_text = source.GetString();
    m_variants = source.GetLanguageMap();
    if (const LANGID current = KQxStyleLanguage::GetCurrentLanguage(); !m_variants.contains(current))
        SetString(source.GetString(), current);
    return *this;
}

void KQxLocaleStringDB::SetString(const std::wstring& text, LANGID language)
{
    m_variants[language] = text;
    if (language == KQxStyleLanguage::GetCurrentLanguage())
        m_text = text;
}

void KQxLocaleStringDB::SetString(const std::wstring& text)
{
    SetString(text, KQxStyleLanguage::GetCurrentLanguage());
}

bool KQxLocaleStringDB::operator==(const KQxLocaleString& other) const
{
    // Two empty texts are equal whatever their variants.
    if (this == &other || (m_text.empty() && other.GetString().empty()))
        return true;
    return IsGlobal() && other.IsLocal() ? Covers(*this, other) : Covers(other, *this);
}
