/*
 * Checks the lookups that tell the styles framework which collections and kinds of style exist.
 * Collection descriptors enter a list when they are constructed and leave it when they are
 * destroyed, whereas factories for styles and collections register functions under the name of a
 * kind. A kind without a registration still has answers, such as version 1. Registrations change
 * state shared by the process, so the tests use a guard or a separate process.
 */
#include "kq/styles/KQxCollectionsFactory.h"
#include "kq/styles/KQxStylesFactory.h"
#include "platform/os/Files.h"
#include "platform/xml/KQxXmlElement.h"
#include "tests/support/ScopedStyleKinds.h"
#include "tests/support/StylesTest.h"

namespace
{

class RegistryTest : public StylesTest
{
    const ScopedStyleKinds m_kinds;
};

TEST_F(RegistryTest, ListsTheDescriptorsThatHaveAVersionWhileTheyLive)
{
    // The indexes below mean something only with exactly this many descriptors, hence the
    // assertion that ends the test.
    ASSERT_EQ(KQxStylesManager::GetCollectionCount(), 30);
    EXPECT_EQ(KQxStylesManager::GetCollection(0)->Name(), "Materials");
    EXPECT_EQ(KQxStylesManager::GetCollection(9), &KQxStylesManager::c_EdgeSymbolCollection);
    EXPECT_EQ(KQxStylesManager::GetCollection(29)->Version(), 3);
    EXPECT_EQ(KQxStylesManager::GetCollection(-1), nullptr);
    {
        const KQxStylesManager::Collection unlisted("Unlisted");
        // Version 0 counts as a version and differs from having none. This descriptor gets index
        // 30 although the unlisted one was constructed before it.
        const KQxStylesManager::Collection listed("Listed", 0);
        EXPECT_EQ(KQxStylesManager::GetCollection(30), &listed);
    }
    // The list points at the descriptor itself, so the entry has to go when the scope ends.
    EXPECT_EQ(KQxStylesManager::GetCollection(30), nullptr);
}

TEST_F(RegistryTest, KnowsWhichKindsHaveFiles)
{
    for (const char* name : {"AnalysisStyle", "AnalysisSetup", "SheetMetal", "Colors", "Materials"})
        EXPECT_FALSE(KQxStylesManager::StyleHasXmlFile(name)) << name;
    // Names are compared with regard to case and unknown ones count as having a file, so "colors"
    // gives true where "Colors" gives false.
    for (const char* name : {"Dimension", "colors", "Unknown"})
        EXPECT_TRUE(KQxStylesManager::StyleHasXmlFile(name)) << name;
}

TEST_F(RegistryTest, ReadsTheHeaderOfALibraryFile)
{
    const std::wstring path = m_folder.Path(L"Header.xml");
    std::wstring name;
    int32_t version = 0;
    // The file does not exist yet. Like a missing version or an unclosed element, this gives false
    // and leaves the name untouched.
    EXPECT_FALSE(KQxStylesManager::GetCollectionInfo(path, name, version));
    for (const std::string_view bad : {"<Balloon/>", "<Balloon Version='4'>"})
    {
        ASSERT_TRUE(HNx::SaveFile(path, bad));
        EXPECT_FALSE(KQxStylesManager::GetCollectionInfo(path, name, version)) << bad;
    }
    EXPECT_EQ(name, L"");

    ASSERT_TRUE(HNx::SaveFile(path, std::string_view("<Balloon Version='4'/>")));
    EXPECT_TRUE(KQxStylesManager::GetCollectionInfo(path, name, version));
    EXPECT_EQ(name, L"Balloon");
    EXPECT_EQ(version, 4);
}

TEST_F(RegistryTest, ALaterRegistrationOfAKindReplacesAllItsFunctions)
{
    EXPECT_FALSE(StyleKinds::IsRegistered("Weld"));
    EXPECT_EQ(StyleKinds::Version("Weld"), 1);
    const KQxStylesFactory first(
        "Weld",
        [](const KQxXmlElement& element, int32_t version) -> FWxStyle* {
            // The version is passed on as the size, so creating with version 3 must give a size of
            // 3.0. This proves that the argument arrives.
            return new (KQxGlobalStylesManager::LibrarySegment()) SampleStyle("Weld", element.name(), version);
        },
        [] { return 7; });
    EXPECT_EQ(StyleKinds::Version("Weld"), 7);
    EXPECT_EQ(dynamic_cast<SampleStyle&>(*StyleKinds::CreateFromXml("Weld", KQxXmlElement(), 3)).Size(), 3.0);
    EXPECT_EQ(StyleKinds::CreateByName("Weld", L"Fillet", {}), nullptr);

    // Nothing of the first registration survives: without a version function the version falls
    // back from 7 to 1, and the name is still listed once.
    const KQxStylesFactory second("Weld", nullptr);
    EXPECT_EQ(StyleKinds::Version("Weld"), 1);
    EXPECT_EQ(StyleKinds::CreateFromXml("Weld", KQxXmlElement(), 3), nullptr);
    EXPECT_THAT(StyleKinds::RegisteredNames(), testing::Contains("Weld").Times(1));
}

TEST_F(RegistryTest, AHostMayMakeTheCollectionsOfAKind)
{
    struct WeldCollection : FWxStylesCollection
    {
        WeldCollection(const std::string& name, KQxStylesManager* manager, const std::wstring& libraryId)
            : FWxStylesCollection(name, manager, libraryId)
        {}
    };
    // A registration lasts as long as the process.
    InAnotherProcess([this] {
        const KQxCollectionsFactory welds("Weld", [](const auto& name, auto* manager, const auto& libraryId) {
            // Without a manager the collection belongs to no document and is placed in the
            // library's segment.
            DMeSegment* segment = manager ? manager->GetSegment() : KQxGlobalStylesManager::LibrarySegment();
            return static_cast<FWxStylesCollection*>(new (segment) WeldCollection(name, manager, libraryId));
        });
        EXPECT_NE(dynamic_cast<WeldCollection*>(&DocumentStyles("Weld")), nullptr);
        // Both calls pass "Id", but the Weld collection answers with an empty library id while
        // Colors keeps the one it was given.
        EXPECT_EQ(KQxCollectionsFactory::CreateCollection("Weld", nullptr, L"Id")->GetVeltrinLibId(), L"");
        EXPECT_EQ(KQxCollectionsFactory::CreateCollection("Colors", nullptr, L"Id")->GetVeltrinLibId(), L"Id");
    });
}

} // namespace
