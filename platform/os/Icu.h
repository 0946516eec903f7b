#pragma once

// Private to this folder.

#include "platform/os/Language.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

icu::UnicodeString ToIcu(std::wstring_view text);
std::wstring FromIcu(const icu::UnicodeString& text);

/// Replaces the ids that stand for the user's locale.
LCID ResolveLocale(LCID id);
/// Nothing when the id is that of no language.
std::optional<icu::Locale> IcuLocaleOf(LCID id);
