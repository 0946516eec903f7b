/*
 * Checks how an icon is stored as clipboard data in a property and read back. The stored block
 * holds two bitmap records, mask first and colours second, followed by the bits of both in the
 * same order. The tests build such blocks by hand, with chosen record sizes, filler and damaged
 * bytes, and compare the icon that results.
 */
#include "tests/kq/properties/PropertyFixture.h"

namespace
{

// Both bitmaps are 2 by 2 with rows of 2 bytes, hence 4 bytes of bits each; they differ in bits
// per pixel, 1 and 8.
const Bitmap kMask{{0, 2, 2, 2, 1, 1}, {0x80, 0, 0x40, 0}};
const Bitmap kColors{{0, 2, 2, 2, 1, 8}, {1, 2, 3, 4}};

class PropertyIconTest : public PropertyTest
{
protected:
    /// The stored form, with every byte of padding and pointer set to `filler`.
    static Bytes Block(size_t recordSize, uint8_t filler)
    {
        Bytes block;
        for (const uint8_t bitsPerPixel : {1, 8})
        {
            block.insert(block.end(), {0, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, bitsPerPixel, 0});
            // The fields take 20 bytes. A record of 32 leaves 12 for padding and a 64-bit pointer,
            // a record of 24 leaves 4 for a 32-bit pointer.
            block.insert(block.end(), recordSize - 20, filler);
        }
        for (const Bitmap& bitmap : {kMask, kColors})
            block.insert(block.end(), bitmap.bits.begin(), bitmap.bits.end());
        return block;
    }

    static std::optional<ICONINFO> IconOf(const KQxProperty& property)
    {
        return GetIconInfo(ScopedIcon(property.CreateIcon()).get());
    }
};

TEST_F(PropertyIconTest, AnIconIsStoredWithoutAddresses)
{
    KQxProperty& property = Tracked(kPartIcon);
    EXPECT_EQ(property.CreateIcon(), nullptr);
    property.StoreIcon(ScopedIcon(CreateIconIndirect({kMask, kColors})).get());
    // Storing a null icon leaves the stored one in place, as the comparison below shows.
    property.StoreIcon(nullptr);
    const CLIPDATA clip = property.RawDataClipData();
    // `cbSize` also counts the 4 bytes of the clipboard format, so the data is that much shorter.
    EXPECT_EQ(Bytes(clip.pClipData, clip.pClipData + clip.cbSize - 4), Block(32, 0));

    property.StoreIcon(ScopedIcon(CreateIconIndirect({kMask, std::nullopt})).get());
    EXPECT_EQ(IconOf(property), (ICONINFO{kMask, std::nullopt}));
}

TEST_F(PropertyIconTest, OnlyOlderReleasesMayHaveNarrowRecords)
{
    // Records of 24 bytes are accepted up to build 190 of release 14 and refused from 191 on;
    // those of 32 bytes are read in every case.
    const std::tuple<int32_t, int32_t, size_t, bool> cases[] = {
        {14, 190, 24, true}, {14, 190, 32, true}, {14, 191, 24, false}, {15, 0, 32, true}};
    for (const auto& [release, build, recordSize, isReadable] : cases)
    {
        SetRelease(m_path, release, build);
        Plant(m_path, kDesignTracking, {{kPartIcon, Picture(Block(recordSize, 0xAB))}});
        EXPECT_EQ(IconOf(PropertyFile(m_path)(kDesignTracking, kPartIcon)) == (ICONINFO{kMask, kColors}), isReadable)
            << build << ' ' << recordSize;
    }
}

TEST_F(PropertyIconTest, MeasuresThatDoNotFitGiveNoIcon)
{
    // A negative height, a huge one, a row too short for its width, and a huge row of the colours.
    for (const auto& [position, byte] : {std::pair(11, 0x80), {11, 0x7F}, {5, 1}, {47, 0x7F}})
    {
        Bytes block = Block(32, 0);
        block[position] = static_cast<uint8_t>(byte);
        Tracked(kPartIcon).PropVariant(Picture(block));
        EXPECT_EQ(IconOf(Tracked(kPartIcon)), std::nullopt) << position;
    }
    // Forty bytes are too few for two records of either size.
    Tracked(kPartIcon).PropVariant(Picture(Bytes(40)));
    EXPECT_EQ(IconOf(Tracked(kPartIcon)), std::nullopt);
}

} // namespace
