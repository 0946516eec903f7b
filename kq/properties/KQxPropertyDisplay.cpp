/*
 * Holds the texts of a display and loads those that come from resources on first request, keeping
 * them in the mutable members for later calls.
 */
#include "kq/properties/KQxPropertyDisplay.h"

#include "platform/util/HNxResult.h"

namespace
{

// An empty text is the sign that nothing was fetched yet, so a resource that yields an empty
// string is asked for again each time. Id 0 means there is no resource.
const std::wstring& Fetched(std::wstring& text, uint32_t resource)
{
    if (text.empty() && resource != 0)
        text = HNxResult::GetStringFromId(resource);
    return text;
}

} // namespace

KQxPropertyDisplay::KQxPropertyDisplay(HNxStringResource name, HNxStringResource explanation, std::wstring internalName)
    : m_nameResource(name.Id()), m_explanationResource(explanation.Id()), m_internalName(std::move(internalName))
{}

KQxPropertyDisplay::KQxPropertyDisplay(std::wstring internalName, std::wstring name, HNxStringResource explanation)
    : m_name(std::move(name)), m_explanationResource(explanation.Id()), m_internalName(std::move(internalName))
{}

KQxPropertyDisplay::KQxPropertyDisplay(const std::wstring& name, HNxStringResource explanation)
    : KQxPropertyDisplay(name, name, explanation)
{}

const std::wstring& KQxPropertyDisplay::Name() const
{
    return Fetched(m_name, m_nameResource);
}

const std::wstring& KQxPropertyDisplay::Explanation() const
{
    return Fetched(m_explanation, m_explanationResource);
}
