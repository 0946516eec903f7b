#pragma once

#include "kq/attributes/ATxMatch.h"
#include "kq/attributes/ATxPattern.h"
#include "kq/attributes/ATxRegExpUtil.h"

#include <span>

/// One run of a pattern, whose names are analysed and compiled once. A search stops at the first failure, and otherwise
/// answers the result of its last test.
class ATxQuery
{
public:
    /// The pattern must outlive the query.
    explicit ATxQuery(const ATxPattern& pattern, std::wstring_view setNames = L"*");

    HRESULT Proxies(std::span<ATxProxy* const> proxies, ATxMatches& matches);
    HRESULT Sets(std::span<ATxProxy* const> proxies, ATxMatches& matches);
    HRESULT Attributes(std::span<ATxProxy* const> proxies, ATxMatches& matches);
    HRESULT AttributesOf(ATxAttributeSet& set, ATxProxy* proxy, ATxMatches& matches);

private:
    static void PrefetchAhead(std::span<ATxProxy* const> coming);

    template <class Visitor>
    HRESULT VisitCandidateSets(std::span<ATxProxy* const> proxies, Visitor visit);

    HRESULT SetsByNamePattern(const ATxProxy& proxy, std::vector<ATxAttributeSet*>& sets);
    HRESULT SetMatchesPattern(const ATxAttributeSet& set, bool& isMatch);
    HRESULT MatchAttribute(const ATxAttribute& attribute, bool& isMatch);
    HRESULT MatchName(std::wstring_view name, bool& isMatch);
    HRESULT MatchValue(const ATxAttribute& attribute, bool& isMatch) const;

    const ATxPattern& m_pattern;
    ATxRegExpUtil m_attributeNames;
    ATxRegExpUtil m_setNames;
    const HRESULT m_attributeNamesResult;
    const HRESULT m_setNamesResult;
};
