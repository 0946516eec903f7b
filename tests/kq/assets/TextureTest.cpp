/*
 * Checks how texture settings are read from and written to assets, how textures are created and
 * how texture files are found. A setting is reached either on the texture itself, through the main
 * colour of an appearance, or in the textures connected below an asset, and each route has its own
 * functions. Reads leave their output alone when there is nothing to read, so the tests preset it
 * with a value that cannot be mistaken for a result.
 */
#include "kq/assets/KQxVeltrinTextureUtil.h"
#include "kq/assets/KQxVeltrinUtil.h"
#include "platform/assets/IAssetInstance.h"
#include "platform/assets/IAssetSchema.h"
#include "platform/os/Files.h"
#include "tests/support/AssetTest.h"

#include <set>

namespace
{

using TextureTest = AssetTest;
using Textures = KQxVeltrinTextureUtil;
using Util = KQxVeltrinUtil;
using enum TextureTransformPropertyType;

// Differs from the numbers expected in these tests, so finding it means that the output was not
// written.
constexpr double kUnread = -1.0;

// Returns kUnread when the asset lacks the setting or holds it as something other than a number.
double NumberOf(TextureTransformPropertyType type, const KQxVeltrinAssetPtr& asset)
{
    double value = kUnread;
    Textures::GetProperty(type, asset, value);
    return value;
}

TEST_F(TextureTest, FindsEverySettingInEverySchemaThatHasIt)
{
    const struct
    {
        // Assets whose schemas offer the same settings. The last family has none: an appearance
        // without such settings and an id for which there is no asset.
        std::vector<const wchar_t*> ids;
        std::set<TextureTransformPropertyType> settings;
    } families[] = {
        {{L"UnifiedBitmap", L"Checker", L"Gradient", L"Tile"},
         {kScaleX, kScaleY, kOffsetX, kOffsetY, kRotation, kRepeatU, kRepeatV, kLinkTransforms, kScaleLock,
          kOffsetLock}},
        {{L"Marble", L"Noise", L"Speckle", L"Wave", L"Wood"},
         {kSolidOffsetX, kSolidOffsetY, kSolidOffsetZ, kSolidAngle, kLinkTransforms}},
        {{L"Ceramic", L"Concrete", L"Generic", L"Glazing", L"MasonryCMU", L"Metal", L"MetallicPaint", L"Mirror",
          L"PlasticVinyl", L"SolidGlass", L"WallPaint", L"Water"},
         {kColorByObject, kMainColor}},
        {{L"Stone", L"No such asset"}, {}},
    };
    for (const auto& [ids, settings] : families)
    {
        for (const wchar_t* id : ids)
        {
            const KQxVeltrinAssetPtr asset = NewAppearance(id);
            // These are eighteen numbers, while the table names sixteen settings, so at least two
            // numbers belong to no family and must be denied for each asset.
            for (int32_t number = -1; number <= 16; ++number)
            {
                const auto type = static_cast<TextureTransformPropertyType>(number);
                EXPECT_EQ(Textures::HasProperty(type, asset), settings.contains(type)) << id << ' ' << number;
            }
        }
    }
}

TEST_F(TextureTest, ReadsAndWritesOnlyASettingOfTheRightKind)
{
    const KQxVeltrinAssetPtr checker = NewAppearance(L"Checker");
    // The overload is chosen by the type of the value. The int 7 and the bool true do not fit a
    // scale, so 2.5 stays, and the scale in the other direction keeps its 10.
    Textures::SetProperty(kScaleY, checker, 2.5);
    Textures::SetProperty(kScaleY, checker, 7);
    Textures::SetProperty(kScaleY, checker, true);
    Textures::SetProperty(kRepeatU, checker, false);
    EXPECT_EQ(NumberOf(kScaleY, checker), 2.5);
    EXPECT_EQ(NumberOf(kScaleX, checker), 10.0);
    EXPECT_EQ(NumberOf(kRepeatU, checker), kUnread);
    // Starts as the opposite of what was written, so that false must come from the asset. The line
    // above shows that the same setting cannot be read as a number.
    bool repeats = true;
    Textures::GetProperty(kRepeatU, checker, repeats);
    EXPECT_FALSE(repeats);
}

TEST_F(TextureTest, ReadsTheTextureOfTheMainColourOnly)
{
    const KQxVeltrinAssetPtr bumpy = NewAppearance(L"Generic");
    // The checker hangs on the bump slot and not on the main colour, so its scale must not be
    // reported and the appearance does not count as textured.
    Util::SetConnectedAsset(bumpy, L"generic_bump", NewAppearance(L"Checker"));
    double scale = kUnread;
    Textures::GetTextureProperty(kScaleX, bumpy, scale);
    EXPECT_EQ(scale, kUnread);
    Textures::GetTextureProperty(kScaleX, NewAppearance(L"Wood-001"), scale);
    EXPECT_EQ(scale, 20.0);

    EXPECT_FALSE(Textures::UsesTexture(bumpy));
    EXPECT_TRUE(Textures::UsesTexture(NewAppearance(L"Wood-001")));
    // This material does have a texture, but two steps down through its appearance, as the next
    // test shows. The question concerns the asset's own main colour.
    EXPECT_FALSE(Textures::UsesTexture(NewMaterial(L"MaterialMrv_004")));
}

TEST_F(TextureTest, WritesToAllTexturesBelowAnAssetButNeverLinksThem)
{
    const KQxVeltrinAssetPtr oak = NewMaterial(L"MaterialMrv_004");
    const KQxVeltrinAssetPtr appearance = Util::GetConnectedAsset(oak, L"physmat_aspects", L"materialappearance");
    const KQxVeltrinAssetPtr grain = Util::GetConnectedAsset(appearance, L"generic_diffuse", L"texture");
    const KQxVeltrinAssetPtr mask = NewAppearance(L"Tile");
    // Builds a chain of material, appearance, grain and mask, so that one texture lies below
    // another.
    Util::SetConnectedAsset(grain, L"unifiedbitmap_Mask", mask);

    Textures::SetPropertyForAllTextures(kRotation, oak, 45.0);
    // Starting at the grain changes the mask but not the grain itself: the write goes to what lies
    // below the given asset. Starting at the material, as above, reaches both.
    Textures::SetPropertyForAllTextures(kOffsetX, grain, 3.0);
    EXPECT_EQ(NumberOf(kRotation, grain), 45.0);
    EXPECT_EQ(NumberOf(kRotation, mask), 45.0);
    EXPECT_EQ(NumberOf(kOffsetX, grain), 0.0);
    EXPECT_EQ(NumberOf(kOffsetX, mask), 3.0);

    for (const auto type : {kOffsetLock, kLinkTransforms})
    {
        // Preset to the opposite of the expected result. For kOffsetLock it goes from false to
        // true; for kLinkTransforms from true to false, because the write is ignored there and the
        // stored false is read.
        bool value = type == kLinkTransforms;
        Textures::SetPropertyForAllTextures(type, oak, true);
        Textures::GetTextureProperty(type, appearance, value);
        EXPECT_EQ(value, type == kOffsetLock);
    }
}

TEST_F(TextureTest, CreatesTexturesFromTheTemplates)
{
    // A file name outweighs the schema: the result is a bitmap although a checker was asked for.
    // The schema decides only when the file name is empty, as below.
    const KQxVeltrinAssetPtr bitmap = Util::CreateTexture(L"CheckerSchema", L"Slate.png");
    std::wstring file;
    Util::GetPropertyValue(bitmap, L"unifiedbitmap_Bitmap", file);
    EXPECT_EQ(file, L"Slate.png");
    // The library id shows that the texture came from the system library's template.
    EXPECT_EQ(Util::GetAssetInstanceLibId(bitmap), kSystemAppearancesId);
    EXPECT_EQ(Util::CreateTexture(L"CheckerSchema", L"")->GetSchema().GetId(), L"CheckerSchema");
    EXPECT_EQ(Util::CreateTexture(L"Wave", L"")->GetSchema().GetId(), L"WaveSchema");
    EXPECT_TRUE(Util::CreateTexture(L"", L"").IsNull());
    EXPECT_TRUE(Util::CreateTexture(L"UnknownSchema", L"").IsNull());
}

TEST_F(TextureTest, CreatesTexturesFromTheSchemasWithoutTheSystemLibrary)
{
    // With the library gone there is no template to copy, so the bitmap has to be made from its
    // schema. It then carries the schema's name and no library id.
    ASSERT_TRUE(HNx::RemoveFile(m_systemAppearancesPath));
    const KQxVeltrinAssetPtr bitmap = Util::CreateTexture(L"", L"Slate.png");
    EXPECT_EQ(Util::GetAssetInstanceUIName(bitmap), L"UnifiedBitmap");
    EXPECT_EQ(Util::GetAssetInstanceLibId(bitmap), L"");
}

TEST_F(TextureTest, LooksForAFileInTheNumberedFoldersInTurn)
{
    const auto resolve = [](const std::wstring& name) {
        // Preset so that a failed search can be seen to leave the path untouched, and a successful
        // one to replace it.
        std::wstring path = L"unchanged";
        const bool found = Util::ResolveVeltrinFilePath(name, path);
        EXPECT_EQ(found, path != L"unchanged");
        return path;
    };
    const auto add = [this](const std::wstring& name) {
        return m_folder.Write(L"AssetLibraries/Textures/" + name, "");
    };

    // Folder 6 is not among those searched, so a file there is not found.
    add(L"6/Mats/Ölbaum.png");
    EXPECT_EQ(resolve(L"Ölbaum.png"), L"unchanged");
    // Goes from the last place searched to the first. Earlier files stay in place, so each new one
    // must win over them; the one in 2/Mats, for example, is preferred to that in Presets/2.
    for (const std::wstring folder :
         {L"Environments/SunAndSky/Presets/5/", L"3/Mats/", L"Environments/SunAndSky/Presets/2/", L"2/Mats/", L""})
    {
        const std::wstring path = add(folder + L"Ölbaum.png");
        EXPECT_EQ(resolve(L"Ölbaum.png"), path);
    }
}

} // namespace
