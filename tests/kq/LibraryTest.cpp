#include "kq/KQxLibrary.h"
#include "platform/os/Settings.h"
#include "platform/util/Messages.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

TEST(Library, RegistersItsTextsWhileItIsLoaded)
{
    constexpr uint32_t kSomeText = 0x602F002B;
    const HMODULE library = LoadModule(DllMain);
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(DllMain(library, 2, nullptr), 1);
    EXPECT_EQ(HNx::GetDataFileLibraryName(47), L"KQRes");
    EXPECT_NE(HNx::LoadHNxMessage(kSomeText), L"");

    FreeLibrary(library);
    EXPECT_EQ(HNx::GetDataFileLibraryName(47), L"");
    EXPECT_EQ(HNx::LoadHNxMessage(kSomeText), L"");
}

TEST(Library, DoesNotLoadFromALanguagePackWithoutItsTexts)
{
    const TempFolder emptyPacks;
    std::wstring output;
    HNx::Settings().languagePacksFolder = emptyPacks.Path();
    HNx::Settings().debugOutput = [&](std::wstring_view text) { output += text; };

    EXPECT_EQ(LoadModule(DllMain), nullptr);
    EXPECT_EQ(output, L"Could Not Load KQRes\n");
    EXPECT_EQ(HNx::GetDataFileLibraryName(47), L"");
}
