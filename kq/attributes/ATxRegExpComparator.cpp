/*
 * Init prepares a matcher for one text, and Match applies it to string attributes, while other
 * types are compared with the pattern's value.
 */
#include "kq/attributes/ATxRegExpComparator.h"

#include "kq/attributes/ATxAttribMgr.h"
#include "kq/attributes/ATxRegExpUtil.h"

ATxRegExpComparator::ATxRegExpComparator(const ATxAttribMgr* manager) : m_manager(manager) {}

// Defined here because the header only declares ATxValueRegExpUtil, and unique_ptr needs the
// complete type to delete it.
ATxRegExpComparator::~ATxRegExpComparator() = default;

HRESULT ATxRegExpComparator::Init(std::wstring_view text)
{
    if (!m_util)
        m_util = std::make_unique<ATxValueRegExpUtil>();
    m_text = text;
    const HRESULT result = m_util->Init(m_text);
    if (Failed(result))
        m_util.reset();
    return result;
}

HRESULT ATxRegExpComparator::Match(const ATxPattern& pattern, const ATxAttribute* attribute, bool& isMatch)
{
    isMatch = false;
    if (!m_manager || !attribute)
        return E_INVALIDARG;
    if (!pattern.value || m_manager->GetAttributeType(attribute) != ATxValueType::StringType)
    {
        isMatch = !pattern.value || *pattern.value == attribute->GetData();
        return S_OK;
    }
    const std::wstring& text = m_manager->GetStringValue(attribute);
    // Exact equality is tried first, and it alone decides while there is no matcher.
    isMatch = text == m_text;
    return isMatch || !m_util ? S_OK : m_util->TestText(text, isMatch);
}
