#include "tests/robustness/Mutator.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>
#include <vector>

namespace
{

constexpr uint32_t kAwkwardIntegers[] = {0,          1,          2,          0x7F,       0x80,      0xFF,
                                         0x100,      0x7FFF,     0x8000,     0xFFFF,     0x10000,   0x4000000,
                                         0x10000000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFE, 0xFFFFFFFF};
constexpr double kAwkwardDoubles[] = {-1.0, 1e308, 5e-324, std::numeric_limits<double>::infinity(),
                                      std::numeric_limits<double>::quiet_NaN()};
constexpr const char* kAwkwardTexts[] = {"",
                                         " ",
                                         "0",
                                         "1",
                                         "2",
                                         "-1",
                                         "18",
                                         "255",
                                         "65535",
                                         "65536",
                                         "1000000",
                                         "2147483647",
                                         "-2147483648",
                                         "4294967295",
                                         "9223372036854775807",
                                         "99999999999999999999999",
                                         "1e308",
                                         "-1e999",
                                         "1e-320",
                                         "nan",
                                         "inf",
                                         "1/0",
                                         "{}",
                                         "%s%n",
                                         "../..",
                                         "\\",
                                         ":",
                                         ",",
                                         "(",
                                         "[",
                                         "=",
                                         "*",
                                         "_x0000_",
                                         "&#10;",
                                         "&#xD800;",
                                         "\xF0\x9F\x94\xA9",
                                         "\xFF"};

constexpr size_t kLongText = 5000;

struct Span
{
    size_t start = 0;
    size_t size = 0;
};

std::string Copy(const std::string& text, Span span)
{
    return text.substr(span.start, span.size);
}

std::string Repeat(const std::string& text, size_t count)
{
    std::string repeated;
    while (count-- > 0)
        repeated += text;
    return repeated;
}

template <class T>
void Overwrite(std::string& bytes, size_t position, T value)
{
    std::memcpy(&bytes[position], &value, std::min(sizeof value, bytes.size() - position));
}

/// Words and numbers; every other character stands alone.
std::vector<Span> TokensOf(const std::string& text)
{
    const auto isInWord = [&](size_t at) { return std::isalnum(static_cast<uint8_t>(text[at])) || text[at] == '.'; };
    std::vector<Span> tokens;
    for (size_t at = 0; at < text.size(); ++at)
    {
        if (at > 0 && isInWord(at) && isInWord(at - 1))
            ++tokens.back().size;
        else
            tokens.push_back({at, 1});
    }
    return tokens;
}

struct Markup
{
    explicit Markup(const std::string& xml)
    {
        std::vector<size_t> open;
        size_t previousEnd = 0;
        for (size_t start, end; (end = xml.find('>', start = xml.find('<', previousEnd))) != xml.npos;)
        {
            if (xml[start + 1] == '/' && !open.empty())
            {
                if (xml.rfind('<', previousEnd - 1) == open.back())
                    values.push_back({previousEnd, start - previousEnd});
                elements.push_back({open.back(), end + 1 - open.back()});
                open.pop_back();
            }
            else if (xml[end - 1] == '/')
                elements.push_back({start, end + 1 - start});
            else if (std::isalpha(static_cast<uint8_t>(xml[start + 1])))
                open.push_back(start);
            AddAttributes(xml, start, end);
            previousEnd = end + 1;
        }
    }

    void AddAttributes(const std::string& xml, size_t start, size_t end)
    {
        for (size_t quote, close; (close = xml.find('"', (quote = xml.find('"', start)) + 1)) < end && quote < close;)
        {
            const size_t name = std::min(xml.rfind(' ', quote), quote);
            attributes.push_back({name, close + 1 - name});
            values.push_back({quote + 1, close - quote - 1});
            start = close + 1;
        }
    }

    std::vector<Span> elements;
    std::vector<Span> attributes;
    std::vector<Span> values; ///< Of attributes, and of elements without children.
};

} // namespace

Mutator::Mutator(uint32_t seed, uint32_t input) : m_random(uint64_t{seed} << 32 | input), m_isIdle(input == 0) {}

std::string Mutator::Binary(std::string sample)
{
    return Repeatedly(&Mutator::ChangeBytes, std::move(sample));
}

std::string Mutator::Text(std::string sample)
{
    return Repeatedly(&Mutator::ChangeText, std::move(sample));
}

std::string Mutator::Xml(std::string sample)
{
    return Repeatedly(&Mutator::ChangeXml, std::move(sample));
}

