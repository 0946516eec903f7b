#include "kq/currency/KQxStyleLanguage.h"

LCID KQxStyleLanguage::c_CurrentLocale = 0;

LCID KQxStyleLanguage::GetCurrentLCID()
{
    if (c_CurrentLocale == 0)
        c_CurrentLocale = HNxUtil::GetRunningLanguageID();
    return c_CurrentLocale;
}
