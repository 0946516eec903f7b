/*
 * Checks the text dump of an asset: one line for each asset, with its names, its definition and
 * then its properties with type and value. Connected assets get lines of their own ahead of the
 * asset they belong to. The dump goes either to a stream, which the helper turns into a narrow
 * string, or to a file that it is appended to.
 */
#include "kq/assets/KQxDebugTools.h"
#include "kq/assets/KQxVeltrinUtil.h"
#include "platform/graphics/PLxColor.h"
#include "platform/util/HNxString.h"
#include "tests/support/AssetTest.h"

#include <gmock/gmock.h>

#include <sstream>

namespace
{

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
using Util = KQxVeltrinUtil;

class DebugToolsTest : public AssetTest
{
protected:
    static std::string Dump(const KQxVeltrinAssetPtr& asset, const std::wstring& indent = {})
    {
        std::wostringstream out;
        KQxDebugTools::DumpVeltrinAssetInstance(asset.GetTarget(), out, indent);
        return HNx::MakeNarrowString(out.str());
    }
};

TEST_F(DebugToolsTest, ALineShowsTheDefinitionAndEveryValue)
{
    const KQxVeltrinAssetPtr metal = NewAppearance(L"Metal");
    ASSERT_TRUE(Util::SetPropertyValue(metal, L"localname", L"{Zinn}"));
    ASSERT_TRUE(Util::SetPropertyValue(metal, L"metal_color", PLxColor{1.0f, 0.5f, 0.0f, 1.0f}));
    ASSERT_TRUE(Util::SetPropertyValue(metal, L"metal_finish", 2));
    ASSERT_TRUE(Util::SetPropertyValue(metal, L"metal_glossiness", 1.23456789e-5));

    // The whole line is compared, so the order of the properties counts too. The indent comes
    // first as a field of its own, 1.23456789e-5 is shortened to six digits, and the swatch and
    // the bump map appear with their type but no value.
    EXPECT_EQ(Dump(metal, L">"), ">, Metal, Metal, materialappearance, , 0, 11, SystemAppearances, yes, "
                                 "localname, {Zinn}, 0, 0 x 0, common_Shared_Asset, Integer = 0, "
                                 "common_Tint_toggle, Boolean = 0, common_Tint_color, Color = 1 1 1 1, "
                                 "common_swatch, Other1, metal_color, Color = 1 0.5 0 1, "
                                 "metal_color_by_object, Boolean = 0, metal_is_metal, Boolean = 1, "
                                 "metal_finish, Integer = 2, metal_glossiness, Scalar = 1.23457e-05, "
                                 "metal_bump_map, Texture\n");
}

TEST_F(DebugToolsTest, ConnectedAssetsComeFirstUnderTheirParentsEnglishName)
{
    // Set before the material is made, to show that the lines still begin with the English name
    // Oak.
    Util::SetVeltrinLocale(1031);
    std::istringstream text(Dump(NewMaterial(L"MaterialMrv_004")));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);

    // The order runs from the inside out: the grain texture stands before its appearance, and the
    // material comes last. ASSERT_THAT stops the test on a wrong count, so the indexing below
    // stays in range.
    ASSERT_THAT(lines,
                ElementsAre(StartsWith("Oak, Oak, StructuralMrv_004, Structural, "), StartsWith("Oak, Oak Grain, "),
                            StartsWith("Oak, Oak, AppearanceMrv_004, materialappearance, Oiled oak, "),
                            StartsWith("Oak, MaterialMrv_004, physicalmaterial, Along the grain, ")));
    // Taken from the texture file itself, so the expected size follows the sample data.
    const size_t textureSize = m_folder.Read(L"AssetLibraries/Textures/1/Mats/Oak.ppm").size();
    EXPECT_THAT(lines[1], HasSubstr(", 1/Mats/Oak.ppm, " + std::to_string(textureSize) + ", 0 x 0, "));
    EXPECT_THAT(lines[3], testing::EndsWith(", physmat_aspects, Reference"));
}

TEST_F(DebugToolsTest, AFileIsCreatedAndAppendedToInUtf8)
{
    const std::wstring path = m_folder.Path(L"Dump.txt");
    // A null asset writes no line, but the file is created.
    KQxDebugTools::DumpVeltrinAssetInstance(nullptr, path);
    EXPECT_EQ(m_folder.Read(L"Dump.txt"), "");

    const KQxVeltrinAssetPtr metal = NewAppearance(L"Metal");
    Util::SetPropertyValue(metal, L"localname", L"Weißblech");
    // The middle target lies in a folder that doesn't exist. That dump must fail quietly, which
    // leaves two lines in the file.
    for (const std::wstring& target : {path, m_folder.Path(L"Missing/Dump.txt"), path})
        KQxDebugTools::DumpVeltrinAssetInstance(metal.GetTarget(), target);
    EXPECT_EQ(m_folder.Read(L"Dump.txt"), Dump(metal) + Dump(metal));
    EXPECT_THAT(Dump(metal), HasSubstr("Weißblech"));
}

} // namespace
