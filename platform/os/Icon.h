#pragma once

#include "platform/Export.h"
#include "platform/util/Bytes.h"

#include <memory>
#include <optional>

/// The description of a bitmap's bits.
struct KQ_API BitmapFormat
{
    int32_t type = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t bytesPerRow = 0;
    uint16_t planes = 0;
    uint16_t bitsPerPixel = 0;

    /// The size of the bits. Nothing when a measure is negative or a row is too short for its pixels.
    std::optional<uint64_t> ByteCount() const;

    bool operator==(const BitmapFormat&) const = default;
};

struct Bitmap
{
    BitmapFormat format;
    Bytes bits;

    bool operator==(const Bitmap&) const = default;
};

/// The bitmaps of an icon. A monochrome icon has only its mask.
struct ICONINFO
{
    Bitmap mask;
    std::optional<Bitmap> color;

    bool operator==(const ICONINFO&) const = default;
};

struct IconObject;
using HICON = IconObject*;

/// An icon, which the caller destroys. Null when a bitmap has no pixels or its bits are not as its format says.
KQ_API HICON CreateIconIndirect(ICONINFO info);

/// Copies of the icon's bitmaps; nothing for a null icon.
KQ_API std::optional<ICONINFO> GetIconInfo(HICON icon);

KQ_API void DestroyIcon(HICON icon);

struct IconDeleter
{
    void operator()(HICON icon) const { DestroyIcon(icon); }
};

using ScopedIcon = std::unique_ptr<IconObject, IconDeleter>;
