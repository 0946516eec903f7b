/*
 * Checks the reference counting, equality and material strings of KQxVeltrinAssetPtr. Copies of a
 * handle share one instance and add a reference each, while Clone makes a separate instance that
 * still compares equal. GetMaterialString fills a wide and a narrow string, and for MaterialX it
 * needs a converter that is loaded on demand.
 */
#include "platform/assets/IAssetInstance.h"
#include "platform/os/Settings.h"
#include "tests/support/AssetTest.h"

namespace
{

using AssetPtrTest = AssetTest;
using EMStringType = KQxVeltrinAssetPtr::EMStringType;

TEST_F(AssetPtrTest, EveryHandleOwnsExactlyOneReference)
{
    KQxVeltrinAssetPtr owner = NewAppearance(L"Generic");
    const KQxVeltrinAssetPtr& same = owner;
    owner = same;
    // Assigning a handle its own target must not drop the last reference before taking the new
    // one, or the instance would be gone.
    owner = owner.GetTarget();
    EXPECT_EQ(owner->GetReferenceCount(), 1u);
    {
        const KQxVeltrinAssetPtr copy = owner;
        KQxVeltrinAssetPtr attached(owner.GetTarget());
        // Share adds a reference that attach takes over without adding another, and the one held
        // before is released: the count goes from 3 to 4 and back to 3.
        attached.attach(owner->Share());
        EXPECT_EQ(owner->GetReferenceCount(), 3u);
    }
    EXPECT_EQ(owner->GetReferenceCount(), 1u);
}

TEST_F(AssetPtrTest, HandlesAreEqualByGuid)
{
    const KQxVeltrinAssetPtr original = NewAppearance(L"Generic");
    const KQxVeltrinAssetPtr clone = original.Clone();
    ASSERT_NE(clone.GetTarget(), original.GetTarget());
    clone->SetUIName(L"Changed");
    EXPECT_EQ(clone, original);
    // Equality goes by the GUID, so the changed name made no difference until the clone got a GUID
    // of its own.
    clone->RenewGuid();
    EXPECT_NE(clone, original);
    EXPECT_NE(original, KQxVeltrinAssetPtr());
    EXPECT_EQ(KQxVeltrinAssetPtr().Clone(), KQxVeltrinAssetPtr());
}

TEST_F(AssetPtrTest, GivesTheSchemaLabelOrMaterialX)
{
    const KQxVeltrinAssetPtr plastic = NewAppearance(L"Plastic-001");
    std::wstring wide;
    std::string narrow;
    EXPECT_FALSE(KQxVeltrinAssetPtr().GetMaterialString(EMStringType::kSchemaLabel, wide, narrow));
    EXPECT_FALSE(plastic.GetMaterialString(EMStringType(7), wide, narrow));

    EXPECT_TRUE(plastic.GetMaterialString(EMStringType::kSchemaLabel, wide, narrow));
    EXPECT_EQ(wide, L"Plastic");
    EXPECT_EQ(narrow, "Red Plastic");
    // The same call failed while both strings were empty. Now they still hold the label, so the
    // result for this kind depends on what the caller passes in.
    EXPECT_TRUE(plastic.GetMaterialString(EMStringType(7), wide, narrow));

    EXPECT_TRUE(plastic.GetMaterialString(EMStringType::kMaterialX, wide, narrow));
    EXPECT_NE(wide.find(L"<surfacematerial name=\"Red_Plastic\""), wide.npos);
    EXPECT_EQ(narrow, "Red_Plastic");
}

TEST_F(AssetPtrTest, TheConverterIsLoadedOnFirstUseThroughTheLibrarysDelayLoader)
{
    std::wstring output;
    HNx::Settings().debugOutput = [&](std::wstring_view text) { output += text; };
    HNx::Settings().assetPlatform.converterInstalled = false;
    const KQxVeltrinAssetPtr plastic = NewAppearance(L"Plastic-001");
    EXPECT_EQ(output, L"");

    std::wstring wide = L"old";
    std::string narrow;
    EXPECT_FALSE(plastic.GetMaterialString(EMStringType::kMaterialX, wide, narrow));
    EXPECT_EQ(output, L"KqDelayLoader: could not load hvk_mtlx_converter.dll\n");

    // The failed load is not remembered, so the same handle succeeds once the converter is there.
    HNx::Settings().assetPlatform.converterInstalled = true;
    EXPECT_TRUE(plastic.GetMaterialString(EMStringType::kMaterialX, wide, narrow));
}

} // namespace