std::string Mutator::Repeatedly(void (Mutator::*change)(std::string&), std::string sample)
{
    constexpr size_t kMaxSize = 1 << 17;
    for (bool again = !m_isIdle; again && !sample.empty() && sample.size() < kMaxSize; again = OneIn(2))
        (this->*change)(sample);
    return sample;
}

void Mutator::ChangeBytes(std::string& bytes)
{
    const size_t at = Below(bytes.size());
    const size_t from = Below(bytes.size());
    const std::string run = bytes.substr(from, 1 + Below(32));
    switch (Below(14))
    {
    case 0:
        return bytes.resize(at);
    case 1:
        return void(bytes.erase(at, run.size()));
    case 2:
        return void(bytes.insert(at, run));
    case 3:
        return void(bytes.replace(at, run.size(), run));
    case 4:
    case 5:
        return Overwrite(bytes, at, static_cast<uint8_t>(bytes[at] ^ 1 << Below(8)));
    case 6:
        return Overwrite(bytes, at, static_cast<uint16_t>(AnyOf(kAwkwardIntegers)));
    case 7:
        return Overwrite(bytes, at, AnyOf(kAwkwardIntegers));
    case 8:
        return Overwrite(bytes, at, AnyOf(kAwkwardDoubles));
    default:
        return ChangeCount(bytes);
    }
}

// A small 32-bit number is likely to be a count, a length, a kind or the index of an object.
void Mutator::ChangeCount(std::string& bytes)
{
    constexpr int kAttempts = 64;
    constexpr uint32_t kSmall = 128;
    for (int attempt = 0; attempt < kAttempts && bytes.size() >= sizeof(uint32_t); ++attempt)
    {
        const size_t at = Below(bytes.size() - sizeof(uint32_t) + 1);
        uint32_t count = 0;
        std::memcpy(&count, &bytes[at], sizeof count);
        if (count == 0 || count >= kSmall)
            continue;
        const uint32_t others[] = {0, count - 1, count + 1, static_cast<uint32_t>(Below(2 * count + 8)),
                                   AnyOf(kAwkwardIntegers)};
        return Overwrite(bytes, at, AnyOf(others));
    }
}

void Mutator::ChangeText(std::string& text)
{
    const std::vector<Span> tokens = TokensOf(text);
    const size_t first = Below(tokens.size());
    const Span token = tokens[first];
    const Span last = tokens[std::min(first + Below(12), tokens.size() - 1)];
    const Span run{token.start, last.start + last.size - token.start};
    const Span other = AnyOf(tokens);
    switch (Below(8))
    {
    case 0:
        return OneIn(2) ? text.resize(Below(text.size())) : ChangeBytes(text);
    case 1:
        return void(text.erase(run.start, run.size));
    case 2:
        return void(text.insert(other.start, Copy(text, run)));
    case 3:
        return void(text.insert(run.start, Repeat(Copy(text, run), OneIn(16) ? kLongText / run.size : 2)));
    case 4:
    case 5:
        return void(text.replace(token.start, token.size, Copy(text, other)));
    default:
        return void(text.replace(token.start, token.size, AwkwardText()));
    }
}

void Mutator::ChangeXml(std::string& xml)
{
    const Markup markup(xml);
    if (markup.elements.empty() || markup.attributes.empty() || OneIn(6))
        return ChangeText(xml);

    const Span element = AnyOf(markup.elements);
    const Span other = AnyOf(markup.elements);
    const Span attribute = AnyOf(markup.attributes);
    const Span value = AnyOf(markup.values);
    switch (Below(10))
    {
    case 0:
        return void(xml.erase(element.start, element.size));
    case 1:
        return void(xml.insert(element.start, Copy(xml, element)));
    case 2:
        return void(xml.insert(other.start, Copy(xml, element)));
    case 3:
    {
        const size_t depth = OneIn(8) ? 300 : 1;
        const std::string nested = Repeat("<a>", depth) + Copy(xml, element) + Repeat("</a>", depth);
        return void(xml.replace(element.start, element.size, nested));
    }
    case 4:
        return void(xml.erase(attribute.start, attribute.size));
    case 5:
    case 6:
        return void(xml.replace(value.start, value.size, Copy(xml, AnyOf(markup.values))));
    case 7:
        return void(xml.replace(value.start, value.size, Text(Copy(xml, value))));
    default:
        return void(xml.replace(value.start, value.size, AwkwardText()));
    }
}

std::string Mutator::AwkwardText()
{
    return OneIn(std::size(kAwkwardTexts)) ? std::string(kLongText, '7') : AnyOf(kAwkwardTexts);
}
