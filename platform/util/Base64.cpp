#include "platform/util/Base64.h"

namespace
{

constexpr std::string_view kWhiteSpace = " \t\r\n";
constexpr char kPadding = '=';

} // namespace

std::string HNx::EncodeBase64(ByteView bytes)
{
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    uint32_t pending = 0;
    int bits = 0;
    for (const uint8_t byte : bytes)
    {
        pending = pending << 8 | byte;
        for (bits += 8; bits >= 6; bits -= 6)
            text += kBase64Alphabet[pending >> (bits - 6) & 0x3F];
    }
    if (bits > 0)
        text += kBase64Alphabet[pending << (6 - bits) & 0x3F];
    text.append((4 - text.size() % 4) % 4, kPadding);
    return text;
}

std::optional<Bytes> HNx::DecodeBase64(std::string_view text)
{
    Bytes bytes;
    bytes.reserve(text.size() / 4 * 3);
    uint32_t pending = 0;
    int bits = 0;
    bool padded = false;
    for (const char c : text)
    {
        padded |= c == kPadding;
        if (c == kPadding || kWhiteSpace.find(c) != kWhiteSpace.npos)
            continue;
        const size_t digit = kBase64Alphabet.find(c);
        if (padded || digit == kBase64Alphabet.npos)
            return std::nullopt;
        pending = pending << 6 | static_cast<uint32_t>(digit);
        bits += 6;
        if (bits >= 8)
        {
            bits -= 8;
            bytes.push_back(static_cast<uint8_t>(pending >> bits));
        }
    }
    return bits == 6 ? std::nullopt : std::optional(std::move(bytes));
}
