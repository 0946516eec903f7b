#include "platform/os/Characters.h"

#include <unicode/uchar.h>

bool HNx::IsSpace(wchar_t c)
{
    return u_isUWhiteSpace(c);
}

bool HNx::IsControl(wchar_t c)
{
    return u_charType(c) == U_CONTROL_CHAR;
}

wchar_t HNx::ToLower(wchar_t c)
{
    return u_tolower(c);
}

wchar_t HNx::ToUpper(wchar_t c)
{
    return u_toupper(c);
}
