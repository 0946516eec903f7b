/*
 * Converts hatch patterns to and from .pat text, as whole files or as single patterns held in a
 * list of lines. Reading a file runs every line through PatternReader, which collects a header and
 * its line families and hands over the pattern once the next header or the end of the text closes
 * it. The raw form covers just one pattern but uses the same line parser and the same completeness
 * test. Writing finds patterns by id and formats them as they are stored, without turning or
 * scaling.
 */
#include "kq/stylekinds/KQxHatchPatternManager.h"
#include "kq/stylekinds/PatSyntax.h"
#include "platform/os/Files.h"
#include "platform/util/HNxString.h"

namespace
{

/// Only the solid fill can do without lines.
bool IsComplete(const std::wstring& name, const KQxHatchPattern::Lines& lines)
{
    return !lines.empty() || name == KQxHatchPattern::SOLID_PATTERN;
}

// The new entry is added before the line is parsed, so a bad line leaves a half-filled family at
// the end. Callers must discard the whole list on false.
bool AppendFamily(std::string_view line, KQxHatchPattern::Lines& families)
{
    return PatSyntax::ParsePatternLine(line, families.emplace_back());
}

/// Gathers the lines of a file into patterns.
class PatternReader
{
public:
    explicit PatternReader(KQxHatchPatternManager::Patterns& patterns) : m_patterns(patterns) {}

    void Read(std::string_view text)
    {
        while (!text.empty())
            ReadLine(PatSyntax::Trim(PatSyntax::TakeLine(text)));
        // No header follows the last pattern, so it has to be closed here.
        FinishPattern();
    }

private:
    void ReadLine(std::string_view line)
    {
        // Blank lines and comments may stand between the data lines of a pattern without ending or
        // spoiling it.
        if (line.empty() || line.starts_with(PatSyntax::kCommentMark))
            return;
        if (line.starts_with(PatSyntax::kHeaderMark))
        {
            // Must come before the header is parsed, since that overwrites the name and
            // description of the pattern still being gathered.
            FinishPattern();
            m_isValid = PatSyntax::ParsePatternHeader(line.substr(1), m_header);
        }
        else if (m_isValid)
        {
            // One bad line drops the whole pattern: the lines after it are skipped until another
            // header sets the flag again.
            m_isValid = AppendFamily(line, m_families);
        }
    }

    void FinishPattern()
    {
        if (m_isValid && IsComplete(m_header.Name(), m_families))
            m_patterns.emplace_back(m_header.Name(), m_header.Description(), m_families);
        // Cleared for a rejected pattern too, or its families would end up in the next one.
        m_families.clear();
    }

    KQxHatchPatternManager::Patterns& m_patterns;
    KQxHatchPattern m_header;
    KQxHatchPattern::Lines m_families;
    bool m_isValid = false; ///< Whether a header was read, and nothing bad since.
};

} // namespace

bool KQxHatchPatternManager::ParsePatternFile(const std::wstring& path, Patterns& patterns)
{
    const auto text = HNx::ReadTextFile(path);
    if (text)
        PatternReader(patterns).Read(PatSyntax::UpToEndMark(*text));
    return text.has_value();
}

bool KQxHatchPatternManager::ExportHatchPatterns(const Ids& ids, const std::wstring& path) const
{
    if (ids.empty())
        return false;

    std::string text;
    const auto writeLine = [&text](std::wstring_view line) { text.append(HNx::MakeNarrowString(line)).append("\r\n"); };
    for (const uint32_t id : ids)
    {
        const KQxHatchPattern* pattern = Find(id);
        if (!pattern)
            continue;
        writeLine(PatSyntax::FormatPatternHeader(*pattern));
        for (const KQxHatchPatternLine& family : pattern->PatternLines())
            writeLine(PatSyntax::FormatPatternLine(family, L", "));
    }
    // The text is complete before the file is touched.
    return static_cast<bool>(HNx::SaveFile(path, text));
}

bool KQxHatchPatternManager::PatternFromRawData(const RawPattern& raw, KQxHatchPattern& pattern)
{
    // The test for an empty header line also protects substr(1) below, which throws on an empty
    // string.
    if (raw.empty() || raw.front().empty())
        return false;
    // Any character serves as the header's mark.
    if (!PatSyntax::ParsePatternHeader(HNx::MakeNarrowString(raw.front().substr(1)), pattern))
        return false;

    KQxHatchPattern::Lines families;
    for (const std::wstring& line : std::span(raw).subspan(1))
    {
        if (!AppendFamily(HNx::MakeNarrowString(line), families))
            return false;
    }
    if (!families.empty())
        pattern.PatternLines(families);
    return IsComplete(pattern.Name(), families);
}

bool KQxHatchPatternManager::GetRawPattern(uint32_t id, RawPattern& raw) const
{
    // Insisting on an empty list ensures that the header becomes its first line, where
    // PatternFromRawData expects it.
    const KQxHatchPattern* pattern = Find(id);
    if (!pattern || !raw.empty())
        return false;
    raw.push_back(PatSyntax::FormatPatternHeader(*pattern));
    for (const KQxHatchPatternLine& family : pattern->PatternLines())
        raw.push_back(PatSyntax::FormatPatternLine(family, L","));
    return true;
}
