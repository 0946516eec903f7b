#pragma once

#include "kq/attributes/ATxPattern.h"

#include <memory>

class ATxAttribMgr;
class ATxValueRegExpUtil;

/// Compares strings with a text of its own, and other values with the pattern's value. When the pattern has no value,
/// everything matches.
class KQ_API ATxRegExpComparator : public ATxValueComparator
{
public:
    explicit ATxRegExpComparator(const ATxAttribMgr* manager);
    ~ATxRegExpComparator() override;

    /// The text is a prefix pattern or plain text, and case is ignored. Despite the class's name it is never taken as a
    /// regular expression.
    HRESULT Init(std::wstring_view text);

    HRESULT Match(const ATxPattern& pattern, const ATxAttribute* attribute, bool& isMatch) override;

private:
    std::unique_ptr<ATxValueRegExpUtil> m_util;
    std::wstring m_text;
    const ATxAttribMgr* m_manager;
};
