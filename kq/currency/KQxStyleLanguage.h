#pragma once

#include "platform/os/Language.h"

/// The language that styles and locale strings are shown in. Style collections offer it as their own.
class KQ_API KQxStyleLanguage
{
public:
    /// 0 until it is first fetched.
    static LCID c_CurrentLocale;

    /// Fetches the running language on the first call, and keeps it.
    static LCID GetCurrentLCID();

    /// Does not fetch: 0 before the first `GetCurrentLCID`.
    static LANGID GetCurrentLanguage() { return static_cast<LANGID>(c_CurrentLocale); }
};
