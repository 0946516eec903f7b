/*
 * Checks that a copied variant owns its nested data and that arrays refuse bad indices, types and
 * sizes.
 */
#include "platform/com/Variant.h"

#include "tests/support/Variants.h"

#include <gtest/gtest.h>

#include <array>

namespace
{

using namespace std::literals;

TEST(VariantTest, ACopyOutlivesItsSource)
{
    ScopedVariant copy;
    {
        const ScopedVariant source =
            Vector(VT_VARIANT, {ScopedVariant::FromBstr(L"a\0b"sv), Picture({1, 2}), Blob({3})});
        copy = source;
    }
    const std::vector<ScopedVariant>& elements = copy.parray->elements;
    EXPECT_EQ(BstrView(elements[0].bstrVal), L"a\0b"sv);
    EXPECT_EQ(elements[1].pclipdata->pClipData[1] + elements[2].blob.pBlobData[0], 5);
}

TEST(VariantTest, AnArrayChecksItsIndicesAndItsSize)
{
    const SAFEARRAYBOUND bounds[] = {{2, 1}, {3, -1}};
    const ScopedVariant array = ScopedVariant::FromArray(SafeArrayCreate(VT_I4, bounds));
    EXPECT_EQ(SafeArrayPutElement(array.parray, std::array{2, 0}, ScopedVariant::FromInt(7)), S_OK);
    // Each bound is a count and then the lowest index. Indices 2 and 0 lie 1 above their lowest
    // values, 1 and -1, and the first index runs fastest: 1 + 1 * 2 = 3.
    EXPECT_EQ(array.parray->elements[3].lVal, 7);
    EXPECT_EQ(SafeArrayPutElement(array.parray, std::array{2, 0}, Text(L"7")), DISP_E_TYPEMISMATCH);

    ScopedVariant element;
    EXPECT_EQ(SafeArrayGetElement(array.parray, std::array{0, 0}, &element), DISP_E_BADINDEX);
    EXPECT_EQ(SafeArrayGetElement(array.parray, std::array{1, 2}, &element), DISP_E_BADINDEX);
    // 65'536 * 65'536 is 2^32 elements, a count that wraps to 0 in 32 bits.
    const SAFEARRAYBOUND huge[] = {{0x10000, 0}, {0x10000, 0}};
    EXPECT_EQ(SafeArrayCreate(VT_I4, huge), nullptr);
}

} // namespace
