#include "platform/os/Icon.h"

struct IconObject
{
    ICONINFO info;
};

namespace
{

bool IsUsable(const Bitmap& bitmap)
{
    const BitmapFormat& format = bitmap.format;
    return format.width > 0 && format.height > 0 && format.bitsPerPixel > 0 && format.ByteCount() == bitmap.bits.size();
}

} // namespace

std::optional<uint64_t> BitmapFormat::ByteCount() const
{
    if (width < 0 || height < 0 || bytesPerRow < 0 || int64_t{bytesPerRow} * 8 < int64_t{width} * bitsPerPixel)
        return std::nullopt;
    return int64_t{bytesPerRow} * height;
}

HICON CreateIconIndirect(ICONINFO info)
{
    if (!IsUsable(info.mask) || (info.color && !IsUsable(*info.color)))
        return nullptr;
    return new IconObject{std::move(info)};
}

std::optional<ICONINFO> GetIconInfo(HICON icon)
{
    if (!icon)
        return std::nullopt;
    return icon->info;
}

void DestroyIcon(HICON icon)
{
    delete icon;
}
