#include "kq/DumpText.h"

#include "platform/util/Format.h"

std::wstring DumpText::Quoted(std::wstring_view text)
{
    return L'"' + std::wstring(text) + L'"';
}

std::wstring DumpText::DateAndTime(FILETIME time)
{
    const SYSTEMTIME fields = FileTimeToSystemTime(time);
    return HNx::FormatString16(L"{}.{}.{} - {}:{}:{}.{}", fields.wYear, fields.wMonth, fields.wDay, fields.wHour,
                               fields.wMinute, fields.wSecond, fields.wMilliseconds);
}
