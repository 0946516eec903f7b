/*
 * Turns an icon into the raw clipboard data of a property and back. StoreIcon writes 32-byte
 * records; CreateIcon also reads the 24-byte ones of older documents, telling them apart by
 * whether the records and bits add up to the size of the block.
 */
#include "kq/properties/KQxProperty.h"
#include "kq/properties/KQxPropertyRelease.h"
#include "platform/database/DMeBaseStream.h"

#include <limits>

// An icon is stored as a record for the mask and one for the colours, followed by the bits of both. A record ends in
// what once was a pointer to the bits; it is written as zero and never read.

namespace
{

constexpr size_t kWideRecordSize = 32;
constexpr size_t kNarrowRecordSize = 24;
constexpr KQP::Release kFirstWithWideRecords{14, 191};
constexpr int32_t kIconFormat = 0;

Bytes RecordOf(const BitmapFormat& format)
{
    DMeBaseStream stream;
    for (const int32_t field : {format.type, format.width, format.height, format.bytesPerRow})
        stream.Write(field);
    stream.Write(format.planes);
    stream.Write(format.bitsPerPixel);
    Bytes record = stream.TakeBytes();
    // The fields take 20 bytes (four of 4 and two of 2); the resize adds 12 zero bytes for padding
    // and pointer.
    record.resize(kWideRecordSize);
    return record;
}

BitmapFormat FormatIn(ByteView record)
{
    DMeBaseStream stream(record);
    return {stream.Read<int32_t>(), stream.Read<int32_t>(),  stream.Read<int32_t>(),
            stream.Read<int32_t>(), stream.Read<uint16_t>(), stream.Read<uint16_t>()};
}

struct StoredIcon
{
    ICONINFO info;
    size_t size;
};

std::optional<StoredIcon> ReadIcon(ByteView block, size_t recordSize)
{
    // Both records must be there in full before either is parsed or cut from the block.
    if (block.size() < 2 * recordSize)
        return std::nullopt;
    const BitmapFormat mask = FormatIn(block);
    const BitmapFormat color = FormatIn(block.subspan(recordSize));
    const std::optional<uint64_t> maskSize = mask.ByteCount();
    const std::optional<uint64_t> colorSize = color.ByteCount();
    const ByteView bits = block.subspan(2 * recordSize);
    if (!maskSize || !colorSize || *maskSize + *colorSize > bits.size())
        return std::nullopt;

    const auto maskEnd = bits.begin() + static_cast<ptrdiff_t>(*maskSize);
    StoredIcon icon{{{mask, Bytes(bits.begin(), maskEnd)}, std::nullopt}, 2 * recordSize + *maskSize + *colorSize};
    // A default format in the second record stands for an icon without a colour bitmap, as
    // StoreIcon writes it.
    if (color != BitmapFormat())
        icon.info.color = Bitmap{color, Bytes(maskEnd, maskEnd + static_cast<ptrdiff_t>(*colorSize))};
    return icon;
}

} // namespace

void KQxProperty::StoreIcon(HICON icon)
{
    const std::optional<ICONINFO> info = GetIconInfo(icon);
    if (!info)
        return;

    const Bitmap color = info->color.value_or(Bitmap());
    Bytes block;
    for (const Bytes& piece : {RecordOf(info->mask.format), RecordOf(color.format), info->mask.bits, color.bits})
        block.insert(block.end(), piece.begin(), piece.end());
    // The stored size is a 32-bit count that includes the format tag. An icon too large for it is
    // not stored, and the property keeps its value.
    if (block.size() <= std::numeric_limits<uint32_t>::max() - CLIPDATA::kFormatSize)
        RawDataClipData({static_cast<uint32_t>(block.size() + CLIPDATA::kFormatSize), kIconFormat, block.data()});
}

HICON KQxProperty::CreateIcon() const
{
    CLIPDATA clip{};
    if (!(GetRawDataClipData(clip, kOverride) || GetRawDataClipData(clip, kOriginal)) || !clip.pClipData)
        return nullptr;

    // Older releases wrote either kind of record, and only the size of the block tells which.
    const ByteView block(clip.pClipData, clip.cbSize - CLIPDATA::kFormatSize);
    std::optional<StoredIcon> icon = ReadIcon(block, kWideRecordSize);
    // With 100 bytes of bits, a wide block has 64 + 100 = 164 bytes and a narrow one 48 + 100 =
    // 148. A wide reading that does not come out at exactly the size of the block is therefore
    // doubted, but only for a document from before the wide records.
    if (!(icon && icon->size == block.size()) && KQP::BestKnownRelease(*PropertyManager()) < kFirstWithWideRecords)
        icon = ReadIcon(block, kNarrowRecordSize);
    return icon ? CreateIconIndirect(std::move(icon->info)) : nullptr;
}
