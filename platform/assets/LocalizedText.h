#pragma once

#include "platform/assets/AssetTypes.h"

#include <map>

namespace quorvane::platform::assets
{

using TextMap = std::map<std::wstring, std::wstring, std::less<>>;

struct LocalizedText
{
    /// A text that reads the same in every locale.
    static LocalizedText Of(std::wstring_view text);

    /// The locale's text, else the English one, else an empty one.
    const std::wstring& Get(std::wstring_view locale) const;

    bool operator==(const LocalizedText&) const = default;

    TextMap byLocale;
};

std::vector<std::wstring> Localize(const std::vector<LocalizedText>& texts, std::wstring_view locale);

/// The map's text for the key, or an empty one.
const std::wstring& TextOrEmpty(const TextMap& texts, std::wstring_view key);

} // namespace quorvane::platform::assets
