#pragma once

#include "platform/assets/AssetDefinition.h"

#include <map>
#include <vector>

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

    /// Of the definitions under the text that are wanted, the one with the least full id; null when there is none.
    template <class Predicate>
    DefinitionPtr FindFirst(std::wstring_view text, Predicate isWanted) const
    {
        for (auto entry = m_entries.lower_bound({text, {}}); entry != m_entries.end() && entry->first.first == text;
             ++entry)
        {
            if (isWanted(entry->second))
                return entry->second;
        }
        return nullptr;
    }

    /// In the order of their full ids.
    std::vector<DefinitionPtr> FindAll(std::wstring_view text) const
    {
        std::vector<DefinitionPtr> all;
        FindFirst(text, [&all](const DefinitionPtr& definition) {
            all.push_back(definition);
            return false;
        });
        return all;
    }

private:
    /// By text and full id.
    std::map<std::pair<std::wstring_view, std::wstring_view>, DefinitionPtr> m_entries;
};

} // namespace quorvane::platform::assets
