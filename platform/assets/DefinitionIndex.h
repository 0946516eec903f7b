#pragma once

#include "platform/assets/AssetDefinition.h"

#include <ranges>

namespace quorvane::platform::assets
{

/// Finds a library's definitions by a text that several of them may have.
class DefinitionIndex
{
public:
    /// The text is not copied: it must be one that the definition keeps alive.
    void Add(std::wstring_view text, const DefinitionPtr& definition)
    {
        m_entries.try_emplace({text, definition->GetId()}, definition);
    }

    void Remove(std::wstring_view text, const DefinitionPtr& definition)
    {
        m_entries.erase({text, definition->GetId()});
    }

    /// A view of the definitions under the text, in the order of their full ids. It is good until the next change.
    auto Find(std::wstring_view text) const
    {
        const auto hasText = [text](const auto& entry) { return entry.first.first == text; };
        return std::ranges::subrange(m_entries.lower_bound({text, {}}), m_entries.end()) |
               std::views::take_while(hasText) | std::views::values;
    }

private:
    /// By text and full id.
    std::map<std::pair<std::wstring_view, std::wstring_view>, DefinitionPtr> m_entries;
};

} // namespace quorvane::platform::assets
