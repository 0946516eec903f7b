/*
 * Finds an image's pixel size from the file's leading bytes, whatever its name says. One read of
 * 24 bytes is enough to tell the format, and in a GIF or PNG it also holds both dimensions at
 * fixed offsets. A JPEG has to be walked segment by segment until a frame header turns up. Where a
 * read fails or the layout is unknown, the readers give an empty optional, and the caller's width
 * and height stay as they were.
 */
#include "kq/assets/ImageFileInfo.h"

#include "platform/os/FileReader.h"
#include "platform/util/HNxString.h"
#include "platform/util/Lookup.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

namespace
{

constexpr size_t kHeaderSize = 24;
// The third byte already belongs to the next segment's marker, so the walk starts at offset 2, not
// 3.
constexpr std::string_view kJpegSignature = "\xFF\xD8\xFF";
constexpr std::string_view kGifSignature = "GIF";
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1A\n";

constexpr uint64_t kJpegMarkerSize = 2;
constexpr uint8_t kJpegMarkerStart = 0xFF;
// 0xC4 is missing because it defines Huffman tables, whose bytes would be misread as a size.
constexpr uint8_t kJpegFrameMarkers[] = {0xC0, 0xC1, 0xC2, 0xC3, 0xC9, 0xCA, 0xCB};
/// Enough for the frame header of a grey image, which is the shortest.
constexpr size_t kJpegSegmentStartSize = 12;

// Offsets from the start of a JPEG segment, and from that of a GIF or PNG file.
constexpr size_t kJpegHeightOffset = 5;
constexpr size_t kJpegWidthOffset = 7;
constexpr size_t kGifWidthOffset = 6;
constexpr size_t kGifHeightOffset = 8;
constexpr size_t kPngChunkTypeOffset = 12;
constexpr size_t kPngWidthOffset = 16;
constexpr size_t kPngHeightOffset = 20;

struct Dimensions
{
    uint32_t width;
    uint32_t height;
};

uint32_t LittleEndian16(ByteView bytes, size_t offset)
{
    return bytes[offset] | bytes[offset + 1] << 8;
}

uint32_t BigEndian16(ByteView bytes, size_t offset)
{
    return bytes[offset] << 8 | bytes[offset + 1];
}

uint32_t BigEndian32(ByteView bytes, size_t offset)
{
    // The halves are unsigned, so one of 0x8000 or more shifts into the top bit without signed
    // overflow.
    return BigEndian16(bytes, offset) << 16 | BigEndian16(bytes, offset + 2);
}

/// A segment is a marker, then a length that counts itself. In a frame header the precision, the height and the width
/// follow.
std::optional<Dimensions> ReadJpegDimensions(const FileReader& file)
{
    std::array<uint8_t, kJpegSegmentStartSize> segment;
    uint64_t offset = kJpegMarkerSize;
    while (file.ReadAt(offset, segment) && segment[0] == kJpegMarkerStart)
    {
        if (HNx::Contains(kJpegFrameMarkers, segment[1]))
            return Dimensions{BigEndian16(segment, kJpegWidthOffset), BigEndian16(segment, kJpegHeightOffset)};
        // The length leaves out the marker: at offset 2, a length of 16 puts the next segment at
        // 20.
        offset += kJpegMarkerSize + BigEndian16(segment, kJpegMarkerSize);
    }
    return std::nullopt;
}

std::optional<Dimensions> ReadDimensions(const FileReader& file)
{
    std::array<uint8_t, kHeaderSize> header;
    if (!file.ReadAt(0, header))
        return std::nullopt;

    const std::string_view text = HNx::AsText(header);
    if (text.starts_with(kJpegSignature))
        return ReadJpegDimensions(file);
    if (text.starts_with(kGifSignature))
        return Dimensions{LittleEndian16(header, kGifWidthOffset), LittleEndian16(header, kGifHeightOffset)};
    // The size is at offsets 16 and 20 only if IHDR is the first chunk.
    if (text.starts_with(kPngSignature) && text.substr(kPngChunkTypeOffset).starts_with("IHDR"))
        return Dimensions{BigEndian32(header, kPngWidthOffset), BigEndian32(header, kPngHeightOffset)};
    return std::nullopt;
}

} // namespace

bool ReadImageFileInfo(const std::wstring& path, int32_t& size, uint32_t& width, uint32_t& height)
{
    const FileReader file(path);
    if (!file)
        return false;
    // Clamped while still 64 bits wide, so a file of 3,000,000,000 bytes gives 2147483647, not a
    // negative size.
    size = static_cast<int32_t>(std::min<uint64_t>(file.Size(), std::numeric_limits<int32_t>::max()));

    const std::optional<Dimensions> dimensions = ReadDimensions(file);
    if (!dimensions)
        return false;
    width = dimensions->width;
    height = dimensions->height;
    return true;
}
