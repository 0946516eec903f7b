/*
 * Checks that the style collections built from a library follow the changes made to its assets,
 * and that questions about a library file are answered correctly. The synchronization tests fill
 * the collections by asking for them, edit the library through a writable handle, then call the
 * utility with the id or ids concerned and read the collections again. That order matters, because
 * editing the library and updating the styles are separate steps that meet in shared library
 * state. The query tests instead put files into a particular state and compare the answers,
 * including those for missing files.
 */
#include "kq/assets/KQxVeltrinLib.h"
#include "kq/assets/KQxVeltrinLibManager.h"
#include "kq/assets/KQxVeltrinLibPathUtil.h"
#include "kq/assets/KQxVeltrinUtil.h"
#include "platform/assets/IAssetInstance.h"
#include "platform/assets/IAssetLibrary.h"
#include "platform/os/Files.h"
#include "tests/support/AssetDocumentTest.h"

#include <algorithm>

namespace
{

using Util = KQxVeltrinUtil;
using Names = std::vector<std::wstring>;

class SynchronizationTest : public AssetDocumentTest
{
protected:
    // Hands out the live collection, not a copy. Asking is also what a test does when it needs a
    // collection filled before the library changes.
    static FWxStylesCollection& Collection(const char* kind, const std::wstring& libraryId = kWorkshopId)
    {
        return LibraryStyles(kind, libraryId);
    }

    // Keeps the collection's own order, so comparing the result with a list checks the order of
    // the styles as well as their names.
    static Names NamesIn(const char* kind, const std::wstring& libraryId = kWorkshopId)
    {
        Names names;
        for (const FWxStyle* style : Collection(kind, libraryId).GetOwnStyles())
            names.push_back(style->GetStyleName());
        return names;
    }

    // The result is dereferenced without a check, so the workshop library must be one that can be
    // opened for writing.
    KQxVeltrinLib& WritableWorkshop() const { return *Manager().OpenLibraryForWriting(m_workshopPath); }

    // Changes the library only. The styles still show the asset until the test synchronizes, which
    // lets a test choose how that happens. The two ids are outputs the call requires and are not
    // looked at.
    void DeleteNylon() const
    {
        std::wstring appearanceId;
        std::wstring structuralId;
        // A failed ASSERT leaves this helper but not the test that called it, which then goes on
        // with Nylon still present.
        ASSERT_TRUE(WritableWorkshop().DeleteAsset(L"shop:Nylon", appearanceId, structuralId));
    }

