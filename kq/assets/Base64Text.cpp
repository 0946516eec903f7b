#include "kq/assets/Base64Text.h"

#include "platform/util/Base64.h"

#include <algorithm>

namespace
{

constexpr size_t kGroupLength = 4;
constexpr size_t kGroupBytes = 3;
constexpr std::wstring_view kLineBreak = L"\r\n";

constexpr size_t DivideRoundingUp(size_t number, size_t divisor)
{
    return number / divisor + (number % divisor != 0);
}

} // namespace

size_t EncodeBase64Text(const uint8_t* bytes, size_t count, wchar_t* output, size_t capacity, size_t lineLength)
{
    if (count == 0)
        return 0;
    const size_t length = DivideRoundingUp(count, kGroupBytes) * kGroupLength;
    const size_t breaks = lineLength > 0 ? DivideRoundingUp(length, lineLength) - 1 : 0;
    const size_t needed = length + breaks * kLineBreak.size();
    if (!output)
        return needed;
    if (capacity < needed)
        return 0;

    // A line can end only where a group does.
    const size_t step = lineLength > 0 && lineLength % kGroupLength == 0 ? std::min(lineLength, length) : length;
    const std::string text = HNx::EncodeBase64({bytes, count});
    wchar_t* end = output;
    for (size_t start = 0; start < length; start += step)
    {
        if (start > 0)
            end = std::ranges::copy(kLineBreak, end).out;
        end = std::ranges::copy(std::string_view(text).substr(start, step), end).out;
    }
    return end - output;
}

size_t DecodeBase64Text(const wchar_t* text, size_t length, uint8_t* output, size_t capacity)
{
    const size_t needed = DivideRoundingUp(length, kGroupLength) * kGroupBytes;
    if (!output)
        return needed;
    if (capacity < needed)
        return 0;

    size_t written = 0;
    uint32_t group = 0;
    size_t digits = 0;
    size_t padding = 0;
    for (const wchar_t character : std::wstring_view(text, length))
    {
        const char low = static_cast<char>(character & 0xFF);
        if (low == '\r' || low == '\n')
            continue;
        const size_t digit = low == '=' ? 0 : HNx::kBase64Alphabet.find(low);
        if (digit == std::string_view::npos)
            return 0;
        padding = low == '=' ? padding + 1 : 0;
        group = group << 6 | static_cast<uint32_t>(digit);
        if (++digits % kGroupLength != 0)
            continue;

        const size_t groupBytes = padding < kGroupBytes ? kGroupBytes - padding : kGroupBytes;
        for (size_t index = 0; index < groupBytes; ++index)
            output[written++] = static_cast<uint8_t>(group >> (16 - 8 * index));
        if (padding > 0)
            break;
    }
    return written;
}

std::wstring ToBase64(ByteView bytes, size_t lineLength)
{
    std::wstring text(EncodeBase64Text(bytes.data(), bytes.size(), nullptr, 0, lineLength), L'\0');
    text.resize(EncodeBase64Text(bytes.data(), bytes.size(), text.data(), text.size(), lineLength));
    return text;
}

Bytes FromBase64(std::wstring_view text)
{
    Bytes bytes(DecodeBase64Text(text.data(), text.size(), nullptr, 0));
    bytes.resize(DecodeBase64Text(text.data(), text.size(), bytes.data(), bytes.size()));
    return bytes;
}
