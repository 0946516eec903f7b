#pragma once

#include <fmt/xchar.h>

#include <string>

// Slow to compile: include it in source files only.

/// Formatting in the syntax of {fmt}, which knows no locale: "{:.6f}" is printf's "%.6f" with a decimal point.
namespace HNx
{

template <class... Arguments>
std::wstring FormatString16(std::wstring_view format, const Arguments&... arguments)
{
    return fmt::vformat(fmt::wstring_view(format), fmt::make_wformat_args(arguments...));
}

template <class... Arguments>
std::string FormatString8(fmt::format_string<const Arguments&...> format, const Arguments&... arguments)
{
    return fmt::vformat(format, fmt::make_format_args(arguments...));
}

} // namespace HNx
