/*
 * Follows results from their creation to the host and to their text. Making a result reports it to
 * the innermost message parent on the same thread; a parent that ends hands its messages outward,
 * and without a parent they go to the host's list. Texts come from registered data files and are
 * looked up when the string is asked for. The language pack tests use the same lookup on the texts
 * of the product.
 */
#include "platform/util/HNxResult.h"

#include "platform/os/Settings.h"
#include "platform/util/Messages.h"
#include "platform/util/ScopeGuards.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

#include <thread>

using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

// The leading digit of the code tells an error (E) from a warning (A). The 63 after it is the
// number under which the library with the text is registered.
constexpr HNxError kError{"folder\\File", 0xE0630001, 12};
constexpr HNxError kWarning{"folder\\File", 0xA0630002, 34};

// Arguments are not compared, so a result matches the plain error it was made from.
MATCHER_P(Is, error, "")
{
    return arg.Code() == error.code && arg.Source() == error.source && arg.Line() == error.line;
}

/// Registers a data file as a library for as long as the answer lives.
auto Register(const std::wstring& path, uint32_t number)
{
    const HMODULE texts = LoadLibraryExW(path, LOAD_LIBRARY_AS_DATAFILE);
    HNx::RegisterDataFileLibrary(texts, number, L"Texts");
    // Unregisters first, so that the registered library is never one that has been freed. The
    // caller has to keep the answer in a variable, or the library is gone at once.
    return ScopeExit([=] {
        HNx::UnregisterDataFileLibrary(number);
        FreeLibrary(texts);
    });
}

} // namespace

TEST(HNxResult, IsReportedOnceWhenItIsMade)
{
    const HNxResultMessageParent scope;
    const HNxResult success;
    const HNxResult alsoSuccess(HNxError{});
    EXPECT_FALSE(scope.HasPendingMessages());

    const HNxResult warning = HNxWarningN(kWarning, L"one", std::wstring(L"two"));
    const HNxResult copy = warning;

    // One entry proves two things: the successes were not reported, and copying a result does not
    // report it again.
    EXPECT_THAT(scope.PendingMessages(), ElementsAre(Is(kWarning)));
    EXPECT_THAT(copy.Arguments(), ElementsAre(L"one", L"two"));
    EXPECT_TRUE(copy.IsWarning() && !copy.IsError() && !copy.IsSuccess());
}

TEST(HNxResult, PassesOutwardToTheHostUnlessItIsAborted)
{
    // Empties the host's list of whatever earlier tests left there.
    HNx::TakeReportedResults();
    {
        const HNxResultMessageParent outer;
        {
            HNxResultMessageParent inner;
            const HNxResult aborted(kError);
            inner.AbortMessages();
            const HNxResult kept(kWarning);
            // The warning is still held by the inner parent and moves outward only when that one
            // ends.
            EXPECT_FALSE(outer.HasPendingMessages());
        }
        // Parents belong to a thread. This error bypasses outer and reaches the host at once,
        // which is why it stands before the warning below.
        std::thread([] { const HNxResult onAnotherThread(kError); }).join();
        EXPECT_THAT(outer.PendingMessages(), ElementsAre(Is(kWarning)));
    }
    EXPECT_THAT(HNx::TakeReportedResults(), ElementsAre(Is(kError), Is(kWarning)));
    EXPECT_THAT(HNx::TakeReportedResults(), IsEmpty());
}

TEST(HNxResult, ShowsItsCodeAndArgumentsWithOrWithoutAText)
{
    const TempFolder folder;
    const HNxResult result = HNxErrorN(kError, L"%2", L"é");
    {
        // Argument 1 is itself the text "%2" and must not be expanded again. No third argument
        // exists, so %3 stays as it is, and %% gives one percent sign.
        const auto library = Register(folder.Write(L"Res.dll", "# A comment\r\n0xE0630001 %2\\n%1 %3 100%%\r\n"), 0x63);
        EXPECT_EQ(result.GetString(), L"é\n%2 %3 100% (0xE0630001)");
    }
    // The library is unregistered by now, so the same result falls back to listing its arguments
    // in quotes.
    EXPECT_EQ(result.GetString(), L"Error \"%2\" \"é\" (0xE0630001)");
}

TEST(LanguagePack, HasATextWithEveryArgumentForEachResult)
{
    const auto library = Register(HNxUtil::GetLPResourceDLLPath(L"KqRes.dll"), 47);
    const std::pair<uint32_t, size_t> argumentCounts[] = {
        {0xE02F0001, 0}, {0xE02F0002, 1}, {0xE02F0003, 2}, {0xE02F0004, 2}, {0xE02F0005, 2}, {0xE02F0007, 4},
        {0xE02F0008, 3}, {0xE02F000A, 2}, {0xE02F000B, 2}, {0xE02F000E, 1}, {0xA02F000F, 3}, {0xA02F0010, 3},
        {0xE02F0011, 2}, {0xA02F0012, 3}, {0xE02F0013, 1}, {0xE02F0014, 1}, {0xE02F0016, 1}, {0xE02F0017, 1},
        {0xA02F001D, 0}, {0xA02F001F, 0}, {0xE02F0020, 1}, {0xE02F0021, 1}, {0xE02F0022, 1}, {0xE02F0023, 1},
        {0xE0020325, 0}, {0xE01500D3, 1}};
    for (const auto& [code, count] : argumentCounts)
    {
        // Each argument is a single "@". A percent sign left over means the text wants more
        // arguments than are passed, and a wrong number of "@" means it drops or repeats one.
        const std::wstring text = HNx::LoadHNxMessage(code, std::vector<std::wstring>(count, L"@"));
        EXPECT_TRUE(!text.empty() && text.find(L'%') == text.npos) << std::hex << code;
        EXPECT_EQ(std::ranges::count(text, L'@'), count) << std::hex << code;
    }
}

TEST(LanguagePack, OfThePlatformFollowsTheHostsChoice)
{
    EXPECT_EQ(HNx::LoadHNxMessage(0x60150561), L"Favorites");

    const TempFolder packs;
    packs.Write(L"de-DE/HNxRes.dll", "0x60150561 Favoriten");
    const ScopedValue folder(HNx::Settings().languagePacksFolder, packs.Path());
    const ScopedValue pack(HNx::Settings().languagePack, L"de-DE");
    // The same code was looked up in the default language above, so an earlier answer must not
    // outlive a change of the settings.
    EXPECT_EQ(HNx::LoadHNxMessage(0x60150561), L"Favoriten");
}
