/*
 * Tests a set of guids stored under small integer keys: copying and comparing through a bit mask,
 * the equality of null and absent entries, and the stored form, including a handwritten record and
 * a stream that cannot take one.
 */
#include "kq/currency/KQxRevisionGuids.h"
#include "platform/util/HNxException.h"
#include "tests/support/StoredForms.h"

#include <gtest/gtest.h>

TEST(RevisionGuidsTest, MasksSelectTheKeysThatLieWhollyInsideThem)
{
    KQxRevisionGuids all;
    for (uint32_t key = 0; key <= 8; ++key)
        all.RevGuid(key);
    EXPECT_TRUE(all.GetGuid(0).IsNull());

    // A key is selected if it has no bit outside the mask. 0x6 covers 2, 4 and 6 (binary 010, 100,
    // 110), while 3 (011) also has the lowest bit.
    const KQxRevisionGuids some(all, 0x6);
    for (uint32_t key = 1; key <= 8; ++key)
        EXPECT_EQ(some.GetGuid(key), key == 2 || key == 4 || key == 6 ? all.GetGuid(key) : HNxGUID()) << key;
    EXPECT_TRUE(some.IsEqual(all, 0x6));
    EXPECT_FALSE(some.IsEqual(all, 0x7));
    EXPECT_FALSE(all.IsEqual(some, 0x7));

    // Key 4 now differs and lies within 0x6, but 0x2 covers key 2 alone.
    all.RevGuid(4);
    EXPECT_FALSE(some.IsEqual(all, 0x6));
    EXPECT_TRUE(some.IsEqual(all, 0x2));
}

TEST(RevisionGuidsTest, AnAllZeroGuidEqualsAnAbsentKey)
{
    KQxRevisionGuids zero;
    zero.SetGuid(1, HNxGUID());
    EXPECT_TRUE(zero.IsEqual(KQxRevisionGuids(), KQxRevisionGuids::kAllKeys));
}

TEST(RevisionGuidsTest, LoadsTheKeyZeroAndTheFirstGuidOfARepeatedKey)
{
    const HNxGUID first = HNxGUID::Random();
    const auto handWritten = StoredAs().Version<KQxRevisionGuids>(0, [&](DMeStream& stream, const KQxRevisionGuids&) {
        // Key 0 is written twice with different guids, which RevGuid could not produce, as it
        // leaves key 0 null.
        stream.Write(0x30000006, 2, DMeTypeCode::kUInt32, DMeTypeCode::kGuid, 0, first, 0, HNxGUID::Random());
    });
    KQxRevisionGuids loaded;
    LoadEmbedded(StoreEmbedded(KQxRevisionGuids(), handWritten), loaded);
    EXPECT_EQ(loaded.GetGuid(0), first);
}

TEST(RevisionGuidsTest, AStreamWithoutMetaContextRaisesTheStreamError)
{
    DMeStream stream;
    EXPECT_THROW(KQxRevisionGuids().Save(stream), HNxException);
    EXPECT_TRUE(stream.TakeBytes().empty());
}
