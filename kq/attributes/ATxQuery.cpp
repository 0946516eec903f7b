/*
 * Searches proxies, their sets and their attributes for what a pattern asks. The searches over
 * proxies share VisitCandidateSets, which narrows a proxy's sets by name if the pattern wants it
 * and hands them one by one to a visitor. Name patterns are compiled in the constructor, whose two
 * stored results steer the later tests. Matches are appended, and those of earlier sets stay when
 * a later set fails.
 */
#include "kq/attributes/ATxQuery.h"

#include "kq/attributes/ATxProxy.h"
#include "platform/os/Prefetch.h"

#include <cstddef>

namespace
{

/// A container's pointers may straddle two cache lines, so this asks for the first and the last byte of it.
template <class Container>
[[gnu::always_inline]] inline void PrefetchWhole(const Container& container)
{
    HNx::Prefetch(&container);
    HNx::Prefetch(reinterpret_cast<const std::byte*>(&container + 1) - 1);
}

} // namespace

/// A walk through a large document mostly waits for memory, five pointers deep. This asks for each level of a later
/// proxy some steps before the next level is needed. Unless it is inlined, the compiler drops it as having no effect.
[[gnu::always_inline]] inline void ATxQuery::PrefetchAhead(std::span<ATxProxy* const> coming)
{
    constexpr size_t kStep = 4;
    // The furthest index below is 24, so at least 25 proxies must remain; the last 24 steps
    // request nothing.
    if (coming.size() <= 6 * kStep)
        return;
    const auto setsOf = [&](size_t steps) -> auto&
    {
        return coming[steps * kStep]->GetAttributeSets();
    };
    // Each stage reads what an earlier step asked for. In a long list, proxy 24 has its set
    // container requested at step 0, the set pointers at 4, the attribute containers at 8, the
    // attribute pointers at 12, the names at 16 and their text at 20, before its visit at 24.
    PrefetchWhole(setsOf(6));
    HNx::Prefetch(setsOf(5).data());
    for (const ATxAttributeSet* set : setsOf(4))
        PrefetchWhole(set->GetAttributes());
    for (const ATxAttributeSet* set : setsOf(3))
        HNx::Prefetch(set->GetAttributes().data());
    for (const ATxAttributeSet* set : setsOf(2))
    {
        for (const ATxAttribute* attribute : set->GetAttributes())
            PrefetchWhole(attribute->m_name.Current());
    }
    for (const ATxAttributeSet* set : setsOf(1))
    {
        for (const ATxAttribute* attribute : set->GetAttributes())
            HNx::Prefetch(attribute->NameView().data());
    }
}

// The class declares both results after both matchers, and members are initialised in that order,
// so the matchers exist when Init runs. A failure is kept until a name is tested.
ATxQuery::ATxQuery(const ATxPattern& pattern, std::wstring_view setNames)
    : m_pattern(pattern),
      m_attributeNamesResult(pattern.matchName ? m_attributeNames.Init(pattern.name) : S_OK),
      m_setNamesResult(pattern.filterSets ? m_setNames.Init(setNames) : S_OK)
{}

/// The visitor gets a proxy, one of its sets, and a flag to raise when it is done with that proxy.
template <class Visitor>
HRESULT ATxQuery::VisitCandidateSets(std::span<ATxProxy* const> proxies, Visitor visit)
{
    HRESULT result = S_OK;
    std::vector<ATxAttributeSet*> filtered;
    for (; !proxies.empty(); proxies = proxies.subspan(1))
    {
        PrefetchAhead(proxies);
        ATxProxy* proxy = proxies.front();
        std::span<ATxAttributeSet* const> sets = proxy->GetAttributeSets();
        if (m_pattern.filterSets)
        {
            result = SetsByNamePattern(*proxy, filtered);
            // Taken after the call, because a growing vector moves its storage. A list left half
            // filled by a failure is not visited, as the loop checks the result first.
            sets = filtered;
        }
        bool isDone = false;
        for (auto set = sets.begin(); set != sets.end() && !isDone && Succeeded(result); ++set)
            result = visit(proxy, **set, isDone);
        if (Failed(result))
            break;
    }
    return result;
}

