/*
 * Builds the start of a PNG as a byte string, with its numbers written most significant byte
 * first.
 */
#pragma once

#include <cstdint>
#include <string>

inline std::string BigEndian(uint32_t number, size_t byteCount)
{
    std::string bytes;
    // byteCount may be at most 4, as a shift by 32 bits or more is undefined. BigEndian(0x1234, 2)
    // shifts by 8, then by 0, and gives 12 34.
    while (byteCount-- > 0)
        bytes += static_cast<char>(number >> 8 * byteCount);
    return bytes;
}

/// The first 24 bytes of a PNG file.
inline std::string PngHeader(uint32_t width, uint32_t height)
{
    return "\x89PNG\r\n\x1A\n" + BigEndian(13, 4) + "IHDR" + BigEndian(width, 4) + BigEndian(height, 4);
}
