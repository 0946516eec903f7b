/*
 * Looks up single code points in ICU's property tables, which ignore the locale.
 */
#include "platform/os/Characters.h"

#include <unicode/uchar.h>

bool HNx::IsSpaceBeyondAscii(wchar_t c)
{
    return u_isUWhiteSpace(c);
}

wchar_t HNx::ToLower(wchar_t c)
{
    return u_tolower(c);
}

wchar_t HNx::ToUpper(wchar_t c)
{
    return u_toupper(c);
}
