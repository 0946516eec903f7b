#pragma once

#include <cstdint>
#include <iterator>
#include <random>
#include <string>

/// Damages a good sample. The seed and the input's number decide everything that it does, and input 0 is the sample as
/// it is.
class Mutator
{
public:
    Mutator(uint32_t seed, uint32_t input);

    /// Cuts short, changes bits, moves runs of bytes, and puts other numbers in the place of counts and indexes.
    std::string Binary(std::string sample);

    /// Mostly exchanges words and numbers, and drops or repeats runs of them.
    std::string Text(std::string sample);

    /// Mostly keeps the markup well-formed: exchanges values, and drops, repeats, moves or nests elements.
    std::string Xml(std::string sample);

    /// These answer 0, false and the first for input 0.
    /// @{
    size_t Below(size_t limit) { return m_isIdle || limit == 0 ? 0 : m_random() % limit; }
    bool OneIn(size_t count) { return !m_isIdle && Below(count) == 0; }
    auto& AnyOf(auto& range) { return *std::next(std::begin(range), Below(std::size(range))); }
    /// @}

private:
    std::string Repeatedly(void (Mutator::*change)(std::string&), std::string sample);
    void ChangeBytes(std::string& bytes);
    void ChangeCount(std::string& bytes);
    void ChangeText(std::string& text);
    void ChangeXml(std::string& xml);
    std::string AwkwardText();

    std::mt19937_64 m_random;
    bool m_isIdle;
};
