#pragma once

#include "platform/os/Language.h"

#include <map>
#include <string>

/// What the built-in styles of earlier releases are called now. The host, which owns those styles, fills it.
class KQ_API HNxStyleNameMappingHelper
{
public:
    enum EStyleType
    {
        kAppearance = 1,
        kMaterial = 2,
    };

    /// The process's one mapping of that type.
    static HNxStyleNameMappingHelper& Get(EStyleType type);

    /// The mapping holds for every region of the language.
    void Add(std::wstring_view oldName, LCID language, std::wstring_view newName);
    /// Empty for a name that is not known in that language. Case does not matter.
    std::wstring GetNewStyleName(std::wstring_view oldName, LCID language) const;

private:
    using Key = std::pair<LANGID, std::wstring>;
    static Key KeyOf(std::wstring_view oldName, LCID language);

    std::map<Key, std::wstring> m_newNames;
};