    // Both collections hold three styles at first, so exactly one must be gone from each: the
    // material and its colour.
    static void ExpectNoStylesOfNylon()
    {
        EXPECT_EQ(NamesIn("Materials"), (Names{L"Brass", L"Bronze"}));
        EXPECT_EQ(NamesIn("Colors"), (Names{L"Machine Blue", L"Yellow Metal"}));
    }
};

TEST_F(SynchronizationTest, ADeletedMaterialTakesItsStylesAlong)
{
    // Keeps the address, so that the check below can tell a surviving style from a new one of the
    // same name. It also fills the collection before the deletion.
    const FWxStyle* brass = Collection("Materials").FindOwnStyle(L"Brass");
    // Asking for the colours here fills them too; otherwise the test would not cover a collection
    // that already holds the deleted style.
    ASSERT_EQ(NamesIn("Colors").size(), 3u);
    DeleteNylon();
    Util::SynchronizeAssetAndStyleCollection(m_workshopPath, L"shop:Nylon", true, false);

    ExpectNoStylesOfNylon();
    EXPECT_EQ(Collection("Materials").FindOwnStyle(L"Brass"), brass);
    EXPECT_FALSE(Library(m_workshopPath).FindAssetById(L"Nylon"));
    // The flag set during synchronization must be down again once the call returns.
    EXPECT_FALSE(Util::IsSynchronizing());
}

// Unlike the test above, nothing asks for a collection before the deletion, so none has been
// filled by this test when the synchronization starts. The outcome must be the same.
TEST_F(SynchronizationTest, CollectionsThatItIsTheFirstToAskForAreFilled)
{
    DeleteNylon();
    Util::SynchronizeAssetAndStyleCollection(m_workshopPath, L"shop:Nylon", true, false);
    ExpectNoStylesOfNylon();
}

TEST_F(SynchronizationTest, ReloadingShowsEveryEditEvenInsideAnotherSynchronization)
{
    // Held by a DMeRef because the style is inspected after the reload has thrown it out of its
    // collection.
    const DMeRef<FWxStyle> oldBrass = Collection("Materials").FindOwnStyle(L"Brass");
    ASSERT_EQ(NamesIn("Colors").size(), 3u);
    DeleteNylon();
    std::wstring id = L"Oak";
    ASSERT_TRUE(WritableWorkshop().AddAssetToLibrary(NewMaterial(L"MaterialMrv_004").GetTarget(), id, false, false));
    {
        // Raises the flag as an enclosing synchronization would. The inner call must still do its
        // work and must leave the flag up when it returns, since the guard that raised it is still
        // alive.
        const Util::SyncFlagGuard outer(true);
        Util::SynchronizeAssetAndStyleCollection(m_workshopPath, id, true, true);
        EXPECT_TRUE(Util::IsSynchronizing());
    }
    // Only Oak's id was passed, yet Nylon has gone as well: reloading takes over the whole state
    // of the library and not just the asset named.
    EXPECT_EQ(NamesIn("Materials"), (Names{L"Brass", L"Bronze", L"Oak"}));
    EXPECT_EQ(NamesIn("Colors"), (Names{L"Machine Blue", L"Oak", L"Yellow Metal"}));
    ASSERT_TRUE(oldBrass.HasTarget());
    // The old Brass style no longer belongs to a collection, which shows that the reload replaced
    // the styles instead of keeping them.
    EXPECT_TRUE(oldBrass->GetOwningCollection().IsNull());
}

TEST_F(SynchronizationTest, DeletedIdsAreUnloadedAndOnlyTheFirstTwoListsLoseStyles)
{
    // Three materials and three colours. Counting them also fills both collections before the
    // deletion.
    ASSERT_EQ(NamesIn("Materials").size() + NamesIn("Colors").size(), 6u);
    DeleteNylon();
    // The empty and the unknown id must be passed over without stopping the ids around them. Blue
    // stands in the third list, and Machine Blue is still among the colours expected below.
    Util::SynchronizeAssetAndStyleCollectionForAssetsDelete(m_workshopPath, {L"", L"shop:Nylon", L"Unknown"},
                                                            {L"Natural"}, {L"shop:Blue"});
    ExpectNoStylesOfNylon();
    // DeleteNylon removed just one of these from the library, so the other two are gone because
    // the call unloaded them. The lookup uses the key, the part of an id after the colon: Nylon
    // for shop:Nylon.
    for (const wchar_t* key : {L"Nylon", L"Natural", L"Blue"})
        EXPECT_FALSE(Library(m_workshopPath).FindAssetById(key)) << key;
}

TEST_F(SynchronizationTest, AnAssetThatSharesItsKeyDoesNotTakeTheOtherAlong)
{
    // The three ids differ only before the colon, so they share the key Paint and can be told
    // apart by their full ids alone.
    const std::wstring path = MakeLibrary(L"Paints", L"<Asset id='a:Paint' schema='GenericSchema' name='Amber'/>"
                                                     L"<Asset id='b:Paint' schema='GenericSchema' name='Blue'/>"
                                                     L"<Asset id='c:Paint' schema='GenericSchema' name='Cyan'/>");
    Library(path);
    ASSERT_EQ(NamesIn("Colors", L"Paints").size(), 3u);
    // Removes b through the list and c through the single call, so both routes are tried. Matching
    // by key would take Amber along as well.
    Util::SynchronizeAssetAndStyleCollectionForAssetsDelete(path, {}, {L"b:Paint"}, {});
    Util::SynchronizeAssetAndStyleCollection(path, L"c:Paint", false, false);
    EXPECT_EQ(NamesIn("Colors", L"Paints"), Names{L"Amber"});
}

TEST_F(SynchronizationTest, AStyleFollowsItsRenamedAsset)
{
    // A reference to the style itself, so the checks below show that this very object is renamed
    // and not replaced by another.
    auto& style = dynamic_cast<FWxVeltrinStyleBase&>(*Collection("Materials").FindOwnStyle(L"Bronze"));
    const KQxVeltrinAssetPtr renamed =
        Util::RenameAssetInstance(Library(m_workshopPath).InstantiateAsset(L"Bronze"), L"Gunmetal");
    // Must come before the renaming calls: they receive ids and names but no asset, while the
    // style is expected to end up with the renamed one.
    ASSERT_TRUE(WritableWorkshop().GetAssetLibrary()->Replace(L"Bronze", *renamed, L"eng"));

    // Neither of these two kinds is that of the style, so both calls must leave its name alone
    // although id and names fit.
    Util::RenameAsset(m_workshopPath, L"Bronze", L"Bronze", L"Gunmetal", "Structural");
    Util::RenameAsset(m_workshopPath, L"Bronze", L"Bronze", L"Gunmetal", "materialappearance");
    EXPECT_EQ(style.GetStyleName(), L"Bronze");

    Util::RenameAsset(m_workshopPath, L"Bronze", L"Bronze", L"Gunmetal", "physicalmaterial");
    EXPECT_EQ(NamesIn("Materials"), (Names{L"Brass", L"Gunmetal", L"Nylon 6"}));
    // The name alone would not prove enough; the style must also carry the GUID of the renamed
    // asset and give out that asset.
    EXPECT_EQ(style.GetVeltrinAssetGUID(), Util::GetAssetInstanceGUID(renamed));
    EXPECT_EQ(Util::GetAssetInstanceUIName(style.GetVeltrinAssetInstance(true)), L"Gunmetal");
}

using LibraryQueriesTest = AssetDocumentTest;

TEST_F(LibraryQueriesTest, TellsWhatALibraryHolds)
{
    const auto content = [](const std::wstring& path) {
        // Both flags start as true, so a false in the result was written by the call. That holds
        // for the missing file too, where the call fails and still clears them.
        bool materials = true;
        bool appearances = true;
        const bool opens = Util::HasMaterialOrAppearanceInVeltrinLibrary(path, materials, appearances);
        return std::tuple(opens, materials, appearances);
    };
    EXPECT_EQ(content(m_workshopPath), std::tuple(true, true, true));
    EXPECT_EQ(content(m_systemAppearancesPath), std::tuple(true, false, true));
    EXPECT_EQ(content(MakeLibrary(L"Empty", L"")), std::tuple(true, false, false));
    EXPECT_EQ(content(m_folder.Path(L"Missing.qorvlib")), std::tuple(false, false, false));
}

TEST_F(LibraryQueriesTest, TellsWhetherALibraryIsReadOnlyWithoutOpeningIt)
{
    std::wstring builtIn = KQxVeltrinLibPathUtil::GetQuorvanePhysicalVeltrinLibraryFullPath();
    // The same path with the other separator must still be recognised as the built-in library.
    std::ranges::replace(builtIn, L'/', L'\\');
    const std::wstring logged = MakeLibrary(L"Logged", L"");
    // A log file beside a library is enough to make it read-only.
    m_folder.Write(L"Logged.qorvlib.log", "");
    const std::wstring guarded = MakeLibrary(L"Guarded", L"");
    ASSERT_TRUE(HNx::SetFileReadOnly(guarded, true));

    // Three different reasons to be read-only, and the host's library as the one path that is
    // writable.
    for (const std::wstring& path : {builtIn, logged, guarded, m_hostMaterialsPath})
    {
        EXPECT_EQ(Util::IsVeltrinLibraryReadOnly(path), path != m_hostMaterialsPath) << path;
        // Asking must not have loaded the library. The next line does load it, and the answer has
        // to stay the same.
        EXPECT_FALSE(Manager().GetVeltrinLibByPath(path));
        Library(path);
        EXPECT_EQ(Util::IsVeltrinLibraryReadOnly(path), path != m_hostMaterialsPath) << path;
    }
}

TEST_F(LibraryQueriesTest, TellsWhetherTheSystemLibrariesExist)
{
    EXPECT_TRUE(Util::DoesSystemAppearanceLibraryExist());
    // The two libraries are removed one after the other, so a check that looked at the wrong file
    // would be noticed in between.
    ASSERT_TRUE(HNx::RemoveFile(m_systemAppearancesPath));
    EXPECT_FALSE(Util::DoesSystemAppearanceLibraryExist());
    EXPECT_TRUE(Util::DoesSystemPhysicalLibraryExist());
    ASSERT_TRUE(HNx::RemoveFile(m_hostMaterialsPath));
    EXPECT_FALSE(Util::DoesSystemPhysicalLibraryExist());
}

TEST_F(LibraryQueriesTest, GivesTheBlobOfADocumentThatHasOne)
{
    const std::wstring path = m_folder.Path(L"Part.kqd");
    // An arbitrary content that must survive the failing calls: for a file that does not exist,
    // for a library and for a document without a blob.
    const Bytes old{9};
    Bytes bytes = old;
    EXPECT_FALSE(Util::GetVeltrinBlob(path, bytes));
    EXPECT_FALSE(Util::GetVeltrinBlob(m_workshopPath, bytes));

    ASSERT_TRUE(m_document->Save(path).IsSuccess());
    EXPECT_FALSE(Util::GetVeltrinBlob(path, bytes));
    EXPECT_EQ(bytes, old);

    // Using a style and asking for its editable asset gives the document something to store, so
    // saving to the same path again now yields a blob.
    FWxVeltrinStyleBase& oak = *Use(L"Oak");
    const KQxVeltrinAssetPtr edited = oak.GetEditVeltrinAssetInstance(true);
    ASSERT_TRUE(m_document->Save(path).IsSuccess());
    KQxVeltrinAssetPtr stored;
    EXPECT_TRUE(Util::GetVeltrinBlob(path, bytes));
    // The style's reference label is what finds its asset inside the blob.
    EXPECT_TRUE(Util::ResolveAssetInstanceFromBlob(bytes, oak.GetReferenceLabel(), stored));
    EXPECT_EQ(stored, edited);
}

} // namespace
