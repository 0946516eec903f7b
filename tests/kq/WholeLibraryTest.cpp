/*
 * Checks the library as a whole: what loading it registers, and that every message id written in
 * the sources has a text. The fixture loads the library for each test and frees it afterwards, so
 * a test sees just what loading alone brings about. The id test scans the source folders on disk,
 * so it covers new ids without being changed, whereas the expected counts and names of classes,
 * migrators and kinds must be kept in step with the library.
 */
#include "kq/KQxLibrary.h"
#include "kq/properties/KQxPropertyTypeManager.h"
#include "kq/styles/KQxStylesFactory.h"
#include "kq/styles/KQxStylesManager.h"
#include "platform/database/DMeInterfaceSet.h"
#include "platform/database/DMeMetaType.h"
#include "platform/database/DMeSegmentMigrator.h"
#include "platform/interfaces/IFxFastenerDatabase.h"
#include "platform/interfaces/IFxThreadDatabase.h"
#include "platform/os/Files.h"
#include "platform/util/HNxString.h"
#include "platform/util/HNxTextCommand.h"
#include "platform/util/Messages.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <map>

namespace
{

/// The library by itself, with no host to add classes and kinds of its own.
class WholeLibraryTest : public testing::Test
{
protected:
    ~WholeLibraryTest() override { FreeLibrary(m_library); }

private:
    // Loaded when the fixture is constructed, thus before the test body, and released by the
    // destructor.
    HMODULE m_library = LoadModule(DllMain);
};

/// The number that a hexadecimal literal spells, if it has the form of a string resource, a warning or an error.
std::optional<uint32_t> MessageIdAt(const char* literal)
{
    // The length of the literal without its terminating null: ten characters.
    constexpr ptrdiff_t kLength = std::size("0x602F0000") - 1;
    char* end = nullptr;
    const auto number = static_cast<uint32_t>(std::strtoull(literal, &end, 16));
    const uint32_t kind = number >> 28;
    // The parse has to end after exactly ten characters, so longer and shorter numbers are
    // refused, while a suffix such as U is no hexadecimal digit and does no harm. The top four
    // bits tell the kind: 0xE02F0001 gives 0xE.
    return end - literal == kLength && (kind == 0x6 || kind == 0xA || kind == 0xE) ? std::optional(number)
                                                                                   : std::nullopt;
}

/// With a file that has each.
std::map<uint32_t, std::string> MessageIdsInTheSources()
{
    namespace fs = std::filesystem;
    std::map<uint32_t, std::string> ids;
    for (const char* folder : {"kq", "platform", "host"})
    {
        for (const fs::path& file : fs::recursive_directory_iterator(fs::path(KQ_SOURCE_FOLDER) / folder))
        {
            // The iterator also yields folders. An entry for which no text comes back counts as
            // empty and adds nothing.
            const std::string text = HNx::ReadTextFile(HNx::MakeWideString(file.native())).value_or("");
            for (size_t at = text.find("0x"); at != text.npos; at = text.find("0x", at + 1))
            {
                if (const std::optional<uint32_t> id = MessageIdAt(&text[at]))
                    ids.emplace(*id, file.filename());
            }
        }
    }
    return ids;
}

TEST_F(WholeLibraryTest, LoadingRegistersEveryClassAndMigrator)
{
    const std::vector<const DMeMetaType*> types = DMeMetaType::OfLibrary(kKQxLibraryGuid);
    EXPECT_EQ(types.size(), 31U);
    std::vector<std::wstring> transient;
    for (const DMeMetaType* type : types)
    {
        // Classes with a null GUID cannot be looked up by it, so they are collected by name and
        // compared with a fixed list. All others must be found under their own GUID, which also
        // reveals two classes sharing one.
        if (type->ClassGuid() == HNxGUID())
            transient.push_back(type->Name());
        else
            EXPECT_EQ(DMeMetaType::Find(type->ClassGuid()), type) << type->Name();
    }
    EXPECT_THAT(transient, testing::ElementsAre(L"KQxGlobalStylesManager", L"KQxPropertyState", L"KQxProperty",
                                                L"KQxPropertySet", L"KQxPropertyManager"));

    for (const wchar_t* name : {L"KQxChangeObjectDefaultStyleEntryMigrator", L"KQxRemoveObsoleteDefaultsEntryMigrator",
                                L"KQxOrphanStylesMigrator", L"KQxBadStylesInDCSegmentMigrator"})
        EXPECT_NE(DMeSegmentMigrator::Find(name), nullptr) << name;
}

TEST_F(WholeLibraryTest, LoadingFillsEveryRegistry)
{
    using Kinds = KQxStylesManager;
    // The exact numbers make a registration that was dropped or added by accident fail here.
    EXPECT_EQ(Kinds::GetCollectionCount(), 30);
    const std::vector unlisted{Kinds::c_SheetMetalCollection.Name(), Kinds::c_AnalysisStyleCollection.Name(),
                               Kinds::c_AnalysisSetupCollection.Name(), Kinds::c_StylesStandardCollection.Name()};
    EXPECT_THAT(unlisted, testing::ElementsAre("SheetMetal", "AnalysisStyle", "AnalysisSetup", "Styles Standard"));
    EXPECT_THAT(StyleKinds::RegisteredNames(), testing::ElementsAre("Layers", "ObjectDefaults"));
    EXPECT_EQ(KQxPropertyTypeManager::Get().PropertyTypeSets(), 8U);
    EXPECT_NE(HNxTextCommand::Find(L"SelSetHWM"), nullptr);
    EXPECT_NE(DMe::StaticInterface<IFxThreadDatabase>(), nullptr);
    EXPECT_NE(DMe::StaticInterface<IFxFastenerDatabase>(), nullptr);
}

TEST_F(WholeLibraryTest, EveryResourceAndResultCodeInTheSourcesHasAText)
{
    const std::map<uint32_t, std::string> ids = MessageIdsInTheSources();
    // A well-known id proves that the scan reached the sources. With an empty map the loop below
    // would pass without checking anything.
    ASSERT_TRUE(ids.contains(0xE02F0001));
    for (const auto& [id, file] : ids)
        EXPECT_NE(HNx::LoadHNxMessage(id), L"") << std::hex << id << " in " << file;
}

} // namespace
