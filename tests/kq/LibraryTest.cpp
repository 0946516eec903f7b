#include "kq/KQxLibrary.h"
#include "platform/database/DMeMetaType.h"
#include "platform/os/Settings.h"
#include "platform/util/HNxDelayLoader.h"
#include "platform/util/Messages.h"
#include "platform/util/ScopeGuards.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace
{

/// Gives the settings that a test changes back.
class LibraryTest : public testing::Test
{
private:
    ScopedValue<HNxSettings> m_settings{HNx::Settings()};
};

TEST_F(LibraryTest, RegistersItsTextsWhileItIsLoaded)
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

TEST_F(LibraryTest, RegistersTheFoundationsClassesUnderTheGuidsThatDocumentsHold)
{
    const std::pair<const wchar_t*, HNxGUID::StoredBytes> classes[] = {
        {L"KQxRevisionGuids",
         {0x1A, 0xEF, 0xB5, 0x8D, 0x1C, 0x41, 0xD1, 0x9E, 0xCC, 0x6F, 0x7E, 0x98, 0x71, 0x78, 0xBF, 0x12}},
        {L"KQxLocaleStringDB",
         {0x98, 0x89, 0xD8, 0xAD, 0x2C, 0x47, 0xE2, 0x47, 0xF5, 0x98, 0xCF, 0xAA, 0x4A, 0x2D, 0xF1, 0x85}}};
    const HMODULE library = LoadModule(DllMain);
    for (const auto& [name, guid] : classes)
    {
        const DMeMetaType* meta = DMeMetaType::Find(HNxGUID::FromBytes(guid));
        ASSERT_NE(meta, nullptr);
        EXPECT_EQ(meta->Name(), name);
        EXPECT_EQ(meta->GetFlags(), 0xF08u);
    }
    FreeLibrary(library);
}

TEST_F(LibraryTest, ItsDelayLoaderNamesALibraryThatRefusesToAttach)
{
    std::wstring output;
    HNx::Settings().debugOutput = [&](std::wstring_view text) { output += text; };
    const HMODULE library = LoadModule(DllMain);
    EXPECT_FALSE(HNx::DelayLoad({"refusing.dll", [](HMODULE, uint32_t, void*) { return 0; }}));
    EXPECT_EQ(output, L"KqDelayLoader: could not load refusing.dll\n");
    FreeLibrary(library);
}

TEST_F(LibraryTest, DoesNotLoadFromALanguagePackWithoutItsTexts)
{
    const TempFolder emptyPacks;
    std::wstring output;
    HNx::Settings().languagePacksFolder = emptyPacks.Path();
    HNx::Settings().debugOutput = [&](std::wstring_view text) { output += text; };

    EXPECT_EQ(LoadModule(DllMain), nullptr);
    EXPECT_EQ(output, L"Could Not Load KQRes\n");
    EXPECT_EQ(HNx::GetDataFileLibraryName(47), L"");
}

} // namespace
