/*
 * Tests the lookups between styles and assets, in a document as well as in libraries. A style used
 * in the document starts with the library's shared asset, and editing gives it an instance of its
 * own, whose name may then differ. The tests rename such instances and styles to show which
 * lookups go by name, which go by ID, and which answer only for a document.
 */
#include "kq/assets/KQxVeltrinDefs.h"
#include "kq/assets/KQxVeltrinLib.h"
#include "platform/assets/IAssetInstance.h"
#include "tests/support/AssetDocumentTest.h"

using namespace KQxStyleTypes;
using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

using Util = KQxVeltrinUtil;
using StyleLookupsTest = AssetDocumentTest;

TEST_F(StyleLookupsTest, AnAssetLeadsToItsStylesByNameOrById)
{
    SampleAssetStyle* brass = Use(L"Brass", kMaterials, kWorkshopId);
    const DMeRef<FWxStyle> libraryBrass = LibraryStyle(L"Brass", kMaterials, kWorkshopId);
    const KQxVeltrinAssetPtr shared = Util::GetAssetInsByStyle(brass);
    EXPECT_EQ(shared.GetTarget(), brass->GetVeltrinAssetInstance(true).GetTarget());
    EXPECT_EQ(Util::GetStyleByAssetInstance(shared, &Styles(), kMaterials, kDocumentFirst).GetTarget(), brass);
    EXPECT_EQ(Util::GetStyleByAssetInstance(shared, &Styles(), kMaterials, kLibraryOnly), libraryBrass);

    const KQxVeltrinAssetPtr edited = brass->GetEditVeltrinAssetInstance(true);
    // The new name cuts the link by name, so neither the style nor the edited asset finds its
    // partner that way. The lookup by ID still works, but it leads to the library's style, not to
    // the edited one.
    edited->SetUIName(L"Gun Metal");
    EXPECT_TRUE(Util::GetAssetInsByStyle(brass).IsNull());
    EXPECT_TRUE(Util::GetStyleByAssetInstance(edited, &Styles(), kMaterials, kDocumentFirst).IsNull());
    EXPECT_EQ(Util::GetStyleByAssetInstanceID(edited, &Styles(), kMaterials), libraryBrass);

    EXPECT_TRUE(Util::GetAssetInsByStyle(nullptr).IsNull());
    EXPECT_TRUE(Util::GetStyleByAssetInstance(shared, nullptr, kMaterials, kDocumentFirst).IsNull());
    EXPECT_TRUE(Util::GetStyleByAssetInstanceID(nullptr, &Styles(), kMaterials).IsNull());
}

TEST_F(StyleLookupsTest, AnEqualLibraryStyleIsSoughtUpToTheFirstMissingNumber)
{
    SampleAssetStyle* style = Use(L"Red Plastic");
    EXPECT_TRUE(Util::ContainVeltrinStyle(&LibraryStyles(), style));

    style->SetVeltrinAssetInstance(nullptr, false);
    LibraryStyle(L"Red Plastic")->SetVeltrinAssetInstance(nullptr, false);
    style->SetStyleName(L"Oak");
    // The search tries the plain name, then Oak-1, Oak-2 and so on, and stops at the first gap.
    // Oak-2 is the match, but it is out of reach until another style takes the name Oak-1.
    LibraryStyles().RenameMigrationStyle(L"Red Plastic", L"Oak-2");
    EXPECT_FALSE(Util::ContainVeltrinStyle(&LibraryStyles(), style));
    LibraryStyles().RenameMigrationStyle(L"Clear Glass", L"Oak-1");
    EXPECT_TRUE(Util::ContainVeltrinStyle(&LibraryStyles(), style));
    EXPECT_FALSE(Util::ContainVeltrinStyle(nullptr, style));
}

TEST_F(StyleLookupsTest, OnlyADocumentListsItsNamesAndSharedAspects)
{
    FWxStylesCollection* materials = &DocumentStyles(kMaterials);
    FWxStylesCollection* library = &LibraryStyles(kMaterials, kWorkshopId);
    const KQxVeltrinAssetPtr brass = Use(L"Brass", kMaterials, kWorkshopId)->GetVeltrinAssetInstance(true);
    SampleAssetStyle* bronze = Use(L"Bronze", kMaterials, kWorkshopId);

    Names names;
    // All three calls append to one vector and keep duplicates. The library adds nothing.
    Util::GetCollectionAppInstName(library, names);
    Util::GetCollectionStructuralInstNames(materials, names);
    Util::GetCollectionAppInstName(materials, names);
    EXPECT_THAT(names, ElementsAre(L"Brass", L"Brass", L"Bronze"));

    const auto shared = [&](FWxStylesCollection* collection) {
        // Both flags start as true, so a false shows that the call has cleared them, even for a
        // library.
        bool appearance = true;
        bool structural = true;
        const bool answer = Util::ExistSharedAssetInLocal(collection, brass, appearance, structural);
        return std::tuple(answer, appearance, structural);
    };
    EXPECT_EQ(shared(materials), std::tuple(true, true, false));
    EXPECT_EQ(shared(library), std::tuple(false, false, false));
    EXPECT_THAT(library->GetStyleByConnectedInstUIName(L"Brass", L"Structural"), IsEmpty());

    const KQxVeltrinAssetPtr edited = bronze->GetEditVeltrinAssetInstance(true);
    // Renaming the two aspects of bronze swaps the flags: the appearance no longer matches brass,
    // but the structural aspect now does. The overall answer is still false, so callers must look
    // at the flags as well.
    AspectOf(edited, KQxVeltrinDefs::s_asset_type_appearance)->SetUIName(L"Patina");
    AspectOf(edited, KQxVeltrinDefs::s_asset_type_structural)->SetUIName(L"Brass");
    EXPECT_EQ(shared(materials), std::tuple(false, false, true));
}

TEST_F(StyleLookupsTest, ALibraryNamesTheAspectsThatItSharesWithAMaterial)
{
    const KQxVeltrinAssetPtr brass = Library(m_workshopPath).InstantiateAsset(L"Brass");
    Names names;
    EXPECT_FALSE(Util::ExistSharedAsset(m_hostMaterialsPath, brass, names));
    // A library that cannot be found gives true without naming anything, and so does a null asset
    // below. True alone therefore does not prove that a shared aspect was found.
    EXPECT_TRUE(Util::ExistSharedAsset(m_folder.Path(L"Missing.qorvlib"), brass, names));
    EXPECT_THAT(names, IsEmpty());

    // Names are appended, so an entry from an earlier call is kept in front.
    names = {L"Yellow Metal"};
    EXPECT_TRUE(Util::ExistSharedAsset(m_workshopPath, brass, names));
    EXPECT_THAT(names, ElementsAre(L"Yellow Metal", L"Brass"));
    EXPECT_TRUE(Util::ExistSharedAsset(m_workshopPath, nullptr, names));
    EXPECT_FALSE(Util::ExistSharedAsset(m_systemAppearancesPath, NewAppearance(L"Wood-001"), names));
}

} // namespace
