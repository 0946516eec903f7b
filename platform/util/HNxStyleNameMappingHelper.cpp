/*
 * Keeps one table of renamed styles per style type, keyed by language and lower-cased old name.
 */
#include "platform/util/HNxStyleNameMappingHelper.h"

#include "platform/util/HNxString.h"
#include "platform/util/Immortal.h"

HNxStyleNameMappingHelper& HNxStyleNameMappingHelper::Get(EStyleType type)
{
    static const Immortal<std::map<EStyleType, HNxStyleNameMappingHelper>> mappings;
    // The first request for a type creates its empty mapping. Map nodes do not move, so references
    // given out earlier stay valid.
    return (*mappings)[type];
}

void HNxStyleNameMappingHelper::Add(std::wstring_view oldName, LCID language, std::wstring_view newName)
{
    // Adding a known name again replaces its new name.
    m_newNames[KeyOf(oldName, language)] = newName;
}

std::wstring HNxStyleNameMappingHelper::GetNewStyleName(std::wstring_view oldName, LCID language) const
{
    const auto found = m_newNames.find(KeyOf(oldName, language));
    return found != m_newNames.end() ? found->second : std::wstring();
}

// Add and GetNewStyleName must both build keys here, or lookups would miss.
HNxStyleNameMappingHelper::Key HNxStyleNameMappingHelper::KeyOf(std::wstring_view oldName, LCID language)
{
    return {PrimaryLanguage(language), HNx::MakeLowerString(oldName)};
}
