/*
 * Checks that an edit of a library arrives everywhere it must: in the loaded index, in the style
 * collections, in the file as another process sees it, and as a notice to the host. The fixture
 * loads the workshop library before each test, and its helpers look at the result from each of
 * these sides. Refused or failed edits are checked just as closely: they must give up write access
 * and leave index, ids and file as they were. Several tests use assets with equal names, because
 * committing goes by name while other edits go by id.
 */
#include "host/styles/SampleStyleServices.h"
#include "kq/assets/KQxVeltrinAPIUtils.h"
#include "kq/assets/KQxVeltrinLib.h"
#include "kq/assets/KQxVeltrinLibManager.h"
#include "kq/assets/KQxVeltrinUtil.h"
#include "kq/styles/FWxStyle.h"
#include "kq/styles/FWxStylesCollection.h"
#include "kq/styles/KQxGlobalStylesManager.h"
#include "platform/assets/IAssetDefinition.h"
#include "platform/assets/IAssetLibrary.h"
#include "platform/assets/IAssetLibraryManager.h"
#include "platform/os/Files.h"
#include "tests/support/AssetTest.h"
#include "tests/support/FullDisk.h"

#include <gmock/gmock.h>

namespace
{

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAreArray;
using Api = KQxVeltrinAPIUtils;
using Names = std::vector<std::wstring>;
using enum AssetTypeEnum;

class HostLibraryEditingTest : public AssetTest
{
protected:
    /// Another process must find the library unlocked, with assets of just these names.
    static void ExpectInFile(const std::wstring& path, const Names& expected)
    {
        // Opening with true asks for write access, which fails as long as an edit still holds the
        // library. Leftover locks are therefore found here as well as wrong contents.
        InAnotherProcess([&] {
            Names names;
            for (const assets::DefinitionRef& definition : OpenElsewhere(path, true).GetDefinitions())
                names.push_back(definition->GetUIName(L"eng"));
            EXPECT_THAT(names, UnorderedElementsAreArray(expected));
        });
    }

    // The collection is chosen by the id of the library, and that id is empty unless the library
    // is loaded. New libraries have to be created, opened or edited through the API before this is
    // called.
    static Names StylesOf(const std::wstring& path, const std::string& collectionName)
    {
        const auto& styleLibrary = KQxGlobalStylesManager::GetInstance();
        Names names;
        for (const FWxStyle* style :
             styleLibrary.GetStylesCollection(collectionName, Api::GetLibId(path))->GetOwnStyles())
            names.push_back(style->GetStyleName());
        return names;
    }

    Names Listed(AssetTypeEnum type) const
    {
        Names ids, categories, names;
        EXPECT_TRUE(Api::GetAssetsOnType(m_workshopPath, type, ids, categories));
        // Keeps the order in which the library lists its assets, so the callers that use
        // ElementsAre check the sorting too.
        for (const std::wstring& id : ids)
            names.push_back(Api::GetAssetUIName(m_workshopPath, id));
        return names;
    }

    std::wstring CategoriesOf(const std::wstring& id) const
    {
        // The text has a comma before each category: ",Metal" for one, ",Stock,Alloy" for two, and
        // nothing at all for none.
        return KQxVeltrinUtil::GetAssetInstanceCategories(Library(m_workshopPath).InstantiateAsset(id));
    }

    void ExpectEveryEditToFailWithoutATrace() const
    {
        // Taken before the first edit, so that the file can be compared byte by byte at the end.
        const std::optional<Bytes> file = HNx::ReadFile(m_workshopPath);
        KQxVeltrinAssetPtr steel = NewMaterial(L"MaterialMrv_001");
        // Passed by reference to the first two edits, which write the id of the stored asset into
        // it on success. It must still be Brass after they fail.
        std::wstring id = L"Brass";
        // Brass and Nylon exist and Tombac is not yet taken, so the arguments give no ground for
        // refusal. The caller has to make the file unwritable beforehand.
        const std::function<bool()> edits[] = {
            [&] { return Api::AddAssetToLibrary(steel, m_workshopPath, kMaterial, id, false); },
            [&] { return Api::CommitChangeToLibrary(m_workshopPath, id, steel); },
            [&] { return Api::RenameAsset(m_workshopPath, L"Brass", L"Tombac", kMaterial); },
            [&] { return Api::DeleteAssets(m_workshopPath, kMaterial, {L"Nylon"}); },
            [&] { return Api::ChangeAssetsCategory(m_workshopPath, {L"Brass"}, L"Metal", L"Alloy"); },
        };
        for (const auto& edit : edits)
        {
            // Names the failing edit by its place in the array, counted from 0.
            SCOPED_TRACE(&edit - edits);
            EXPECT_FALSE(edit());
            // Checked after each edit rather than once at the end, so that a trace is blamed on
            // the edit that left it. The list shows assets added, renamed or deleted in memory
            // only, the category a change that was not taken back.
            EXPECT_FALSE(Library(m_workshopPath).IsOpenWriting());
            EXPECT_THAT(Listed(kMaterial), ElementsAre(L"Brass", L"Bronze", L"Nylon 6"));
            EXPECT_EQ(CategoriesOf(L"Brass"), L",Metal");
        }
        EXPECT_EQ(id, L"Brass");
        EXPECT_EQ(HNx::ReadFile(m_workshopPath), file);
    }

