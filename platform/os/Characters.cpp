#include "platform/os/Characters.h"

#include <unicode/uchar.h>

bool HNx::IsSpace(wchar_t c)
{
    return u_isUWhiteSpace(c);
}

bool HNx::IsControl(wchar_t c)
{
    // Unicode promises never to change this set.
    return (c >= 0 && c < 0x20) || (c >= 0x7F && c < 0xA0);
}

wchar_t HNx::ToLower(wchar_t c)
{
    return u_tolower(c);
}

wchar_t HNx::ToUpper(wchar_t c)
{
    return u_toupper(c);
}
