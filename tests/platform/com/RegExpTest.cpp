/*
 * Runs patterns through the registered regular expression class and checks them against ECMAScript
 * rules. MatchLength throws when creating, compiling or searching fails, so -1 means only that
 * nothing matched, and 0 is a real, empty match.
 */
#include "platform/com/RegExp.h"

#include "platform/com/ClassRegistry.h"

#include <gtest/gtest.h>

namespace
{

/// The length of the first match; -1 when there is none.
int MatchLength(std::wstring_view pattern, std::wstring_view text)
{
    ComPtr<IRegExp> expression;
    ComPtr<IMatchCollection> matches;
    if (Failed(CoCreateInstance(CLSID_RegExp, CLSCTX_INPROC_SERVER, expression)) ||
        Failed(expression->SetPattern(pattern)) || Failed(expression->Execute(text, matches)))
        throw std::runtime_error("The search failed.");
    return matches->Count() == 0 ? -1 : static_cast<int>(matches->Item(0)->Length());
}

TEST(RegExpTest, FollowsEcmaScript)
{
    EXPECT_EQ(MatchLength(L"(b)(c)+", L"abccd"), 3);
    EXPECT_EQ(MatchLength(L"B", L"abc"), -1);
    EXPECT_EQ(MatchLength(L"a$", L"a\n"), -1);
    EXPECT_EQ(MatchLength(L"^b", L"a\nb"), -1);
    EXPECT_EQ(MatchLength(L"a.b", L"a\rb"), -1);
    EXPECT_EQ(MatchLength(L"a[^]b", L"a\nb"), 3);
    EXPECT_EQ(MatchLength(LR"(\u20AC\y)", L"\u20ACy"), 2);
    // The group takes no part in the match, and a back reference to such a group matches empty
    // text, which leaves the a.
    EXPECT_EQ(MatchLength(LR"((x)?\1a)", L"a"), 1);
    EXPECT_EQ(MatchLength(L"^$", {}), 0);
    EXPECT_EQ(MatchLength(LR"(\\)", LR"(\)"), 1);
    EXPECT_THROW(MatchLength(L"a\\", L"a"), std::runtime_error);
}

TEST(RegExpTest, ALongTextDoesNotExhaustTheStack)
{
    // The group repeats 100'000 times, so a matcher that recursed for each round could run out of
    // stack.
    EXPECT_EQ(MatchLength(L"^(a|b)*$", std::wstring(100'000, L'a')), 100'000);
}

} // namespace
