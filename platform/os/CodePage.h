#pragma once

#include "platform/Export.h"
#include "platform/util/Bytes.h"

#include <string>

namespace HNx
{

inline constexpr uint16_t kCodePageUtf16 = 1200;
inline constexpr uint16_t kCodePageWestern = 1252;

/// Reads text in a Windows code page. An unknown code page is read as the Western one.
KQ_API std::wstring FromCodePage(ByteView bytes, uint16_t codePage);

} // namespace HNx
