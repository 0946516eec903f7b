#include "platform/os/Icu.h"

#include "platform/util/HNxString.h"

icu::UnicodeString ToIcu(std::wstring_view text)
{
    return icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(text.data()),
                                         static_cast<int32_t>(text.size()));
}

std::wstring FromIcu(const icu::UnicodeString& text)
{
    return HNx::FromUtf16({text.getBuffer(), static_cast<size_t>(text.length())});
}

LCID ResolveLocale(LCID id)
{
    return id == 0 || id == LOCALE_USER_DEFAULT ? GetUserDefaultLCID() : id;
}

std::optional<icu::Locale> IcuLocaleOf(LCID id)
{
    char name[ULOC_FULLNAME_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = uloc_getLocaleForLCID(ResolveLocale(id), name, sizeof name - 1, &status);
    if (U_FAILURE(status) || length <= 0)
        return std::nullopt;
    return icu::Locale(name);
}
