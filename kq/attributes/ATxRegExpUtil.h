#pragma once

#include "platform/com/RegExp.h"

#include <string>

/// Tests texts against one name pattern; `ATxPattern` lists its forms.
class ATxRegExpUtil
{
public:
    virtual ~ATxRegExpUtil() = default;

    /// Fails for a malformed expression.
    HRESULT Init(std::wstring_view pattern);

    /// @return `E_UNEXPECTED` after a failed Init.
    HRESULT TestText(std::wstring_view text, bool& isMatch);

protected:
    virtual HRESULT RegexTest(std::wstring_view text, bool& isMatch);
    virtual bool NeedsRegExp(std::wstring_view pattern) const;

    IRegExp& RegExp() const { return *m_regExp; }

private:
    enum class Form
    {
        kPlain,
        kPrefix, ///< An empty prefix matches everything.
        kExpression,
        kRefusedExpression
    };

    HRESULT Compile(std::wstring_view pattern);

    ComPtr<IRegExp> m_regExp;
    Form m_form = Form::kPlain;
    std::wstring m_text;
};

/// For values, where a pattern that is not a prefix is always plain text.
class ATxValueRegExpUtil final : public ATxRegExpUtil
{
protected:
    HRESULT RegexTest(std::wstring_view text, bool& isMatch) override { return WholeValueTest(text, isMatch); }
    bool NeedsRegExp(std::wstring_view) const override { return false; }

private:
    HRESULT WholeValueTest(std::wstring_view text, bool& isMatch);
};
