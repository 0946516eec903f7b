#pragma once

#include "platform/util/Bytes.h"

#include <string>
#include <string_view>

/// Writes the bytes in base64, without a terminator. CR LF goes between lines of `lineLength` characters, but only when
/// that is a multiple of 4; 0 asks for one line.
/// @return the number of characters written; 0 when the capacity is too small; without an output, the capacity needed.
size_t EncodeBase64Text(const uint8_t* bytes, size_t count, wchar_t* output, size_t capacity, size_t lineLength);

/// Looks at the low 8 bits of each character, skips CR and LF, stops after the first padded group and drops an
/// incomplete one.
/// @return the number of bytes written; 0 for any other character or when the capacity is too small; without an
/// output, the capacity needed.
size_t DecodeBase64Text(const wchar_t* text, size_t length, uint8_t* output, size_t capacity);

std::wstring ToBase64(ByteView bytes, size_t lineLength);
/// @return no bytes for a text that is not base64.
Bytes FromBase64(std::wstring_view text);
