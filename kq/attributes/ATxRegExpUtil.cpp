/*
 * Init sorts a pattern into plain text, prefix or regular expression, and TestText then tests by
 * that form. Only the last needs a COM object, so simple names are matched without one.
 */
#include "kq/attributes/ATxRegExpUtil.h"

#include "kq/attributes/XmlName.h"
#include "platform/com/ClassRegistry.h"
#include "platform/util/HNxString.h"

#include <optional>

namespace
{

/// The prefix that the pattern asks for; nothing when it is of another form.
std::optional<std::wstring_view> AnalysePattern(std::wstring_view pattern)
{
    if (!pattern.ends_with(L'*'))
        return std::nullopt;
    // Both `ab*` and `ab.*` give the prefix `ab`. The star after a name is thus a wildcard and
    // not, as in a regular expression, a repeat of the `b`.
    pattern.remove_suffix(pattern.ends_with(L".*") ? 2 : 1);
    return IsXmlName(pattern) ? std::optional(pattern) : std::nullopt;
}

} // namespace

HRESULT ATxRegExpUtil::Init(std::wstring_view pattern)
{
    const auto prefix = AnalysePattern(pattern);
    if (prefix || !NeedsRegExp(pattern))
    {
        m_form = prefix ? Form::kPrefix : Form::kPlain;
        m_text = prefix.value_or(pattern);
        return S_OK;
    }
    const HRESULT result = Compile(pattern);
    // Recording the refusal makes later tests fail, instead of using the form of an earlier Init
    // or an object that was never created.
    m_form = Succeeded(result) ? Form::kExpression : Form::kRefusedExpression;
    return result;
}

HRESULT ATxRegExpUtil::Compile(std::wstring_view pattern)
{
    // A later Init reuses the object and only replaces its pattern.
    if (!m_regExp)
    {
        if (const HRESULT result = CoCreateInstance(CLSID_RegExp, CLSCTX_INPROC_SERVER, m_regExp); Failed(result))
            return result;
    }
    // Expressions heed case, unlike the plain and prefix forms.
    if (const HRESULT result = m_regExp->SetIgnoreCase(false); Failed(result))
        return result;
    return m_regExp->SetPattern(pattern);
}

HRESULT ATxRegExpUtil::TestText(std::wstring_view text, bool& isMatch)
{
    isMatch = false;
    switch (m_form)
    {
    case Form::kPlain:
        isMatch = HNx::EqualsNoCase(text, m_text);
        return S_OK;
    case Form::kPrefix:
        isMatch = HNx::StartsWithNoCase(text, m_text);
        return S_OK;
    case Form::kExpression:
        return RegexTest(text, isMatch);
    case Form::kRefusedExpression:
        break;
    }
    return E_UNEXPECTED;
}

HRESULT ATxRegExpUtil::RegexTest(std::wstring_view text, bool& isMatch)
{
    return m_regExp->Test(text, isMatch);
}

bool ATxRegExpUtil::NeedsRegExp(std::wstring_view pattern) const
{
    return !IsXmlName(pattern);
}

HRESULT ATxValueRegExpUtil::WholeValueTest(std::wstring_view text, bool& isMatch)
{
    ComPtr<IMatchCollection> matches;
    const HRESULT result = RegExp().Execute(text, matches);
    // The collection is read only after a success. One match of 2 characters in a text of 4 does
    // not count, since it has to span the whole text.
    isMatch = Succeeded(result) && matches->Count() == 1 && matches->Item(0)->Length() == text.size();
    return result;
}