    /// How often the host has been told of a change since the last call.
    uint32_t TakeNotices()
    {
        const uint32_t revision = m_host.Get<SampleStyleUtil>().ContentRevision();
        // The exchange stores the new revision and returns the old one. With 4 seen before and 5
        // now the result is 1, and a second call without any edit in between gives 0.
        return revision - std::exchange(m_seenRevision, revision);
    }

    // Queries find nothing in a library that is not loaded.
    void SetUp() override { ASSERT_TRUE(Api::OpenVeltrinLibrary(m_workshopPath)); }

    uint32_t m_seenRevision = 0;
};

TEST_F(HostLibraryEditingTest, StylesAndOtherProcessesFollowAMaterialFromAddingToDeleting)
{
    const std::wstring path = m_folder.Path(L"Foundry.qorvlib");
    ASSERT_TRUE(Api::CreateVeltrinLibrary(path));
    EXPECT_TRUE(Library(path).IsAPIAddedLibrary());
    EXPECT_THAT(StylesOf(path, "Materials"), IsEmpty());
    ExpectInFile(path, {});

    KQxVeltrinAssetPtr material, appearance, structural;
    ASSERT_TRUE(Api::GetTemplatePhysicalMaterial(material) && Api::SetAssetUIName(material, L"Cast Iron"));
    ASSERT_TRUE(Api::GetTemplateAppearance(L"Metal", appearance) && Api::SetAssetUIName(appearance, L"Sand Cast"));
    ASSERT_TRUE(Api::GetConnectedAsset(NewMaterial(L"MaterialMrv_001"), L"physmat_aspects", L"Structural", structural));
    // The template gets its two aspects from different sources, so that adding the material has to
    // store three assets together.
    ASSERT_TRUE(Api::SetConnectedAsset(material, L"physmat_aspects", appearance));
    ASSERT_TRUE(Api::SetReferenceValue(material, L"physmat_aspects", structural));
    std::wstring id;
    ASSERT_TRUE(Api::AddAssetToLibrary(material, path, kMaterial, id, false));
    EXPECT_THAT(StylesOf(path, "Materials"), ElementsAre(L"Cast Iron"));
    EXPECT_THAT(StylesOf(path, "Colors"), ElementsAre(L"Sand Cast"));
    // One call has written all three assets. The material and the appearance also appear in their
    // style collections, while the structural asset is checked in the file only.
    ExpectInFile(path, {L"Cast Iron", L"Sand Cast", L"Mild Steel"});

    // Renaming concerns the material alone. Its id stays valid and is used again for the deletion.
    ASSERT_TRUE(Api::RenameAsset(path, id, L"Grey Iron", kMaterial));
    EXPECT_THAT(StylesOf(path, "Materials"), ElementsAre(L"Grey Iron"));
    ExpectInFile(path, {L"Grey Iron", L"Sand Cast", L"Mild Steel"});

    // A single unknown id makes the whole deletion fail, even though the valid id comes first.
    // Nothing may be removed on the way.
    EXPECT_FALSE(Api::DeleteAssets(path, kMaterial, {id, L"Unknown"}));
    EXPECT_THAT(StylesOf(path, "Materials"), ElementsAre(L"Grey Iron"));
    ExpectInFile(path, {L"Grey Iron", L"Sand Cast", L"Mild Steel"});

    // Deleting the material takes its appearance and its structural asset along, as nothing else
    // uses them.
    ASSERT_TRUE(Api::DeleteAssets(path, kMaterial, {id}));
    EXPECT_THAT(StylesOf(path, "Materials"), IsEmpty());
    EXPECT_THAT(StylesOf(path, "Colors"), IsEmpty());
    ExpectInFile(path, {});
}

TEST_F(HostLibraryEditingTest, TheHostIsToldOnlyOfChangesToTheActiveLibraryOfTheirKind)
{
    KQxVeltrinAssetPtr glass = NewAppearance(L"Glass-001");
    KQxVeltrinAssetPtr oak = NewMaterial(L"MaterialMrv_004");
    std::wstring glassId, oakId;
    // The workshop library is active for appearances only. Adding or renaming a material, changing
    // a category and a refused deletion therefore pass without a notice, and so does the
    // activation itself.
    ASSERT_TRUE(Api::SetActiveLibrary(true, m_workshopPath, L""));
    ASSERT_TRUE(Api::AddAssetToLibrary(oak, m_workshopPath, kMaterial, oakId, false));
    ASSERT_TRUE(Api::RenameAsset(m_workshopPath, oakId, L"Timber", kMaterial));
    ASSERT_TRUE(Api::ChangeAssetsCategory(m_workshopPath, {L"Blue"}, L"", L"Machines"));
    EXPECT_FALSE(Api::DeleteAssets(m_workshopPath, kAppearance, {L"Yellow"}));
    EXPECT_EQ(TakeNotices(), 0u);

    ASSERT_TRUE(Api::AddAssetToLibrary(glass, m_workshopPath, kAppearance, glassId, false));
    ASSERT_TRUE(Api::RenameAsset(m_workshopPath, glassId, L"Pane", kAppearance));
    // An empty list deletes nothing but still counts as a successful edit and adds to the notices.
    ASSERT_TRUE(Api::DeleteAssets(m_workshopPath, kAppearance, {}));
    // Counts although the library is not active for materials, since the appearance of the oak is
    // deleted with it.
    ASSERT_TRUE(Api::DeleteAssets(m_workshopPath, kMaterial, {oakId}));
    EXPECT_EQ(TakeNotices(), 4u);

    // Now the library is active for both kinds. The structural rename and the deletion of Brass
    // still give one notice together, so a deletion that touches both kinds is not reported twice.
    ASSERT_TRUE(Api::SetActiveLibrary(false, m_workshopPath, L""));
    ASSERT_TRUE(Api::RenameAsset(m_workshopPath, L"BrassData", L"CuZn37", kStructural));
    ASSERT_TRUE(Api::DeleteAssets(m_workshopPath, kMaterial, {L"Brass"}));
    EXPECT_EQ(TakeNotices(), 1u);

    // Only the material side is left with the workshop library, so deleting an appearance is
    // silent while deleting a material is not.
    ASSERT_TRUE(Api::SetActiveLibrary(true, m_systemAppearancesPath, L""));
    ASSERT_TRUE(Api::DeleteAssets(m_workshopPath, kAppearance, {L"Blue"}));
    EXPECT_EQ(TakeNotices(), 0u);
    ASSERT_TRUE(Api::DeleteAssets(m_workshopPath, kMaterial, {L"Bronze"}));
    EXPECT_EQ(TakeNotices(), 1u);
    // Yellow Metal could not be deleted by itself above, but it has gone now that Brass and Bronze
    // are deleted.
    EXPECT_THAT(StylesOf(m_workshopPath, "Colors"), ElementsAre(L"Natural Nylon", L"Pane"));
}

TEST_F(HostLibraryEditingTest, ADeletedStructuralAssetIsNoLongerListed)
{
    KQxVeltrinAssetPtr structural = NewMaterial(L"StructuralMrv_001");
    std::wstring id;
    ASSERT_TRUE(Api::AddAssetToLibrary(structural, m_workshopPath, kStructural, id, false));
    EXPECT_THAT(Listed(kStructural), ElementsAre(L"Brass", L"Bronze", L"Mild Steel", L"Nylon 6"));
    ASSERT_TRUE(Api::DeleteAssets(m_workshopPath, kStructural, {id}));
    // The full identifier with the library id in front is accepted as well as the bare id. The
    // structural asset of Bronze must leave the list together with its material.
    ASSERT_TRUE(Api::DeleteAssets(m_workshopPath, kMaterial, {L"shop:Bronze"}));
    EXPECT_THAT(Listed(kStructural), ElementsAre(L"Brass", L"Nylon 6"));
}

TEST_F(HostLibraryEditingTest, AChangeIsCommittedToTheAssetOfTheSameName)
{
    const KQxVeltrinAssetPtr brass = Library(m_workshopPath).InstantiateAsset(L"Brass");
    ASSERT_TRUE(Api::DeleteAssetInstanceCategories(brass));
    // Deliberately the wrong id: the name of the asset decides where the change goes, and the call
    // corrects the id to Brass.
    std::wstring id = L"Bronze";
    ASSERT_TRUE(Api::CommitChangeToLibrary(m_workshopPath, id, brass));
    EXPECT_EQ(id, L"Brass");
    // Read through a separate opening of the file, so the change must have been stored and not
    // merely made in memory.
    EXPECT_THAT(OpenElsewhere(m_workshopPath).FindById(id)->GetCategories(L"eng"), IsEmpty());

    // No stored asset is called Tombac, so the commit adds one and returns its id. Brass stays in
    // the library beside it.
    ASSERT_TRUE(Api::SetAssetUIName(brass, L"Tombac") && Api::CommitChangeToLibrary(m_workshopPath, id, brass));
    EXPECT_EQ(Api::GetAssetUIName(m_workshopPath, id), L"Tombac");
    EXPECT_THAT(Listed(kMaterial), ElementsAre(L"Brass", L"Bronze", L"Nylon 6", L"Tombac"));
}

TEST_F(HostLibraryEditingTest, CategoriesAreAddedChangedAndDeleted)
{
    // An empty old category means adding. Brass goes from Metal to Stock and Metal, and the
    // unknown id is skipped without failing the call.
    EXPECT_TRUE(Api::ChangeAssetsCategory(m_workshopPath, {L"Brass", L"Unknown", L"Blue"}, L"", L"Stock"));
    // Replaces Metal by Alloy for Brass. Blue is not in Metal and keeps Stock and Paint.
    EXPECT_TRUE(Api::ChangeAssetsCategory(m_workshopPath, {L"Brass", L"Blue"}, L"Metal", L"Alloy"));
    // An empty new category removes what the asset has: Nylon was listed under Plastic, not Metal,
    // and still ends with none.
    EXPECT_TRUE(Api::ChangeAssetsCategory(m_workshopPath, {L"Nylon"}, L"Metal", L""));
    EXPECT_EQ(Library(m_workshopPath).GetCategoryByID(L"Brass"), L"Stock");

    // Drops the loaded library, so the categories below have to come from the file again.
    Api::RemoveLibrary(m_workshopPath);
    EXPECT_EQ(CategoriesOf(L"Brass"), L",Stock,Alloy");
    EXPECT_EQ(CategoriesOf(L"Blue"), L",Stock,Paint");
    EXPECT_EQ(CategoriesOf(L"Nylon"), L"");
}

TEST_F(HostLibraryEditingTest, ChangingACategorySparesANamesake)
{
    // Both assets have the same schema and name, so only the id tells them apart. An edit that
    // went by name could change A instead of B.
    const std::wstring path =
        MakeLibrary(L"Twins", LR"(<Asset id="A" schema="MetalSchema" name="Tin" categories="Cans"/>
                                                        <Asset id="B" schema="MetalSchema" name="Tin"/>)");
    ASSERT_TRUE(Api::ChangeAssetsCategory(path, {L"B"}, L"", L"Solder"));
    Names ids, categories;
    ASSERT_TRUE(Api::GetAssetsOnType(path, kAppearance, ids, categories));
    EXPECT_EQ(Library(path).GetCategoryByID(L"A"), L"Cans");
    EXPECT_EQ(Library(path).GetCategoryByID(L"B"), L"Solder");
}

TEST_F(HostLibraryEditingTest, EditingAMaterialSparesTheNamesakeOfItsAppearance)
{
    // The appearances of both materials have namesakes. Solder refers to B, which is called Tin
    // like A, and Foil contains an appearance of its own without an id, which is called Lead like
    // C. Looking them up by name would hit A or C.
    const std::wstring path = MakeLibrary(L"Twins", LR"(
        <Asset id="A" schema="MetalSchema" name="Tin" categories="Cans"/>
        <Asset id="B" schema="MetalSchema" name="Tin"/>
        <Asset id="C" schema="MetalSchema" name="Lead" categories="Cans"/>
        <Asset id="Solder" schema="PhysMatSchema" name="Solder"><physmat_aspects><Use id="B"/></physmat_aspects></Asset>
        <Asset id="Foil" schema="PhysMatSchema" name="Foil">
            <physmat_aspects><Asset schema="MetalSchema" name="Lead"/></physmat_aspects>
        </Asset>)");
    ASSERT_TRUE(Api::ChangeAssetsCategory(path, {L"Solder", L"Foil"}, L"", L"Stock"));
    ASSERT_TRUE(Api::DeleteAssets(path, kMaterial, {L"Solder", L"Foil"}));

    const IAssetLibrary& stored = OpenElsewhere(path);
    // B belonged to Solder and is deleted with it. A and C merely share a name with the deleted
    // appearances, so they must remain, with Cans as their only category.
    EXPECT_FALSE(stored.FindById(L"B"));
    for (const wchar_t* id : {L"A", L"C"})
    {
        ASSERT_TRUE(stored.FindById(id));
        EXPECT_THAT(stored.FindById(id)->GetCategories(L"eng"), ElementsAre(L"Cans"));
    }
}

TEST_F(HostLibraryEditingTest, ALibraryOutsideTheProjectOutlivesItsFirstEditAfterAChangeOfProject)
{
    const std::wstring path = MakeLibrary(L"Stray", L"<Asset id='A' schema='PhysMatSchema' name='Tin'/>");
    ASSERT_TRUE(Api::OpenVeltrinLibrary(path));
    ASSERT_THAT(StylesOf(path, "Materials"), ElementsAre(L"Tin"));
    // Recreates the state after a change of project: the loaded flags are cleared and redundant
    // libraries may be removed. The styles have to be read before this, so that the library was in
    // use when the flags were cleared.
    Manager().ResetAllLoadedFlag();
    KQxGlobalStylesManager::SetRemoveRedundantVeltrinLibrariesStatus(true);

    // The first edit after the change must not drop the library it is working on, although the
    // project does not list it. The styles then show the new name.
    ASSERT_TRUE(Api::RenameAsset(path, Library(path).LoadAsset(L"A")->key, L"Pewter", kMaterial));
    EXPECT_THAT(StylesOf(path, "Materials"), ElementsAre(L"Pewter"));
}

TEST_F(HostLibraryEditingTest, ARefusedEditGivesUpWriteAccess)
{
    KQxVeltrinAssetPtr none;
    std::wstring id = L"Brass";
    // Each edit is refused for its arguments or for the state of the folder, not for a lock: a
    // null asset, a name that is taken, unchanged or empty, or an unknown id.
    const std::function<bool()> edits[] = {
        [&] { return Api::AddAssetToLibrary(none, m_workshopPath, kMaterial, id, true); },
        [&] { return Api::CommitChangeToLibrary(m_workshopPath, id, none); },
        [&] { return Api::RenameAsset(m_workshopPath, L"Brass", L"Bronze", kMaterial); },
        [&] { return Api::RenameAsset(m_workshopPath, L"Brass", L"Brass", kMaterial); },
        [&] { return Api::RenameAsset(m_workshopPath, L"Brass", L"", kMaterial); },
        [&] { return Api::RenameAsset(m_workshopPath, L"Unknown", L"Tombac", kMaterial); },
        [&] {
            // Blue could be deleted by itself, but Yellow is refused and takes the whole call with
            // it. The list at the end still shows Machine Blue.
            return Api::DeleteAssets(m_workshopPath, kAppearance, {L"Blue", L"Yellow"});
        },
        [&] {
            // Here the file beside the library is what stops the deletion. This edit comes last
            // because the file stays in the folder.
            m_folder.Write(L"DesignData/Materials/Workshop.qorvlib.log", "");
            return Api::DeleteAssets(m_workshopPath, kAppearance, {L"Blue"});
        },
    };
    for (const auto& edit : edits)
    {
        SCOPED_TRACE(&edit - edits);
        EXPECT_FALSE(edit());
        // Opening for writing works only if the refused edit has let go of the library. It has to
        // be closed again at once, or the next edit would fail because of this lock and not for
        // its own reason.
        EXPECT_TRUE(Manager().GetAssetLibManager()->CloseLibrary(OpenElsewhere(m_workshopPath, true)));
    }
    EXPECT_EQ(id, L"Brass");
    EXPECT_THAT(Listed(kAppearance), ElementsAre(L"Machine Blue", L"Natural Nylon", L"Yellow Metal"));
    EXPECT_FALSE(Api::CreateVeltrinLibrary(m_hostMaterialsPath));
}

TEST_F(HostLibraryEditingTest, ALockedLibraryIsNotEdited)
{
    // Left open on purpose, so the lock holds while all the edits are tried.
    OpenElsewhere(m_workshopPath, true);
    ExpectEveryEditToFailWithoutATrace();
}

TEST_F(HostLibraryEditingTest, AWriteProtectedLibraryIsNotEdited)
{
    ASSERT_TRUE(HNx::SetFileReadOnly(m_workshopPath, true));
    ExpectEveryEditToFailWithoutATrace();
}

TEST_F(HostLibraryEditingTest, AFailedCommitLeavesNothingInTheIndex)
{
    // Lives until the end of the test, so it covers all the edits. Unlike with a lock, the failure
    // comes at the commit, when a change may already be in the index and has to be taken back.
    const FullDisk fullDisk;
    ExpectEveryEditToFailWithoutATrace();
}

} // namespace
