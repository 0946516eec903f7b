#pragma once

#include "platform/util/Messages.h"

#include <string>

/// The names of a property type or of a type set. Texts of the language pack are fetched when first asked for.
class KQ_API KQxPropertyDisplay
{
public:
    KQxPropertyDisplay(HNxStringResource name, HNxStringResource explanation, std::wstring internalName);
    KQxPropertyDisplay(std::wstring internalName, std::wstring name, HNxStringResource explanation);
    KQxPropertyDisplay(const std::wstring& name, HNxStringResource explanation);

    const std::wstring& Name() const;
    void Name(std::wstring name) { m_name = std::move(name); }
    const std::wstring& Explanation() const;

    /// The name under which the property or set is stored and looked up, the same in every language.
    const std::wstring& InternalName() const { return m_internalName; }
    void InternalName(std::wstring name) { m_internalName = std::move(name); }

private:
    mutable std::wstring m_name;
    uint32_t m_nameResource = 0;
    mutable std::wstring m_explanation;
    uint32_t m_explanationResource = 0;
    std::wstring m_internalName;
};
