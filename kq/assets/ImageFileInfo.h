#pragma once

#include "platform/Export.h"

#include <cstdint>
#include <string>

/// Reads the width and height in pixels from the header of a JPEG, GIF or PNG file.
/// @param size the file's length, or the most that the type holds. It is given for every regular file that opens,
/// whatever the answer.
/// @return false, leaving width and height alone, when the file has no such header.
KQ_API bool ReadImageFileInfo(const std::wstring& path, int32_t& size, uint32_t& width, uint32_t& height);
