#include "kq/assets/AssetAccess.h"
#include "platform/assets/IAssetDefinition.h"
#include "platform/assets/IAssetLibrary.h"
#include "platform/assets/IAssetLibraryManager.h"
#include "platform/assets/LibrarySource.h"
#include "platform/os/Files.h"
#include "platform/util/HNxString.h"
#include "platform/xml/KQxXmlElement.h"
#include "tests/support/AssetTest.h"
#include "tests/support/Xml.h"

#include <algorithm>
#include <random>

using namespace assets;

namespace
{

class LibraryTest : public AssetTest
{
protected:
    static IAssetLibraryManager& Platform() { return *GetIAssetLibraryManager(); }

    static IAssetLibrary* TryOpen(const std::wstring& path, LibraryAccess access = LibraryAccess::kRead)
    {
        Platform().Initialize();
        return Platform().OpenLibrary(path, LibraryKind::kUser, access);
    }

    static std::wstring AppearanceOf(const IAssetLibrary& library, std::wstring_view material)
    {
        return library.FindById(material)
            ->FindConnectedDefinition(kAspectsProperty, kAppearanceType)
            ->GetUIName(L"eng");
    }

    const SharedName m_yellow{L"Yellow Metal", L"Metal", L"eng"};
};

TEST_F(LibraryTest, EditsShowAtOnceButReachTheFileOnlyOnCommit)
{
    IAssetLibrary& library = OpenElsewhere(m_workshopPath);
    EXPECT_FALSE(library.Remove(L"Blue"));
    ASSERT_TRUE(Platform().ReopenForWriting(library));
    ASSERT_TRUE(library.Remove(L"Blue"));
    EXPECT_FALSE(library.FindById(L"shop:Blue"));
    EXPECT_FALSE(Platform().CloseLibrary(library));
    Platform().ReopenForReading(library);
    EXPECT_TRUE(library.FindById(L"shop:Blue"));

    IAssetLibrary& watcher = OpenElsewhere(m_workshopPath);
    ASSERT_TRUE(Platform().ReopenForWriting(library) && library.Remove(L"Blue"));
    EXPECT_FALSE(watcher.NeedsRefresh());
    ASSERT_TRUE(Platform().CommitLibrary(library));
    EXPECT_FALSE(library.NeedsRefresh());
    ASSERT_TRUE(watcher.NeedsRefresh() && watcher.Refresh());
    EXPECT_FALSE(watcher.FindById(L"Blue"));
}

TEST_F(LibraryTest, WritersTakeTurnsAndBuildOnEachOthersWork)
{
    IAssetLibrary& second = OpenElsewhere(m_workshopPath);
    IAssetLibrary& first = OpenElsewhere(m_workshopPath, true);
    EXPECT_FALSE(Platform().ReopenForWriting(second));
    InAnotherProcess([&] { EXPECT_FALSE(TryOpen(m_workshopPath, LibraryAccess::kWrite)); });
    ASSERT_TRUE(first.Remove(L"Blue") && Platform().CommitLibrary(first) && Platform().CloseLibrary(first));

    ASSERT_TRUE(Platform().ReopenForWriting(second));
    EXPECT_TRUE(second.NeedsRefresh());
    ASSERT_TRUE(second.Remove(L"Brass") && Platform().CommitLibrary(second));
    IAssetLibrary& result = OpenElsewhere(m_workshopPath);
    EXPECT_FALSE(result.FindById(L"Blue") || result.FindById(L"Brass"));
}

TEST_F(LibraryTest, ExistingAndProtectedFilesAreNeverOverwritten)
{
    IAssetLibrary& library = OpenElsewhere(m_workshopPath, true);
    const std::optional<Bytes> before = HNx::ReadFile(m_workshopPath);
    ASSERT_TRUE(library.Remove(L"Blue") && HNx::SetFileReadOnly(m_workshopPath, true));
    EXPECT_TRUE(library.IsReadOnly());
    EXPECT_FALSE(library.Remove(L"Brass"));
    EXPECT_FALSE(Platform().CommitLibrary(library));
    EXPECT_EQ(HNx::ReadFile(m_workshopPath), before);

    EXPECT_FALSE(Platform().CreateLibrary(m_hostMaterialsPath, L"New"));
    IAssetLibrary& overtaken = OpenElsewhere(m_hostMaterialsPath);
    ASSERT_TRUE(HNx::SaveFile(m_hostMaterialsPath, "of a later version"));
    EXPECT_FALSE(Platform().ReopenForWriting(overtaken));
}

TEST_F(LibraryTest, AspectsStaySharedThroughTheFile)
{
    IAssetLibrary& writer = OpenElsewhere(m_workshopPath, true);
    ASSERT_TRUE(writer.Add(*NewMaterial(L"MaterialMrv_001"), L"Mild", L"eng"));
    ASSERT_TRUE(writer.Add(*NewMaterial(L"MaterialMrv_002"), L"Stainless", L"eng"));
    EXPECT_FALSE(writer.Add(*NewMaterial(L"MaterialMrv_003"), L"Mild", L"eng"));
    ASSERT_TRUE(Platform().CommitLibrary(writer) && Platform().CloseLibrary(writer));

    IAssetLibrary& library = OpenElsewhere(m_workshopPath, true);
    const SharedName polished{L"Stahl poliert", L"Metal", L"DEU"};
    EXPECT_EQ(library.GetSharedCount(polished), 2u);
    EXPECT_EQ(library.GetSharedCount({L"Machine Blue", L"Metallic Paint", L"eng"}), 1u);
    EXPECT_EQ(library.GetSharedCount({L"Machine Blue", L"Metal", L"eng"}), 0u);

    EXPECT_FALSE(library.RenameSharedAsset(polished, L"Yellow Metal"));
    ASSERT_TRUE(library.RenameSharedAsset(polished, L"Shiny"));
    EXPECT_EQ(AppearanceOf(library, L"Mild"), L"Shiny");
    EXPECT_EQ(AppearanceOf(library, L"Stainless"), L"Shiny");
    EXPECT_EQ(library.FindById(L"AppearanceMrv_001")->GetLibraryId(), kWorkshopId);
}

TEST_F(LibraryTest, ASharedUpdateKeepsTheIdAndARemovalLeavesUsersWhole)
{
    IAssetLibrary& library = OpenElsewhere(m_workshopPath, true);
    const KQxVeltrinAssetPtr yellow = NewAppearance(L"Metal");
    yellow->SetUIName(m_yellow.name);
    ASSERT_TRUE(library.UpdateSharedAsset(*yellow, L"eng"));
    const DefinitionRef updated =
        library.FindById(L"Bronze")->FindConnectedDefinition(kAspectsProperty, kAppearanceType);
    EXPECT_EQ(updated->GetId(), L"shop:Yellow");
    EXPECT_TRUE(updated->Instantiate()->Equals(*yellow));
    EXPECT_FALSE(library.Replace(L"Brass", *yellow, L"eng"));

    ASSERT_TRUE(library.RemoveSharedAsset(m_yellow) && Platform().CommitLibrary(library));
    EXPECT_EQ(AppearanceOf(OpenElsewhere(m_workshopPath), L"Bronze"), m_yellow.name);
}

TEST_F(LibraryTest, AnEditThatMakesAUserTooDeepIsUndoneAloneAndAnAbortUndoesTheRest)
{
    IAssetLibrary& library = OpenElsewhere(m_workshopPath, true);
    ASSERT_TRUE(library.RenameSharedAsset(m_yellow, L"Gold") && library.Remove(L"Bronze"));
    const DefinitionRef brass = library.FindById(L"Brass");

    const KQxVeltrinAssetPtr deepest = NewAppearance(L"Metal");
    IProperty* end = deepest->FindProperty(L"metal_color");
    for (KQxVeltrinAssetPtr next; end->Connect(*(next = NewAppearance(L"Checker")));)
        end = next->FindProperty(L"checker_Color1");
    EXPECT_FALSE(library.Replace(L"Yellow", *deepest, L"eng"));
    EXPECT_EQ(library.FindReferrers({L"Gold", L"Metal", L"eng"}), std::vector{brass});
    EXPECT_EQ(library.GetSharedCount(SharedNameOf(*deepest, L"eng")), 0u);

    Platform().ReopenForReading(library);
    EXPECT_EQ(library.GetSharedCount({L"Gold", L"Metal", L"eng"}), 0u);
    EXPECT_EQ(library.GetSharedCount(m_yellow), 2u);
    EXPECT_EQ(library.FindMaterial(L"Messing", L"DEU"), library.FindById(L"shop:Brass"));
    EXPECT_FALSE(library.FindMaterial(L"Brass", L"DEU"));
}

TEST_F(LibraryTest, ADamagedFileIsRefusedOrWhole)
{
    const Bytes good = *HNx::ReadFile(m_folder.Path(L"AssetLibraries/PhysicalMaterial.qorvlib"));
    std::mt19937 random(1);
    for (int round = 0; round < 400; ++round)
    {
        Bytes bytes = good;
        const bool truncated = round % 4 == 0;
        if (truncated)
            bytes.resize(random() % bytes.size());
        else
            bytes[random() % bytes.size()] = static_cast<uint8_t>(random());

        IAssetLibrary* library = TryOpen(m_folder.Write(L"damaged.qorvlib", HNx::AsText(bytes)));
        if (!library)
            continue;
        EXPECT_FALSE(truncated);
        for (const DefinitionRef& definition : library->GetDefinitions())
            EXPECT_TRUE(definition->Instantiate()->Clone()->Equals(*definition->Instantiate()));
        Platform().CloseLibrary(*library);
    }
    EXPECT_TRUE(TakeReportedCodes().empty());
}

TEST_F(LibraryTest, AFileWithACycleOrTooDeepAChainIsRefused)
{
    // A chain of the greatest depth, "A" to "P", and one more asset on top of a link of it.
    const auto withTopOn = [this](wchar_t link) {
        const auto asset = [](wchar_t id, wchar_t below) {
            return std::wstring(L"<Asset schema='CheckerSchema' id='") + id + L"'><checker_Color1><Use id='" + below +
                   L"'/></checker_Color1></Asset>";
        };
        std::wstring source = L"<Asset schema='CheckerSchema' id='A'/>";
        for (wchar_t id = L'B'; id <= L'P'; ++id)
            source += asset(id, id - 1);
        return *HNx::ReadFile(MakeLibrary(L"Chain", source + asset(L'Z', link)));
    };
    Bytes bytes = withTopOn(L'A');
    const Bytes other = withTopOn(L'B');
    uint8_t& link = *std::ranges::mismatch(bytes, other).in1;

    for (const auto& [place, opens] : {std::pair(14, true), {15, false}, {16, false}, {17, false}})
    {
        link = static_cast<uint8_t>(place);
        EXPECT_EQ(TryOpen(m_folder.Write(L"Chain.qorvlib", HNx::AsText(bytes))) != nullptr, opens) << place;
    }
}

TEST_F(LibraryTest, AWrongSourceIsRejected)
{
    for (const std::wstring_view source : {
             L"<Asset id='a' schema='NoSuchSchema'/>",
             L"<Asset id='a' schema='MetalSchema'/><Asset id='a' schema='MetalSchema'/>",
             L"<Asset id='a' schema='MetalSchema'><metal_glossiness value='2'/></Asset>",
             L"<Asset id='a' schema='MetalSchema'><metal_glossiness value='0,5'/></Asset>",
             L"<Asset id='a' schema='MetalSchema'><metal_color><Use id='a'/></metal_color></Asset>",
         })
    {
        EXPECT_THROW(MakeLibrary(L"Wrong", source), KQxXmlElement::exception);
    }
}

TEST_F(LibraryTest, ASchemaWhoseDefaultIsOutsideItsLimitsIsRefusedByName)
{
    const std::pair<std::wstring_view, std::wstring_view> cases[] = {
        {L"<Property name='depth' label='Depth' type='scalar' default='2' max='1'/>", L"depth"},
        {L"<Property name='depth' label='Depth' type='scalar' above='0'/>", L"depth"},
        {L"<Include group='Counts' prefix='box_'/>", L"box_count"},
        {L"<Property name='depth' label='Depth' type='scalar' default='1' max='1'/>", L""},
        {L"<Property name='depth' label='Depth' type='scalar' min='0'/>", L""},
    };
    for (const auto& [property, refused] : cases)
    {
        m_folder.Write(L"Schemas/AssetSchemas.xml",
                       HNx::MakeNarrowString(L"<AssetSchemas><Group id='Counts'><Property name='count' label='Count' "
                                             L"type='integer' min='1'/></Group><Schema id='BoxSchema' type='box' "
                                             L"label='Box'>" +
                                             std::wstring(property) + L"</Schema></AssetSchemas>"));
        std::wstring problem;
        try
        {
            CompileLibrary(Xml(L"<AssetLibrary id='Boxes'/>"), m_folder.Path(L"Schemas"));
        }
        catch (const KQxXmlElement::exception& error)
        {
            problem = error.text();
        }
        const std::wstring expected = refused.empty()
                                          ? L""
                                          : L"Default outside the limits of a property of schema \"BoxSchema\": \"" +
                                                std::wstring(refused) + L'"';
        EXPECT_EQ(problem, expected) << std::wstring(property);
    }
}

} // namespace
