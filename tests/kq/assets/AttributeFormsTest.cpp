/*
 * Sets three properties on an appearance and checks what becomes of them when the asset is
 * flattened to text, hashed and saved as an XML element. Text and element are expected to reach
 * into the connected texture as well, and the hash to change with it. The fixture builds a new
 * asset for each test, so a test may change its asset freely.
 */
#include "kq/assets/KQxVeltrinUtil.h"
#include "platform/graphics/PLxColor.h"
#include "platform/util/HNxGUID.h"
#include "platform/xml/KQxXmlElement.h"
#include "tests/support/AssetTest.h"

#include <gmock/gmock.h>

namespace
{

using Util = KQxVeltrinUtil;

class AttributeFormsTest : public AssetTest
{
protected:
    AttributeFormsTest()
    {
        Util::SetPropertyValue(m_oak, L"generic_diffuse", PLxColor{0.5f, 0.25f, 1.0f, 1.0f});
        Util::SetPropertyValue(m_oak, L"generic_glossiness", 0.12345678);
        Util::SetPropertyValue(m_oak, L"generic_is_metal", true);
    }

    const KQxVeltrinAssetPtr m_oak = NewAppearance(L"Wood-001");
};

TEST_F(AttributeFormsTest, TheHashFollowsSixDigitsOfEveryConnectedAsset)
{
    std::wstring text = L"Before";
    Util::GetIAssetInstAttr(text, m_oak);
    EXPECT_THAT(text, testing::StartsWith(L"Before.Oak"));
    EXPECT_THAT(text, testing::HasSubstr(L"0.5 0.25 1 1.Oak Grain"));
    EXPECT_THAT(text, testing::HasSubstr(L"0.123457"));

    const KQxVeltrinAssetPtr copy = m_oak.Clone();
    // 0.12345678 and 0.1234569 both shorten to 0.123457, so the hashes must agree although the
    // stored numbers differ.
    Util::SetPropertyValue(copy, L"generic_glossiness", 0.1234569);
    EXPECT_EQ(Util::HashCode(copy), Util::HashCode(m_oak));
    Util::SetPropertyValue(Util::GetConnectedAssets(copy, L"generic_diffuse").at(0), L"unifiedbitmap_Bitmap", L"A.png");
    EXPECT_NE(Util::HashCode(copy), Util::HashCode(m_oak));
}

TEST_F(AttributeFormsTest, TheElementHasAChildForEveryPropertyAndConnectedAsset)
{
    KQxXmlElement element;
    // A null asset must leave the element as it was made.
    Util::SaveIAssetInstAttr(element, nullptr, {});
    EXPECT_EQ(element.xml(), KQxXmlElement().xml());

    Util::SaveIAssetInstAttr(element, m_oak, L"Asset");
    const auto select = [&](std::wstring_view path) { return element.SelectSingleNode(path).has_value(); };
    EXPECT_TRUE(select(L"self::*[@Asset.LocalUIName='Oak'][@Asset.Identifier='Wood-001']"));
    // The element keeps all eight decimals, where the flattened text has six digits.
    EXPECT_TRUE(select(L"generic_glossiness[@Value='0.12345678'][@Name]"));
    EXPECT_TRUE(select(L"generic_is_metal[@Value='1']"));
    EXPECT_TRUE(select(L"generic_diffuse[@Value='0.5 0.25 1 1']/generic_diffuse[@LocalUIName='Oak Grain']"
                       L"/unifiedbitmap_Bitmap[contains(@Value, 'Oak.ppm')]"));
}

} // namespace
