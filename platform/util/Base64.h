#pragma once

#include "platform/Export.h"
#include "platform/util/Bytes.h"

#include <optional>
#include <string>

namespace HNx
{

inline constexpr std::string_view kBase64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

/// The standard alphabet, padded, on one line.
KQ_API std::string EncodeBase64(ByteView bytes);
/// Skips white space and needs no padding. Nothing for any other character, or for a length that no bytes give.
KQ_API std::optional<Bytes> DecodeBase64(std::string_view text);

} // namespace HNx
