/*
 * Keeps a text as a map from locale to string and looks texts up with English as the fallback.
 */
#include "platform/assets/LocalizedText.h"

#include "platform/util/HNxString.h"

namespace quorvane::platform::assets
{

LocalizedText LocalizedText::Of(std::wstring_view text)
{
    LocalizedText result;
    if (!text.empty())
        result.byLocale.emplace(kEnglishLocale, text);
    return result;
}

const std::wstring& LocalizedText::Get(std::wstring_view locale) const
{
    // Only a missing entry falls back to English; a locale whose entry is an empty string gets
    // that empty string.
    return TextOrEmpty(byLocale, byLocale.contains(locale) ? locale : kEnglishLocale);
}

std::vector<std::wstring> Localize(const std::vector<LocalizedText>& texts, std::wstring_view locale)
{
    std::vector<std::wstring> result;
    for (const LocalizedText& text : texts)
        result.push_back(text.Get(locale));
    return result;
}

const std::wstring& TextOrEmpty(const TextMap& texts, std::wstring_view key)
{
    const auto found = texts.find(key);
    return found != texts.end() ? found->second : HNxUtil::EmptyString();
}

} // namespace quorvane::platform::assets
