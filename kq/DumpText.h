#pragma once

#include "platform/os/Time.h"

#include <string>
#include <string_view>

/// How values are written in the diagnostic dumps of all the library's classes.
namespace DumpText
{

/// In double quotes; nothing is escaped.
std::wstring Quoted(std::wstring_view text);

/// Such as "2024.3.9 - 14:5:0.0".
std::wstring DateAndTime(FILETIME time);

} // namespace DumpText
