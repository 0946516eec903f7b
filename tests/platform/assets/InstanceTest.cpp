#include "kq/assets/AssetAccess.h"
#include "platform/assets/IAssetSchema.h"
#include "platform/assets/MaterialXConverter.h"
#include "platform/graphics/PLxStyleAssetProxy.h"
#include "platform/util/HNxString.h"
#include "platform/xml/KQxXmlElement.h"
#include "tests/support/AssetTest.h"

#include <cmath>

using namespace assets;

namespace
{

using InstanceTest = AssetTest;

bool Connect(const KQxVeltrinAssetPtr& asset, std::wstring_view property, const KQxVeltrinAssetPtr& connected)
{
    return asset->FindProperty(property)->Connect(*connected);
}

TEST_F(InstanceTest, ACloneIsDeepAndEqualUntilAConnectedAssetChanges)
{
    const KQxVeltrinAssetPtr oak = NewAppearance(L"Wood-001");
    const KQxVeltrinAssetPtr clone = oak->Clone();
    EXPECT_EQ(clone->GetGuid(), oak->GetGuid());
    EXPECT_EQ(&clone->GetDefinition(), &oak->GetDefinition());

    clone->RenewGuid();
    EXPECT_TRUE(clone->Equals(*oak));
    const KQxVeltrinAssetPtr texture = clone->FindProperty(L"generic_diffuse")->GetConnectedAsset(0);
    ASSERT_TRUE(FindAssetValue<IScalarValue>(texture, L"unifiedbitmap_WAngle")->Set(0, 90));
    EXPECT_FALSE(clone->Equals(*oak));
}

TEST_F(InstanceTest, ValuesRefuseWhatTheirSchemaForbids)
{
    const KQxVeltrinAssetPtr metal = NewAppearance(L"Metal");
    auto* glossiness = FindAssetValue<IScalarValue>(metal, L"metal_glossiness");
    EXPECT_FALSE(glossiness->Set(1, 0.5));
    EXPECT_FALSE(glossiness->Set(0, 1.5));
    EXPECT_FALSE(glossiness->Set(0, NAN));
    EXPECT_FALSE(glossiness->Resize(2));
    EXPECT_FALSE(glossiness->SetUnits(static_cast<zfl::IDesignPropertyUnits::teType>(999)));
    EXPECT_FALSE(FindAssetValue<IIntegerValue>(metal, L"metal_finish")->Set(0, 3));
    EXPECT_FALSE(FindAssetValue<IBooleanValue>(metal, L"metal_is_metal")->Set(0, false));
    EXPECT_FALSE(Connect(metal, L"metal_glossiness", NewAppearance(L"Noise")));
    EXPECT_FALSE(metal->SetGuid(L"no GUID"));
    EXPECT_TRUE(metal->Equals(*NewAppearance(L"Metal")));
}

TEST_F(InstanceTest, ConnectionsKeepTheirOrderAndReplaceTheirType)
{
    const KQxVeltrinAssetPtr steel = NewMaterial(L"MaterialMrv_001");
    IProperty& aspects = *steel->FindProperty(kAspectsProperty);
    const KQxVeltrinAssetPtr structural = aspects.FindConnectedAsset(L"Structural");
    ASSERT_TRUE(aspects.Disconnect(L"Structural"));
    EXPECT_EQ(structural->GetReferenceCount(), 1u);
    ASSERT_TRUE(aspects.Connect(*structural));
    EXPECT_TRUE(steel->Equals(*NewMaterial(L"MaterialMrv_001")));

    const KQxVeltrinAssetPtr oak = NewAppearance(L"Wood-001");
    ASSERT_TRUE(aspects.Connect(*oak));
    EXPECT_EQ(aspects.GetConnectedAssetCount(), 2u);
    EXPECT_EQ(aspects.FindConnectedAsset(kAppearanceType).get(), oak.GetTarget());
}

TEST_F(InstanceTest, AChainGrownAtItsFarEndStopsAtTheDepthLimitAndNeverCloses)
{
    std::vector chain{NewAppearance(L"Checker")};
    for (KQxVeltrinAssetPtr next; Connect(chain.back(), L"checker_Color1", next = NewAppearance(L"Checker"));)
        chain.push_back(next);
    EXPECT_EQ(chain.size(), kMaxConnectionDepth);

    EXPECT_FALSE(Connect(chain[0], L"checker_Color2", chain[0]));
    EXPECT_FALSE(Connect(chain[2], L"checker_Color2", chain[0]));
}

TEST_F(InstanceTest, SharingCannotMultiplyThePathsWithoutBound)
{
    KQxVeltrinAssetPtr below = NewAppearance(L"Checker");
    size_t paths = 1;
    for (;; paths = 2 * paths + 1)
    {
        const KQxVeltrinAssetPtr above = NewAppearance(L"Checker");
        if (!Connect(above, L"checker_Color1", below) || !Connect(above, L"checker_Color2", below))
            break;
        below = above;
    }
    EXPECT_EQ(paths, kMaxConnectedAssets - 1);
}

TEST_F(InstanceTest, TheProxyAndTheGenericInstanceSeeAnySchemaAsGeneric)
{
    struct Style : PLxStyleAssetProxy
    {
        IAssetInstance* GetStyleAssetInstance(HNxGUID&) const override { return asset.GetTarget(); }
        KQxVeltrinAssetPtr asset;
    } style;
    float number = -1;
    EXPECT_FALSE(style.GetGenericGlossiness(number));

    style.asset = NewAppearance(L"Metal-001");
    EXPECT_TRUE(style.SetGenericGlossiness(0.25f));
    EXPECT_FALSE(style.SetGenericGlossiness(2));
    EXPECT_FALSE(style.GetGenericTransparency(number));

    style.asset = style.asset->CreateGenericInstance();
    EXPECT_EQ(style.asset->GetSchema().GetId(), L"GenericSchema");
    bool isMetal = false;
    PLxColor color;
    ASSERT_TRUE(style.GetGenericGlossiness(number) && style.GetGenericIsMetal(isMetal) &&
                style.GetGenericDiffuseColor(color));
    EXPECT_EQ(number, 0.25f);
    EXPECT_TRUE(isMetal);
    EXPECT_EQ(color, (PLxColor{0.76f, 0.77f, 0.78f, 1.0f}));
}

TEST_F(InstanceTest, MaterialXIsWellFormedAndCarriesTheValues)
{
    const KQxVeltrinAssetPtr oak = NewAppearance(L"Wood-001");
    oak->SetUIName(L"1 <\u00C9\x01>");
    hvk::MaterialTranslation::MaterialXConverter converter;
    EXPECT_EQ(converter.RegisterAssetForConversion(*oak), "_1_____");
    EXPECT_EQ(converter.RegisterAssetForConversion(*oak), "_1______2");
    converter.RegisterAssetForConversion(*NewMaterial(L"MaterialMrv_001"));

    KQxXmlElement document;
    document.load(m_folder.Write(L"oak.mtlx", converter.SerializeRegisteredAssetsForConversion()));
    for (const std::wstring_view path : {
             L"surfacematerial[@name='_1_____']/input[@nodename=/materialx/standard_surface/@name]",
             L"standard_surface/input[@name='specular_roughness' and @value='0.75']",
             L"image/input[@value='1/Mats/Oak.ppm']",
             L"asset_UnifiedBitmapSchema/input[@name='unifiedbitmap_RealWorldScaleX' and @value='20']",
             L"asset_StructuralCommonSchema/input[@name='structural_density' and @value='7850']",
         })
    {
        EXPECT_TRUE(document.SelectSingleNode(path)) << HNx::MakeNarrowString(path);
    }
    EXPECT_FALSE(document.SelectSingleNode(L"*[@name=following-sibling::*/@name]"));
    EXPECT_FALSE(document.SelectSingleNode(L"*/input[@nodename and not(@nodename=/materialx/*/@name)]"));
}

} // namespace
