/*
 * Checks the calls that work on single assets in memory: telling asset and texture types, listing
 * properties with their flags and limits, reading and writing values, and following references
 * from one asset to another. The tests take their assets from the fixture or from templates and
 * hand them to the static functions behind Api. Much of the data is a material whose
 * physmat_aspects property leads to an appearance and a structural asset, which Connected fetches
 * by type text. Besides results, the tests pin what happens to output arguments on failure,
 * because some calls clear them and others leave them alone. The last test chains the calls on one
 * material, from text through repair and texturing to export and dump.
 */
#include "host/styles/SampleStyles.h"
#include "kq/assets/KQxAssetPropDataSet.h"
#include "kq/assets/KQxDebugTools.h"
#include "kq/assets/KQxVeltrinAPIUtils.h"
#include "kq/assets/KQxVeltrinTextureUtil.h"
#include "kq/assets/KQxVeltrinUtil.h"
#include "platform/graphics/PLxColor.h"
#include "platform/xml/KQxXmlElement.h"
#include "tests/support/AssetTest.h"
#include "tests/support/Images.h"
#include "tests/support/Xml.h"

#include <gmock/gmock.h>

namespace
{

using testing::ElementsAre;
using testing::HasSubstr;
using Api = KQxVeltrinAPIUtils;
using HostAssetsTest = AssetTest;

constexpr wchar_t kAspects[] = L"physmat_aspects";

KQxVeltrinAssetPtr Connected(const KQxVeltrinAssetPtr& asset, const std::wstring& property, const std::wstring& type)
{
    // Must start out null: GetConnectedAsset leaves its output untouched when the property is
    // missing, and an old pointer would then contradict the returned flag. A failed search
    // therefore hands null to the caller.
    KQxVeltrinAssetPtr connected;
    const bool found = Api::GetConnectedAsset(asset, property, type, connected);
    EXPECT_EQ(found, connected.IsNotNull());
    return connected;
}

std::vector<double> Numbers(const KQxVeltrinAssetPtr& asset, const std::wstring& property)
{
    std::vector<double> numbers;
    // A failed read marks the test as failed but does not end it, so the caller still goes on to
    // compare the list.
    EXPECT_TRUE(Api::GetFloatValue(asset, property, numbers));
    return numbers;
}

TEST_F(HostAssetsTest, AssetTypesAreToldByTheirExactTexts)
{
    const KQxVeltrinAssetPtr material = NewMaterial(L"MaterialMrv_004");
    const KQxVeltrinAssetPtr appearance = Connected(material, kAspects, L"materialappearance");
    // The values are pinned as plain numbers, so renumbering the enumeration fails here. A texture
    // and a null asset share 99076, which means this number alone does not prove that there is an
    // asset.
    const std::pair<KQxVeltrinAssetPtr, int32_t> assets[] = {
        {appearance, 99073},
        {material, 99074},
        {Connected(material, kAspects, L"Structural"), 99075},
        {Connected(appearance, L"generic_diffuse", Api::AssetTypeStringForTexture()), 99076},
        {nullptr, 99076}};
    for (const auto& [asset, number] : assets)
        EXPECT_EQ(Api::GetAssetTypeEnum(asset), AssetTypeEnum(number));

    // Case counts: "Structural" is recognised above, while "structural" falls to kOther. In the
    // other direction kOther and a number such as 7 both give an empty text instead of an error.
    EXPECT_EQ(Api::AssetTypeStringToEnum(L"structural"), AssetTypeEnum::kOther);
    EXPECT_EQ(Api::AssetTypeEnumToString(AssetTypeEnum::kOther), L"");
    EXPECT_EQ(Api::AssetTypeEnumToString(AssetTypeEnum(7)), L"");
}

TEST_F(HostAssetsTest, EveryTextureTypeCanBeCreatedAndRecognised)
{
    KQxVeltrinAssetPtr texture;
    for (int32_t number = 99585; number <= 99593; ++number)
    {
        EXPECT_TRUE(Api::CreateTexture(AssetTextureTypeEnum(number), L"", texture)) << number;
        EXPECT_EQ(Api::GetTextureType(texture), AssetTextureTypeEnum(number));
    }
    // 99594 is one past the last type. The refused call must also clear its output, otherwise the
    // texture made for 99593 would still be there and report its own type.
    EXPECT_FALSE(Api::CreateTexture(AssetTextureTypeEnum(99594), L"", texture));
    EXPECT_EQ(Api::GetTextureType(texture), AssetTextureTypeEnum::kNone);
    EXPECT_EQ(Api::GetTextureType(NewAppearance(L"Generic")), AssetTextureTypeEnum::kNone);
}

TEST_F(HostAssetsTest, EveryLocalTypeHasATemplateOfItsName)
{
    for (int32_t number = 120065; number <= 120078; ++number)
    {
        // Goes full circle for each number: the number gives an id, the id a template, the
        // template its name, and the name must lead back to the same number and the same id. A
        // type added without a matching template name breaks the circle.
        const std::wstring id = Api::GetTemplateAppearanceAssetId(AssetLocalTypeEnum(number));
        KQxVeltrinAssetPtr appearance;
        ASSERT_TRUE(Api::GetTemplateAppearance(id, appearance)) << number;
        EXPECT_EQ(Api::GetAssetTypeEnum(appearance), AssetTypeEnum::kAppearance);

        const std::wstring name = Api::GetAssetInstanceUIName(appearance);
        AssetLocalTypeEnum type{};
        EXPECT_TRUE(Api::GetAssetLocalTypeFromName(name, type));
        EXPECT_EQ(type, AssetLocalTypeEnum(number));
        EXPECT_EQ(Api::GetTemplateAppearanceAssetId(name), id);
    }

    // A failed lookup keeps the caller's value, hence the start with kStone. The id lookups have
    // no flag and answer an unknown name, or 120079 as the first number past the range, with an
    // empty text.
    AssetLocalTypeEnum type = AssetLocalTypeEnum::kStone;
    EXPECT_FALSE(Api::GetAssetLocalTypeFromName(L"MetallicPaint", type));
    EXPECT_EQ(type, AssetLocalTypeEnum::kStone);
    EXPECT_EQ(Api::GetTemplateAppearanceAssetId(L"Hardwood"), L"");
    EXPECT_EQ(Api::GetTemplateAppearanceAssetId(AssetLocalTypeEnum(120079)), L"");
}

TEST_F(HostAssetsTest, PropertiesAreListedWithTheirKinds)
{
    using enum AssetValueTypeEnum;
    std::vector<std::wstring> names;
    std::vector<AssetValueTypeEnum> kinds;
    ASSERT_TRUE(Api::GetAllProperties(NewAppearance(L"Metal"), names, kinds));
    // The kinds come in the order of the properties, so this list also fixes their order in the
    // Metal schema.
    EXPECT_THAT(kinds, ElementsAre(kText, kInteger, kBoolean, kColor, kOther, kColor, kBoolean, kBoolean, kChoice,
                                   kScalar, kTexture));
    ASSERT_TRUE(Api::GetAllProperties(NewAppearance(L"UnifiedBitmap"), names, kinds));
    EXPECT_EQ(kinds.front(), kUri);
    ASSERT_TRUE(Api::GetAllProperties(NewMaterial(L"MaterialMrv_001"), names, kinds));
    // The refused call must leave both lists as the material filled them. That they hold just five
    // entries also shows that a successful call replaces the contents left by the Metal and
    // UnifiedBitmap calls.
    EXPECT_FALSE(Api::GetAllProperties(nullptr, names, kinds));
    EXPECT_THAT(names,
                ElementsAre(L"localname", L"common_Shared_Asset", L"physmat_class", L"physmat_comments", kAspects));
    EXPECT_THAT(kinds, ElementsAre(kText, kInteger, kText, kText, kReference));
}

TEST_F(HostAssetsTest, PropertiesTellTheirFlagsAndLimits)
{
    // Folds the returned flag and the output argument into one value: nullopt means that the
    // question could not be answered, which a plain false would hide. An empty property name and a
    // null asset are such cases.
    const auto ask = [](auto question, const KQxVeltrinAssetPtr& asset, const std::wstring& name) {
        bool answer = false;
        return question(asset, name, answer) ? std::optional(answer) : std::nullopt;
    };
    const KQxVeltrinAssetPtr material = NewMaterial(L"MaterialMrv_001");
    const KQxVeltrinAssetPtr metal = Connected(material, kAspects, L"materialappearance");
    const KQxVeltrinAssetPtr structural = Connected(material, kAspects, L"Structural");

    EXPECT_EQ(ask(Api::IsPropertyAllowMultipleValues, material, kAspects), true);
    EXPECT_EQ(ask(Api::IsPropertyAllowMultipleValues, structural, L"structural_standards"), true);
    EXPECT_EQ(ask(Api::IsPropertyAllowMultipleValues, metal, L"metal_is_metal"), false);
    EXPECT_EQ(ask(Api::IsPropertyReadonly, metal, L"metal_is_metal"), true);
    EXPECT_EQ(ask(Api::IsPropertyReadonly, material, kAspects), false);
    EXPECT_EQ(ask(Api::IsPropertyReadonly, material, L""), std::nullopt);
    EXPECT_EQ(ask(Api::IsPropertyReadonly, nullptr, kAspects), std::nullopt);
    EXPECT_EQ(ask(Api::GetIsPercentageFlag, metal, L"metal_glossiness"), true);
    EXPECT_EQ(ask(Api::GetIsPercentageFlag, structural, L"structural_Poisson_ratio"), false);

    // The four values compared below start out different from what is expected, so a call that
    // wrote nothing could not pass. The upper bound itself is not compared, because without an
    // upper limit its value has no meaning.
    bool hasLower = false, lowerInclusive = true, hasUpper = true, upperInclusive = false;
    double lower = -1.0, upper = -1.0;
    ASSERT_TRUE(Api::GetLimits(structural, L"structural_density", hasLower, lowerInclusive, lower, hasUpper,
                               upperInclusive, upper));
    EXPECT_EQ(std::tuple(hasLower, lowerInclusive, lower, hasUpper), std::tuple(true, false, 0.0, false));
}

TEST_F(HostAssetsTest, SettersWriteAllItemsOrOnlyTheFirst)
{
    const KQxVeltrinAssetPtr gradient = NewAppearance(L"Gradient");
    const std::wstring positions = L"gradient_Positions";
    // The last argument chooses between all items (false) and only the first (true). The list
    // becomes 0.1, 0.2, then 0.7 replaces the first item while 0.8 and 0.9 are ignored, leaving
    // 0.7, 0.2. Empty lists and texts for a number property are refused and change nothing.
    EXPECT_TRUE(Api::SetFloatValue(gradient, positions, {0.1, 0.2}, false));
    EXPECT_TRUE(Api::SetFloatValue(gradient, positions, {0.7, 0.8, 0.9}, true));
    EXPECT_FALSE(Api::SetFloatValue(gradient, positions, {}, true));
    EXPECT_FALSE(Api::SetFloatValue(gradient, positions, {}, false));
    EXPECT_FALSE(Api::SetStringValue(gradient, positions, {L"0.5"}, true));
    EXPECT_THAT(Numbers(gradient, positions), ElementsAre(0.7, 0.2));
}

TEST_F(HostAssetsTest, AnEmptyTypeFindsTheFirstConnectedAsset)
{
    const KQxVeltrinAssetPtr material = NewMaterial(L"MaterialMrv_001");
    std::vector<KQxVeltrinAssetPtr> aspects;
    ASSERT_TRUE(Api::GetReferenceValue(material, kAspects, aspects));
    ASSERT_EQ(aspects.size(), 2u);
    KQxVeltrinAssetPtr found = Connected(material, kAspects, L"");
    EXPECT_EQ(found, aspects[0]);

    // Two failures with different effects: a missing property leaves the earlier result in place,
    // while a property without an asset of the wanted type clears it. Callers have to go by the
    // returned flag, not by the pointer.
    EXPECT_FALSE(Api::GetConnectedAsset(material, L"missing", L"", found));
    EXPECT_TRUE(found.IsNotNull());
    EXPECT_FALSE(Api::GetConnectedAsset(material, kAspects, L"texture", found));
    EXPECT_TRUE(found.IsNull());
    // The property exists but holds text, not references. Here the output list is emptied,
    // although it held two aspects before.
    EXPECT_FALSE(Api::GetReferenceValue(material, L"localname", aspects));
    EXPECT_TRUE(aspects.empty());
}

TEST_F(HostAssetsTest, OnlyAnAppearanceHasAMaterialXDocument)
{
    const KQxVeltrinAssetPtr material = NewMaterial(L"MaterialMrv_001");
    // The old text must be replaced by the document, not extended, or the comparison at the end
    // would fail.
    std::wstring ofMaterial = L"old";
    std::wstring ofAppearance;
    ASSERT_TRUE(Api::GetMaterialXFromAsset(material, ofMaterial));
    ASSERT_TRUE(Api::GetMaterialXFromAsset(Connected(material, kAspects, L"materialappearance"), ofAppearance));

    // Both exports have to be taken before this, since the material loses its appearance here and
    // with it its document.
    ASSERT_TRUE(Api::RemoveConnectedAsset(material, kAspects, L"materialappearance"));
    for (const KQxVeltrinAssetPtr& asset :
         {material, Connected(material, kAspects, L"Structural"), NewAppearance(L"Checker"), KQxVeltrinAssetPtr()})
        EXPECT_FALSE(Api::GetMaterialXFromAsset(asset, ofMaterial));
    // Proves two things: a material exports the document of its appearance, and the four refused
    // calls left the earlier text untouched.
    EXPECT_EQ(ofMaterial, ofAppearance);
}

TEST_F(HostAssetsTest, VersionsAreComparedWithinADocument)
{
    const KQxVeltrinAssetPtr original = NewAppearance(L"Metal-001");
    KQxVeltrinAssetPtr edited;
    ASSERT_TRUE(Api::CloneAssetInstance(original, edited) && Api::SetAssetUIName(edited, L"Scratched Steel"));
    Api::RegenerateAssetVersionGUID(edited);
    EXPECT_NE(edited, original);

    std::shared_ptr<KQxAssetPropDataSet> before, after;
    // Comparing needs the styles of a document. Without them the call fails and hands out neither
    // set.
    EXPECT_FALSE(Api::GetAssetPropDataSets(original, edited, nullptr, before, after, false, false));
    EXPECT_FALSE(before || after);

    const auto document = SampleDocument::Create();
    ASSERT_TRUE(
        Api::GetAssetPropDataSets(original, edited, &document->Get<SampleStyles>(), before, after, false, false));
    // The first set holds the data of the original, so restoring it into the edited clone turns
    // "Scratched Steel" back into the original name.
    before->RestoreData(edited);
    EXPECT_EQ(Api::GetAssetInstanceUIName(edited), L"Polished Steel");
}

TEST_F(HostAssetsTest, ANullAssetIsRefused)
{
    KQxVeltrinAssetPtr none;
    // Returns nothing, so the check is simply that a null asset is tolerated.
    Api::RegenerateAssetVersionGUID(none);
    EXPECT_FALSE(Api::SetAssetUIName(none, L"Name"));
    EXPECT_FALSE(Api::DeleteAssetInstanceCategories(none));
    EXPECT_EQ(Api::GetAssetIdentifier(none), L"");
    KQxVeltrinAssetPtr clone = NewAppearance(L"Metal");
    // The clone starts as a real asset to show that a refused copy clears the output.
    EXPECT_FALSE(Api::CloneAssetInstance(none, clone));
    EXPECT_TRUE(clone.IsNull());
}

TEST_F(HostAssetsTest, AMaterialFromTextIsRepairedTexturedExportedAndDumped)
{
    std::wstring text;
    KQxVeltrinAssetPtr material;
    ASSERT_TRUE(KQxVeltrinUtil::ConvertAssetInstanceToString(NewMaterial(L"MaterialMrv_003"), text));
    ASSERT_TRUE(KQxVeltrinUtil::ConvertStringToAssetInstance(text, material));

    int32_t code = -1;
    EXPECT_FALSE(Api::ValidateMaterialAsset(material, nullptr, false, &code));
    EXPECT_EQ(code, 2);
    // With the third argument true the material is repaired, yet the call still returns false
    // because it reports the state it found. Only a further call shows the repaired material as
    // valid with code 0.
    EXPECT_FALSE(Api::ValidateMaterialAsset(material, nullptr, true, &code));
    EXPECT_TRUE(Api::ValidateMaterialAsset(material, nullptr, false, &code));
    EXPECT_EQ(code, 0);

    // The texture is named below without a folder, so it has to be found here. The dump reads the
    // 640 x 480 from this header, which is why the file must exist before it.
    m_folder.Write(L"AssetLibraries/Textures/3/Mats/Tread.png", PngHeader(640, 480));
    KQxVeltrinAssetPtr bitmap;
    ASSERT_TRUE(Api::CreateTexture(AssetTextureTypeEnum::kBitmap, L"Tread.png", bitmap));
    ASSERT_TRUE(
        Api::SetConnectedAsset(Connected(material, kAspects, L"materialappearance"), L"generic_diffuse", bitmap));
    // Only the material is passed, so the call has to reach the bitmap through the appearance and
    // its generic_diffuse property. The bitmap must be connected first, and the value shows up in
    // our own pointer because the connection refers to that same asset.
    KQxVeltrinTextureUtil::SetPropertyForAllTextures(TextureTransformPropertyType::kScaleX, material, 12.5);
    EXPECT_THAT(Numbers(bitmap, L"unifiedbitmap_RealWorldScaleX"), ElementsAre(12.5));

    std::wstring materialX;
    ASSERT_TRUE(Api::GetMaterialXFromAsset(material, materialX));
    KQxXmlElement root = Xml(materialX);
    EXPECT_EQ(root.name(), L"materialx");
    EXPECT_THAT(materialX, testing::AllOf(HasSubstr(L"Tread.png"), HasSubstr(L"\"12.5\"")));

    KQxDebugTools::DumpVeltrinAssetInstance(material.GetTarget(), m_folder.Path(L"Dump.txt"));
    EXPECT_THAT(m_folder.Read(L"Dump.txt"), testing::AllOf(HasSubstr("unifiedbitmap_Bitmap, Tread.png, 24, 640 x 480,"),
                                                           HasSubstr("unifiedbitmap_RealWorldScaleX, Scalar = 12.5,"),
                                                           HasSubstr("structural_density, Scalar = 2700,")));
}

} // namespace
