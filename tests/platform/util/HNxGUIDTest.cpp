/*
 * Checks the text and stored forms of a GUID, then that single bits show up in the values derived
 * from it. The last test pins those derived values to literals, since a round trip would not
 * notice a changed algorithm.
 */
#include "platform/util/HNxGUID.h"

#include <gtest/gtest.h>

#include <set>

namespace
{

// Mixed case on purpose: parsing accepts both, and the text form is upper case.
constexpr HNxGUID kSample("{a9f13f06-4B64-EA0B-1516-6E9093E4AEBB}");

} // namespace

TEST(HNxGUID, HasATextFormAndAStoredForm)
{
    // The first three fields are stored with their low byte first, so A9F13F06 becomes 06 3F F1
    // A9. The last eight bytes keep the order of the text.
    const HNxGUID::StoredBytes stored{0x06, 0x3F, 0xF1, 0xA9, 0x64, 0x4B, 0x0B, 0xEA,
                                      0x15, 0x16, 0x6E, 0x90, 0x93, 0xE4, 0xAE, 0xBB};
    EXPECT_EQ(kSample.ToBytes(), stored);
    EXPECT_EQ(kSample.ToBracedString(), L"{A9F13F06-4B64-EA0B-1516-6E9093E4AEBB}");
    EXPECT_EQ(HNxGUID::Parse(kSample.ToString()), kSample);

    for (const char* bad : {"", "{}", "{A9F13F06-4B64-EA0B-1516-6E9093E4AEBB", "A9F13F06-4B64-EA0B-151606E9093E4AEBB",
                            "A9F13F06-4B64-EA0B-1516-6E9093E4AEBG", "-9F13F06-4B64-EA0B-1516-6E9093E4AEBB"})
    {
        EXPECT_FALSE(HNxGUID::Parse(bad)) << bad;
        // The constructor can't report a failure, so bad text gives the null GUID.
        EXPECT_TRUE(HNxGUID(bad).IsNull());
    }
}

TEST(HNxGUID, EveryBitCountsInNamesSumsAndHashes)
{
    std::set<std::wstring> names{HNxGUID().GetName()};
    std::set<HNxGUID> derived{kSample, kSample.HashWith(L"a"), kSample.HashWith(L"b"), HNxGUID::Random(),
                              HNxGUID::Random()};
    for (size_t bit = 0; bit < 128; ++bit)
    {
        HNxGUID::StoredBytes bytes{};
        // The remainder is taken before the shift: bit 10 sets the value 4 in byte 1.
        bytes[bit / 8] = 1 << bit % 8;
        const HNxGUID guid = HNxGUID::FromBytes(bytes);
        names.insert(guid.GetName());
        derived.insert({kSample.Add(guid), guid.HashWith(L"a")});
    }
    EXPECT_EQ(names.size(), 1u + 128);
    // Sets drop duplicates, so a single collision would make the count fall short of 5 + 256 =
    // 261.
    EXPECT_EQ(derived.size(), 5u + 2 * 128);
}

// Documents store these, so they must never change.
TEST(HNxGUID, NamesAndHashesAreTheSameInEveryProcess)
{
    EXPECT_EQ(kSample.GetName(), L"FJ6E7QMS3E5IFRKFTOSCJ6JLV3");
    EXPECT_EQ(kSample.HashWith(L"é").ToString(), L"D22F8ED8-2B5D-11E0-F2F6-431D55080CC4");
}
