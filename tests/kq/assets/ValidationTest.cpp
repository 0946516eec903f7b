/*
 * Checks the validation of material assets, which reports missing aspects as a code and can repair
 * them. Tests take a fresh Brass, remove aspects from it and validate it with or without repair.
 * Replacements come from the styles of the document when a styles manager is passed and has them,
 * otherwise from the libraries, and in the last resort a structural asset is made without a
 * library.
 */
#include "kq/assets/KQxVeltrinLib.h"
#include "kq/assets/KQxVeltrinUtil.h"
#include "platform/assets/IAssetInstance.h"
#include "platform/os/Files.h"
#include "tests/support/AssetDocumentTest.h"

namespace
{

using Util = KQxVeltrinUtil;

constexpr wchar_t kAspects[] = L"physmat_aspects";
constexpr wchar_t kAppearance[] = L"materialappearance";
constexpr wchar_t kStructural[] = L"Structural";

class ValidationTest : public AssetDocumentTest
{
protected:
    // Instantiates Brass anew on each call, so an empty list gives an intact one to compare with a
    // repaired one.
    KQxVeltrinAssetPtr BrassWithout(const std::vector<const wchar_t*>& aspects) const
    {
        const KQxVeltrinAssetPtr brass = Library(m_workshopPath).InstantiateAsset(L"Brass");
        for (const wchar_t* type : aspects)
            Util::RemoveConnectedAsset(brass, kAspects, type);
        return brass;
    }

    // Returns the code as found before repairs, or -1 when validation wrote none. The material is
    // passed as a pointer, so repairs show in the caller's asset.
    static int32_t Validate(KQxVeltrinAssetPtr material, bool repair, KQxLocalStylesManager* styles = nullptr)
    {
        int32_t code = -1;
        const bool valid = Util::ValidateMaterialAsset(material, styles, repair, &code);
        EXPECT_EQ(valid, code == 0);
        return code;
    }
};

TEST_F(ValidationTest, ReportsWhatWasMissingAndRepairsItFromTheLibraries)
{
    // The codes add up: 2 for the appearance and 4 for the structural asset make 6 when both are
    // missing.
    const struct
    {
        std::vector<const wchar_t*> missing;
        int32_t code;
        bool newVersion;
    } cases[] = {
        {{}, 0, false}, {{kAppearance}, 2, false}, {{kStructural}, 4, true}, {{kAppearance, kStructural}, 6, true}};
    for (const auto& [missing, code, newVersion] : cases)
    {
        const KQxVeltrinAssetPtr brass = BrassWithout(missing);
        EXPECT_EQ(Validate(brass, false), code);
        // A repairing call still reports what it found; only the next call returns 0.
        EXPECT_EQ(Validate(brass, true, &Styles()), code);
        EXPECT_EQ(Validate(brass, false), 0);
        // Putting back an appearance leaves the material equal to an intact one, while a new
        // structural asset makes it differ.
        EXPECT_EQ(brass != BrassWithout({}), newVersion) << code;
        for (const wchar_t* type : missing)
        {
            EXPECT_EQ(Util::GetAssetInstanceId(Util::GetConnectedAsset(brass, kAspects, type)),
                      type == kAppearance ? L"Generic" : L"StructuralMrv_072");
        }
    }
    // An appearance is not a material and gets a code of its own, repair or not. For null the code
    // is not written at all.
    EXPECT_EQ(Validate(NewAppearance(L"Generic"), true), 3);
    EXPECT_EQ(Validate(nullptr, true), -1);
}

TEST_F(ValidationTest, SharesTheDocumentsAppearanceAndCopiesItsStructuralAsset)
{
    const KQxVeltrinAssetPtr appearance = Use(L"Generic")->GetEditVeltrinAssetInstance(true);
    const KQxVeltrinAssetPtr material = Use(L"Generic", kMaterials)->GetEditVeltrinAssetInstance(true);
    const KQxVeltrinAssetPtr source = Util::GetConnectedAsset(material, kAspects, kStructural);
    // The name marks the document's structural asset, and the 0 below makes a later 1 recognisable
    // as set by the repair.
    source->SetUIName(L"Ours");
    Util::SetPropertyValue(source, L"common_Shared_Asset", 0);

    KQxVeltrinAssetPtr brass = BrassWithout({kAppearance, kStructural});
    EXPECT_FALSE(Util::ValidateMaterialAsset(brass, &Styles(), true, nullptr));
    // Compares the targets, since the appearance must be the very object the document uses. The
    // structural asset, in contrast, must be a separate one.
    EXPECT_EQ(Util::GetConnectedAsset(brass, kAspects, kAppearance).GetTarget(), appearance.GetTarget());
    const KQxVeltrinAssetPtr structural = Util::GetConnectedAsset(brass, kAspects, kStructural);
    EXPECT_EQ(Util::GetAssetInstanceUIName(structural), L"Ours");
    EXPECT_NE(structural, source);
    int32_t shared = 0;
    Util::GetPropertyValue(structural, L"common_Shared_Asset", shared);
    EXPECT_EQ(shared, 1);

    // Now the document's own Generic material has no structural asset to offer. The repair then
    // adds none, so code 4 remains.
    Util::RemoveConnectedAsset(material, kAspects, kStructural);
    brass = BrassWithout({kStructural});
    Validate(brass, true, &Styles());
    EXPECT_EQ(Validate(brass, false), 4);
    // Brass still lacks the aspect and yet equals an intact one, so the comparison does not look
    // at aspects. It shows that the failed repair did not alter the material itself.
    EXPECT_EQ(brass, BrassWithout({}));
}

TEST_F(ValidationTest, MakesAStructuralAssetWithoutTheHostsLibrary)
{
    ASSERT_TRUE(HNx::RemoveFile(m_hostMaterialsPath));
    const KQxVeltrinAssetPtr brass = BrassWithout({kStructural});
    // No styles manager is passed and the host's library is gone, so neither can supply the asset.
    // The empty library id below confirms that.
    Validate(brass, true);
    const KQxVeltrinAssetPtr structural = Util::GetConnectedAsset(brass, kAspects, kStructural);
    EXPECT_EQ(Util::GetAssetInstanceUIName(structural), L"Generic");
    EXPECT_EQ(Util::GetAssetInstanceLibId(structural), L"");
}

} // namespace
