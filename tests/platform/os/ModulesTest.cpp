/*
 * Checks when a module's entry function is told to attach and detach, both for direct and for
 * delayed loading, and that malformed data files do not load. The fixture's entry function appends
 * each reason it receives to a static list and answers with a static flag, so a test sets the
 * flag, loads and frees, then compares the list with the expected order of calls.
 */
#include "platform/os/Modules.h"

#include "platform/os/Settings.h"
#include "platform/util/HNxDelayLoader.h"
#include "platform/util/ScopeGuards.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace
{

class Modules : public testing::Test
{
protected:
    Modules()
    {
        // Static members outlive the fixture object of one test, so without this reset a test
        // would also see the reasons recorded by the one before it.
        s_reasons.clear();
        s_attaches = true;
    }

    static int32_t Entry(HMODULE, uint32_t reason, void*)
    {
        s_reasons.push_back(reason);
        return s_attaches;
    }

    static inline std::vector<uint32_t> s_reasons;
    static inline bool s_attaches = true;
};

} // namespace

TEST_F(Modules, AreAttachedByTheFirstUseAndDetachedByTheLast)
{
    const HMODULE module = LoadModule(Entry);
    EXPECT_EQ(LoadModule(Entry), module);
    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_THAT(s_reasons, ElementsAre(DLL_PROCESS_ATTACH));

    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_FALSE(FreeLibrary(module));
    EXPECT_THAT(s_reasons, ElementsAre(DLL_PROCESS_ATTACH, DLL_PROCESS_DETACH));
}

TEST_F(Modules, ThatRefuseToAttachAreDetachedAtOnce)
{
    s_attaches = false;
    EXPECT_EQ(LoadModule(Entry), nullptr);
    EXPECT_THAT(s_reasons, ElementsAre(DLL_PROCESS_ATTACH, DLL_PROCESS_DETACH));
}

TEST_F(Modules, AreDelayLoadedOnceAndFreedWithTheirLoader)
{
    // Static storage lets the hook below use the loader without capturing it.
    static std::optional<HNxDelayLoader> loader;
    loader.emplace(L"Loader", true);
    HNx::SetDelayLoadHook([](uint32_t notification, const DelayLoadInfo* info) {
        return HNxSharedDelayLoader::DelayLoadHook(notification, info, *loader);
    });
    const ScopeExit unhook([] { HNx::SetDelayLoadHook(nullptr); });
    std::wstring output;
    const ScopedValue capture(HNx::Settings().debugOutput, [&](std::wstring_view text) { output += text; });
    const DelayLoadInfo library{"late.dll", Entry};

    s_attaches = false;
    EXPECT_FALSE(HNx::DelayLoad(library));
    EXPECT_EQ(output, L"Loader: could not load late.dll\n");

    s_attaches = true;
    s_reasons.clear();
    EXPECT_TRUE(HNx::DelayLoad(library));
    EXPECT_TRUE(HNx::DelayLoad(library));
    loader.reset();
    EXPECT_THAT(s_reasons, ElementsAre(DLL_PROCESS_ATTACH, DLL_PROCESS_DETACH));
}

TEST(DataFiles, ThatAreMalformedDoNotLoad)
{
    const TempFolder folder;
    // In turn: no number, no text, no digits, a number one past 32 bits, a number given twice, and
    // a byte that UTF-8 does not allow.
    for (const char* content : {"text", "0x1", "0x text", "0x100000000 text", "0x1 one\n0x1 again", "0x1 \xFF"})
        EXPECT_EQ(LoadLibraryExW(folder.Write(L"Res.dll", content), LOAD_LIBRARY_AS_DATAFILE), nullptr) << content;
}
