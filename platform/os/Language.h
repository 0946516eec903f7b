#pragma once

#include "platform/Export.h"

#include <cstdint>
#include <optional>
#include <string>

/// A Windows language id: the primary language in the low 10 bits, its region above them.
using LANGID = uint16_t;
/// A language id in the low 16 bits.
using LCID = uint32_t;

inline constexpr LANGID kEnglishUnitedStates = 0x0409;
/// Stands for the user's locale, and so does 0.
inline constexpr LCID LOCALE_USER_DEFAULT = 0x0400;

constexpr LANGID PrimaryLanguage(LCID locale)
{
    return locale & 0x3FF;
}

KQ_API LCID GetUserDefaultLCID();

namespace HNxUtil
{

KQ_API LANGID GetRunningLanguageID();
/// In English, such as "German (Germany)"; "Unknown" for an id of no language.
KQ_API std::wstring GetRunningLanguageName();
KQ_API std::wstring GetLanguagePackFolderName(std::wstring_view defaultName);

} // namespace HNxUtil

namespace HNx
{

/// The order of a language, without regard to case. Punctuation and accents count, and an accented letter sorts
/// beside its base letter. Texts that differ in anything but case are never equal.
/// @return below, equal to or above 0; nothing when the id is that of no language.
KQ_API std::optional<int> Collate(LCID locale, std::wstring_view a, std::wstring_view b);
/// A hash of the text without case: the same for any two texts that Collate, in any language, or CompareNoCase holds
/// equal, so that a hashed set can be looked up under either comparison.
KQ_API size_t HashWithoutCase(std::wstring_view text);

} // namespace HNx
