/*
 * Exercises reading, writing and describing asset properties through the static helpers of
 * KQxVeltrinUtil, against a metal appearance and a structural material. The tests share the two
 * assets of the fixture, and Get turns the success flag and out parameter of a read into one
 * optional. Together they pin down which requests are refused, which values are clamped, and what
 * a call leaves in its out parameters. The last tests cover texture paths and the XML file that
 * maps sample names to property names.
 */
#include "kq/assets/AssetAccess.h"
#include "kq/assets/KQxVeltrinUtil.h"
#include "platform/os/Files.h"
#include "tests/support/AssetTest.h"

#include <gmock/gmock.h>

namespace
{

using testing::ElementsAre;
using Util = KQxVeltrinUtil;

class PropertyAccessTest : public AssetTest
{
protected:
    // An empty optional means that the read was refused, which keeps a refusal distinct from a
    // stored zero or false.
    template <class T>
    static std::optional<T> Get(const KQxVeltrinAssetPtr& asset, const std::wstring& name)
    {
        T value{};
        return Util::GetPropertyValue(asset, name, value) ? std::optional(value) : std::nullopt;
    }

    const KQxVeltrinAssetPtr m_metal = NewAppearance(L"Metal");
    const KQxVeltrinAssetPtr m_data = NewMaterial(L"StructuralMrv_001");
};

TEST_F(PropertyAccessTest, TheRequestedTypeMustFitTheProperty)
{
    EXPECT_TRUE(Util::SetPropertyValue(m_metal, L"metal_finish", 2));
    EXPECT_EQ(Get<int32_t>(m_metal, L"metal_finish"), 2);
    EXPECT_TRUE(Util::SetPropertyValue(m_metal, L"localname", L"Zinc"));
    EXPECT_EQ(Get<std::wstring>(m_metal, L"localname"), L"Zinc");
    EXPECT_EQ(Get<bool>(m_metal, L"metal_is_metal"), true);

    // The finish was just read as an integer, so these refusals come from the requested type, the
    // name or the null asset. Numbers are not converted either way: the integer 1 is refused for
    // the glossiness although it lies within 0 to 1.
    EXPECT_FALSE(Get<double>(m_metal, L"metal_finish"));
    EXPECT_FALSE(Get<bool>(m_metal, L""));
    EXPECT_FALSE(Get<bool>(nullptr, L"metal_is_metal"));
    EXPECT_FALSE(Util::SetPropertyValue(m_metal, L"metal_glossiness", 1));
    EXPECT_FALSE(Util::SetPropertyValue(m_metal, L"metal_is_metal", false));

    // With its values removed the property still exists, but the read must fail instead of
    // reporting 0.
    FindAssetValue<assets::IValue>(m_data, L"structural_Young_modulus")->Resize(0);
    EXPECT_FALSE(Get<double>(m_data, L"structural_Young_modulus"));
}

TEST_F(PropertyAccessTest, SingleSettersClamp)
{
    ASSERT_TRUE(Util::SetPropertyValue(m_metal, L"metal_color", PLxColor{1.5f, -0.2f, 0.5f, 1.0f}));
    EXPECT_EQ(Get<PLxColor>(m_metal, L"metal_color"), (PLxColor{1.0f, 0.0f, 0.5f, 1.0f}));
    // The ratio is held within 0 to 0.5: 12 is stored as 0.5, -3 as 0, and 0.25 stays as given.
    // The setter reports success even when it stores another number than it was given.
    for (const auto& [given, stored] : {std::pair(12.0, 0.5), {-3.0, 0.0}, {0.25, 0.25}})
    {
        ASSERT_TRUE(Util::SetPropertyValue(m_data, L"structural_Poisson_ratio", given));
        EXPECT_EQ(Get<double>(m_data, L"structural_Poisson_ratio"), stored);
    }

    // The limit itself is not allowed here, so clamping does not help.
    EXPECT_FALSE(Util::SetPropertyValue(m_data, L"structural_density", -1.0));
    EXPECT_FALSE(Util::IsValidPropertyValue(m_data, L"structural_density", 0.0));
    // A negative number is valid where the property's limits allow it, so there is no general rule
    // against values below zero.
    EXPECT_TRUE(Util::IsValidPropertyValue(m_data, L"structural_thermal_expansion", -1.0));
}

TEST_F(PropertyAccessTest, VectorSettersWriteAllOrNothing)
{
    const std::wstring modulus = L"structural_Young_modulus";
    // Four nines are one item more than is stored, so the check also proves that the getter
    // replaces the whole vector.
    std::vector<double> values{9, 9, 9, 9};
    EXPECT_TRUE(Util::SetPropertyValues(m_data, modulus, std::vector{1.0, 2.0, 3.0}));
    // 4.0 would be valid alone, but -5.0 makes the call fail before anything is written, so the
    // stored 1, 2, 3 survive. An empty vector is refused too and does not clear the property.
    EXPECT_FALSE(Util::SetPropertyValues(m_data, modulus, std::vector{4.0, -5.0}));
    EXPECT_FALSE(Util::SetPropertyValues(m_data, modulus, std::vector<double>()));
    ASSERT_TRUE(Util::GetPropertyValues(m_data, modulus, values));
    EXPECT_THAT(values, ElementsAre(1, 2, 3));

    // Glossiness holds one number, so only 0.5 is stored and the surplus 7.0 does not make the
    // call fail. As the first value, 7.0 is refused, not clamped to 1 as the single setter would
    // do.
    EXPECT_TRUE(Util::SetPropertyValues(m_metal, L"metal_glossiness", std::vector{0.5, 7.0}));
    EXPECT_FALSE(Util::SetPropertyValues(m_metal, L"metal_glossiness", std::vector{7.0}));
    ASSERT_TRUE(Util::GetPropertyValues(m_metal, L"metal_glossiness", values));
    EXPECT_THAT(values, ElementsAre(0.5));
}

TEST_F(PropertyAccessTest, LimitsAreReportedAsFarAsTheyExist)
{
    using Limits = std::tuple<bool, bool, double, bool, bool, double, bool>;
    // The presets of true and -1 show which out arguments a call leaves alone. A limit that is not
    // reported only has its first flag cleared, as with the color: its -1 values stay. The call
    // must succeed even then.
    const auto limitsOf = [](const KQxVeltrinAssetPtr& asset, const std::wstring& name, bool percentageOnly) {
        Limits limits{true, true, -1, true, true, -1, true};
        std::apply([&](auto&... out) { EXPECT_TRUE(Util::GetPropertyLimits(asset, name, out..., percentageOnly)); },
                   limits);
        return limits;
    };
    EXPECT_EQ(limitsOf(m_metal, L"metal_glossiness", false), Limits(true, true, 0, true, true, 1, true));
    EXPECT_EQ(limitsOf(m_metal, L"metal_glossiness", true), Limits(false, true, -1, false, true, -1, true));
    // Density has an exclusive lower limit of 0 and no upper one, which is why 0 itself is not a
    // valid density.
    EXPECT_EQ(limitsOf(m_data, L"structural_density", false), Limits(true, false, 0, false, false, 0, false));
    EXPECT_EQ(limitsOf(m_metal, L"metal_color", false), Limits(false, true, -1, false, true, -1, false));

    bool hasLimits = false;
    EXPECT_FALSE(Util::GetPropertyHasLimitFlag(m_metal, L"metal_color", hasLimits));
    // The result says whether the flag could be read, and hasLimits carries its value. The &&
    // matters, since it guarantees that the call has filled hasLimits before it is read.
    EXPECT_TRUE(Util::GetPropertyHasLimitFlag(m_metal, L"common_Shared_Asset", hasLimits) && hasLimits);
    EXPECT_TRUE(Util::GetPropertyHasLimitFlag(m_metal, L"metal_finish", hasLimits) && !hasLimits);
}

TEST_F(PropertyAccessTest, DescribesLabelsUnitsAndChoices)
{
    Util::SetVeltrinLocale(1031);
    std::wstring text;
    ASSERT_TRUE(Util::GetPropertyUILable(m_data, L"structural_density", text));
    EXPECT_EQ(text, L"Dichte");
    ASSERT_TRUE(Util::GetPropertyUnits(m_data, L"structural_density", text));
    EXPECT_EQ(text, L"KilogramPerCubicMeter");
    // An unknown property counts as success with an empty text, so the units of the previous call
    // must not linger.
    EXPECT_TRUE(Util::GetPropertyUnits(m_data, L"missing", text) && text.empty());

    // The entry already present shows that choices are appended, and that the refused call for a
    // property without choices leaves the list as it was.
    std::vector<std::wstring> ids{L"kept"};
    std::vector<std::wstring> labels;
    std::vector<int32_t> values;
    EXPECT_FALSE(Util::GetPropertyChoices(m_metal, L"common_Shared_Asset", ids, labels, values));
    ASSERT_TRUE(Util::GetPropertyChoices(m_metal, L"metal_finish", ids, labels, values));
    EXPECT_THAT(ids, ElementsAre(L"kept", L"Polished", L"Satin", L"Brushed"));
    EXPECT_THAT(values, ElementsAre(0, 1, 2));
}

TEST_F(PropertyAccessTest, ATextureUrlIsResolvedWhenItsFileIsFound)
{
    const KQxVeltrinAssetPtr texture = NewAppearance(L"UnifiedBitmap");
    std::wstring url;
    // The stored text is a relative path in the first case and comes back as the full path of the
    // file. A file that is not found is no error: the stored text is returned unchanged.
    for (const auto& [stored, expected] : {std::pair(L"1\\Mats\\Oak.ppm", m_oakTexturePath), {L"no.png", L"no.png"}})
    {
        ASSERT_TRUE(Util::SetPropertyValue(texture, L"unifiedbitmap_Bitmap", stored));
        ASSERT_TRUE(Util::GetTextureUrlPropertyValue(texture, L"unifiedbitmap_Bitmap", url));
        EXPECT_EQ(url, expected);
    }
    EXPECT_FALSE(Util::GetTextureUrlPropertyValue(m_metal, L"localname", url));
}

TEST_F(PropertyAccessTest, TheSampleMapNamesRealProperties)
{
    EXPECT_TRUE(m_metal->FindProperty(Util::FindVeltrinPropertyName(m_metal, L"diffuseColor")));
    EXPECT_EQ(Util::FindVeltrinPropertyName(m_metal, L"refraction"), L"");
    EXPECT_EQ(Util::FindVeltrinPropertyName(m_data, L"diffuseColor"), L"");
}

TEST_F(PropertyAccessTest, ThePropertyMapIsTriedUntilItLoadsAndFirstEntriesWin)
{
    const std::wstring file = L"DesignData/PropertyMap.xml";
    ASSERT_TRUE(HNx::RemoveFile(m_folder.Path(file)));
    // Neither a missing file nor a truncated one may be remembered as the result, or the valid map
    // written later would never be read.
    EXPECT_EQ(Util::FindVeltrinPropertyName(m_metal, L"a"), L"");
    m_folder.Write(file, "<cut");
    EXPECT_EQ(Util::FindVeltrinPropertyName(m_metal, L"a"), L"");

    m_folder.Write(file, R"(<any><s assetSchemaUID="MetalSchema"><a>first</a><a>second</a></s>
                            <s assetSchemaUID="MetalSchema"><b>late</b></s></any>)");
    // The second section for the same schema is ignored as a whole, so its b is unknown although
    // the first section has no b.
    EXPECT_EQ(Util::FindVeltrinPropertyName(m_metal, L"b"), L"");
    // Once a map has loaded, later changes to the file have no effect, so a still gives its first
    // entry.
    m_folder.Write(file, "<empty/>");
    EXPECT_EQ(Util::FindVeltrinPropertyName(m_metal, L"a"), L"first");
}

} // namespace
