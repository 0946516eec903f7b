#pragma once

#include <string>
#include <string_view>

// A style's internal name is the same in every language: "1:", the name that it was first given, and a line feed.

inline constexpr wchar_t kInternalNamePrefix[] = L"1:";

inline std::wstring MakeInternalName(const std::wstring& name)
{
    return kInternalNamePrefix + name + L'\n';
}

/// Any character may stand before the colon.
inline bool HasInternalNamePrefix(std::wstring_view name)
{
    return name.size() > 1 && name[1] == L':';
}