HRESULT ATxQuery::Proxies(std::span<ATxProxy* const> proxies, ATxMatches& matches)
{
    // The visitor's flag is the match itself, so the first matching set ends the proxy's turn and
    // adds it once. A proxy without candidate sets is not added, even if the pattern tests
    // nothing.
    return VisitCandidateSets(proxies, [&](ATxProxy* proxy, const ATxAttributeSet& set, bool& isMatch) {
        const HRESULT result = SetMatchesPattern(set, isMatch);
        if (Succeeded(result) && isMatch)
            matches.push_back({.proxy = proxy});
        return result;
    });
}

HRESULT ATxQuery::Sets(std::span<ATxProxy* const> proxies, ATxMatches& matches)
{
    return VisitCandidateSets(proxies, [&](ATxProxy* proxy, ATxAttributeSet& set, bool&) {
        bool isMatch = false;
        const HRESULT result = SetMatchesPattern(set, isMatch);
        if (Succeeded(result) && isMatch)
            matches.push_back({.set = &set, .proxy = proxy});
        return result;
    });
}

HRESULT ATxQuery::Attributes(std::span<ATxProxy* const> proxies, ATxMatches& matches)
{
    return VisitCandidateSets(proxies, [&](ATxProxy* proxy, ATxAttributeSet& set, bool&) {
        // A set whose search fails adds nothing.
        const size_t countBefore = matches.size();
        const HRESULT result = AttributesOf(set, proxy, matches);
        if (Failed(result))
            matches.resize(countBefore);
        return result;
    });
}

// Called directly, it keeps the matches found before a failure, and it does not test the set's
// name.
HRESULT ATxQuery::AttributesOf(ATxAttributeSet& set, ATxProxy* proxy, ATxMatches& matches)
{
    HRESULT result = S_OK;
    for (ATxAttribute* attribute : set.GetAttributes())
    {
        bool isMatch = false;
        result = MatchAttribute(*attribute, isMatch);
        if (Failed(result))
            break;
        if (isMatch)
            matches.push_back({attribute, &set, proxy});
    }
    return result;
}

HRESULT ATxQuery::SetsByNamePattern(const ATxProxy& proxy, std::vector<ATxAttributeSet*>& sets)
{
    sets.clear();
    // A refused set name comes to light here, so a search over no proxies still succeeds.
    if (Failed(m_setNamesResult))
        return m_setNamesResult;
    for (ATxAttributeSet* set : proxy.GetAttributeSets())
    {
        bool isMatch = false;
        if (const HRESULT result = m_setNames.TestText(set->DisplayNameView(), isMatch); Failed(result))
            return result;
        if (isMatch)
            sets.push_back(set);
    }
    return S_OK;
}

HRESULT ATxQuery::SetMatchesPattern(const ATxAttributeSet& set, bool& isMatch)
{
    // A pattern with neither name nor value accepts even a set without attributes. Otherwise a
    // single attribute has to pass every test the pattern makes.
    isMatch = !m_pattern.matchName && !m_pattern.matchValue;
    HRESULT result = S_OK;
    for (const ATxAttribute* attribute : set.GetAttributes())
    {
        if (isMatch || Failed(result))
            break;
        result = MatchAttribute(*attribute, isMatch);
    }
    return result;
}

HRESULT ATxQuery::MatchAttribute(const ATxAttribute& attribute, bool& isMatch)
{
    if (!m_pattern.valid)
        return E_UNEXPECTED;
    isMatch = true;
    if (m_pattern.matchName)
    {
        if (const HRESULT result = MatchName(attribute.NameView(), isMatch); Failed(result))
            return result;
    }
    return isMatch && m_pattern.matchValue ? MatchValue(attribute, isMatch) : S_OK;
}

HRESULT ATxQuery::MatchName(std::wstring_view name, bool& isMatch)
{
    // A name that Init refused is compared literally and with case, where the matcher would answer
    // E_UNEXPECTED and end the search.
    if (Succeeded(m_attributeNamesResult))
        return m_attributeNames.TestText(name, isMatch);
    isMatch = name == m_pattern.name;
    return S_OK;
}

HRESULT ATxQuery::MatchValue(const ATxAttribute& attribute, bool& isMatch) const
{
    // A comparator decides alone, even for a pattern without a value, which is an error below.
    if (m_pattern.comparator)
        return m_pattern.comparator->Match(m_pattern, &attribute, isMatch);
    isMatch = m_pattern.value && *m_pattern.value == attribute.GetData();
    return m_pattern.value ? S_OK : E_INVALIDARG;
}
