/*
 * Turns styles into their names, so that tests can compare plain strings.
 */
#pragma once

#include "kq/styles/FWxStyle.h"

#include <span>

/// Empty for no style.
inline std::wstring NameOf(const DMeRef<FWxStyle>& style)
{
    return style.HasTarget() ? style->GetStyleName() : std::wstring();
}

// Keeps the order and any duplicates; the pointers must not be null, as each is dereferenced.
inline std::vector<std::wstring> NamesOf(std::span<FWxStyle* const> styles)
{
    std::vector<std::wstring> names;
    for (const FWxStyle* style : styles)
        names.push_back(style->GetStyleName());
    return names;
}
