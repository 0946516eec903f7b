/*
 * Checks how assets are connected to a property of another asset, how an instance is renamed
 * without touching the one in its library, and how a number is added to a name that is taken.
 */
#include "kq/assets/AssetAccess.h"
#include "kq/assets/KQxVeltrinUtil.h"
#include "tests/support/AssetTest.h"

namespace
{

using ConnectionsTest = AssetTest;
using Util = KQxVeltrinUtil;

constexpr wchar_t kAspects[] = L"physmat_aspects";

TEST_F(ConnectionsTest, ConnectionsAreEnabledWhileThereAreAny)
{
    const KQxVeltrinAssetPtr steel = NewMaterial(L"MaterialMrv_001");
    assets::IProperty& aspects = *FindAssetProperty(steel, kAspects);
    // The material starts with two aspects. Taking off the first leaves one, and taking off the
    // last also switches the property's connections off.
    EXPECT_TRUE(Util::RemoveConnectedAsset(steel, kAspects, L"Structural"));
    EXPECT_FALSE(Util::RemoveConnectedAsset(steel, kAspects, L"Structural"));
    EXPECT_EQ(Util::GetConnectedAssets(steel, kAspects).size(), 1u);
    EXPECT_TRUE(Util::RemoveConnectedAsset(steel, kAspects, L"materialappearance"));
    EXPECT_FALSE(aspects.AreConnectionsEnabled());
    // A material can't serve as its own aspect. The refusal leaves connections off, and the
    // appearance below switches them on again.
    EXPECT_FALSE(Util::SetConnectedAsset(steel, kAspects, steel));
    EXPECT_TRUE(Util::SetConnectedAsset(steel, kAspects, NewAppearance(L"Generic")));
    EXPECT_TRUE(aspects.AreConnectionsEnabled());

    // Switched off by hand, with the appearance still attached. The lookup by type and the list
    // now find nothing, while the overload with an output parameter still finds it.
    aspects.SetConnectionsEnabled(false);
    KQxVeltrinAssetPtr first;
    EXPECT_TRUE(Util::GetConnectedAsset(steel, kAspects, L"materialappearance").IsNull());
    EXPECT_TRUE(Util::GetConnectedAssets(steel, kAspects).empty());
    EXPECT_TRUE(Util::GetConnectedAsset(steel, kAspects, first));
}

TEST_F(ConnectionsTest, ALibrarysAssetIsNeverRenamedInPlace)
{
    const KQxVeltrinAssetPtr oak = NewAppearance(L"Wood-001");
    const KQxVeltrinAssetPtr renamed = Util::RenameAssetInstance(oak, L"Ash");
    EXPECT_EQ(Util::GetAssetInstanceUIName(oak), L"Oak");
    EXPECT_FALSE(Util::IsGlobalAssetInstance(renamed));
    // The first renaming made a separate instance that isn't global, so the second one can change
    // that instance directly and return it.
    EXPECT_EQ(Util::RenameAssetInstance(renamed, L"Elm").GetTarget(), renamed.GetTarget());
    EXPECT_EQ(Util::GetAssetInstanceUIName(renamed), L"Elm");
}

TEST(InstanceNameTest, ATakenNameGetsTheFirstFreeNumber)
{
    // Case counts, so oak doesn't block Oak. With the numbers 1, 2 and 4 taken, the gap at 3 is
    // used.
    const struct
    {
        std::wstring name;
        std::vector<std::wstring> taken;
        bool answer;
        std::wstring result;
    } cases[] = {
        {L"Oak", {L"oak"}, false, L"Oak"},
        {L"Oak", {L"Oak", L"Oak(1)", L"Oak(2)", L"Oak(4)"}, true, L"Oak(3)"},
        {L"a(b)", {L"a(b)"}, true, L"a(b)(1)"},
        {L"a(b)", {L"a(b)", L"a(b)(1)"}, false, L"a(b)(1)"},
        {L"(7", {L"(7", L"(7(1)"}, false, L"(7(1)"},
        {L"a(7", {L"a(7", L"a(7(1)"}, true, L"a(8)"},
    };
    // Binds to a copy, because the call changes the name in place and the table is const.
    for (auto [name, taken, answer, result] : cases)
    {
        EXPECT_EQ(Util::ReGenerateInstanceName(name, taken), answer);
        EXPECT_EQ(name, result);
    }
}

} // namespace
