/*
 * Reads a zipped XML workbook in two stages. Loading follows the package's relationships to the
 * workbook part, lists its sheets and gives each a callback; a sheet's own part is unpacked only
 * when that callback runs. The callback turns the rows into cells, and one value that it cannot
 * accept leaves the sheet without cells while the book stays loaded. Texts in cells are views of
 * strings that the book keeps, so they last only until the next load or the book's end.
 */
#include "platform/spreadsheet/Book.h"
#include "platform/spreadsheet/XmlPart.h"
#include "platform/spreadsheet/ZipArchive.h"
#include "platform/util/HNxString.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <deque>
#include <filesystem>
#include <map>

namespace
{

constexpr int32_t kMaxRows = 1'048'576;
constexpr int32_t kMaxColumns = 16'384;
constexpr int32_t kLetterCount = 'Z' - 'A' + 1;

/// Nothing unless the whole text is one number.
template <class Number, class... Options>
std::optional<Number> ToNumber(std::string_view text, Options... options)
{
    Number number{};
    // from_chars skips no blanks and takes no plus sign, so " 7" and "+7" give nothing, just as
    // "7x" does.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, options...);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(number) : std::nullopt;
}

struct Relationship
{
    std::string type;

    /// The name of a zip entry.
    std::string target;
};

using Relationships = std::map<std::string, Relationship, std::less<>>;

/// What a part refers to, by id. The empty name stands for the package itself.
Relationships ReadRelationships(ZipArchive& archive, const std::filesystem::path& partName)
{
    const std::filesystem::path folder = partName.parent_path();
    // "xl/workbook.xml" leads to "xl/_rels/workbook.xml.rels", and the empty name to
    // "_rels/.rels".
    const XmlPart part(archive, (folder / "_rels" / partName.filename()).generic_string() + ".rels");

    Relationships relationships;
    for (auto node = Child(part.Root(), "Relationship"); node; node = NextSibling(node, "Relationship"))
    {
        // Targets are relative to the part's folder: from "xl", "worksheets/a.xml" becomes
        // "xl/worksheets/a.xml". One that begins with "/" replaces the folder, and relative_path
        // then drops the slash, which entry names do not have.
        const auto target = (folder / node.attribute("Target").value()).lexically_normal().relative_path();
        relationships[node.attribute("Id").value()] = {node.attribute("Type").value(), target.generic_string()};
    }
    return relationships;
}

/// Goes by the end of the type, since the strict and the transitional form of a workbook begin it differently.
std::string TargetOfType(const Relationships& relationships, std::string_view typeEnding)
{
    for (const auto& [id, relationship] : relationships)
    {
        if (relationship.type.ends_with(typeEnding))
            return relationship.target;
    }
    return {};
}

std::string_view RelationshipIdOf(pugi::xml_node sheet)
{
    // The attribute is usually written "r:id", but the prefix may differ. "sheetId" does not
    // match, since the whole local name is compared.
    for (const pugi::xml_attribute attribute : sheet.attributes())
    {
        if (HasLocalName(attribute.name(), "id"))
            return attribute.value();
    }
    return {};
}

/// A character that XML cannot carry is stored as "_xHHHH_".
std::wstring DecodeText(std::string_view stored)
{
    constexpr size_t kEscapeLength = 7;

    std::wstring text;
    size_t position = stored.find("_x");
    while (position != std::string_view::npos && position + kEscapeLength <= stored.size())
    {
        // "_x000D_" gives character 13. What has been decoded is not scanned again, so
        // "_x005F_x000D_" becomes the literal text "_x000D_": the first escape yields "_", and the
        // "x000D_" left over holds no "_x".
        const auto code = ToNumber<uint16_t>(stored.substr(position + 2, 4), 16);
        if (code && stored[position + kEscapeLength - 1] == '_')
        {
            text += HNx::MakeWideString(stored.substr(0, position));
            text += static_cast<wchar_t>(*code);
            stored.remove_prefix(position + kEscapeLength);
            position = stored.find("_x");
        }
        else
            position = stored.find("_x", position + 1);
    }
    return text.empty() ? HNx::MakeWideString(stored) : text + HNx::MakeWideString(stored);
}

/// The plain text, or the runs of a rich text joined. Phonetic hints are no part of it.
std::wstring ReadRichText(pugi::xml_node item)
{
    std::wstring text = DecodeText(Child(item, "t").child_value());
    for (auto run = Child(item, "r"); run; run = NextSibling(run, "r"))
        text += DecodeText(Child(run, "t").child_value());
    return text;
}

/// Counting from 1; 0 for a number that no sheet has.
int32_t ParseRowNumber(std::string_view text)
{
    const int32_t number = ToNumber<int32_t>(text).value_or(0);
    return number >= 1 && number <= kMaxRows ? number : 0;
}

/// The column of a reference such as "AB12", counting from 1; 0 when it is malformed or lies in another row.
int32_t ParseColumnNumber(std::string_view reference, int32_t rowNumber)
{
    int32_t number = 0;
    // The bound on the number keeps it from overflowing. "ZZZ" gives 18278 and ends the loop, so a
    // fourth letter would be left over and fail as a row number. A result above kMaxColumns can
    // still be returned; ReadRow rejects it.
    while (!reference.empty() && reference.front() >= 'A' && reference.front() <= 'Z' && number <= kMaxColumns)
    {
        // Letters are digits from 1 to 26: "AB" is 1 * 26 + 2 = 28.
        number = number * kLetterCount + (reference.front() - 'A' + 1);
        reference.remove_prefix(1);
    }
    return ParseRowNumber(reference) == rowNumber ? number : 0;
}

/// A row without a number of its own lies where its first cell says, or else after the previous row.
int32_t RowNumberOf(pugi::xml_node row, int32_t previous)
{
    // A number that is present but malformed gives 0, which makes ReadCells give up the sheet; it
    // does not fall back to the previous row.
    if (const pugi::xml_attribute number = row.attribute("r"))
        return ParseRowNumber(number.value());
    const std::string_view reference = Child(row, "c").attribute("r").value();
    const size_t digits = reference.find_first_of("0123456789");
    return digits != std::string_view::npos ? ParseRowNumber(reference.substr(digits)) : previous + 1;
}

struct CellAttributes
{
    // Both are views into the parsed part, or the literal below. A cell without a type is a
    // number.
    std::string_view reference;
    std::string_view type = "n";
};

CellAttributes AttributesOf(pugi::xml_node cell)
{
    CellAttributes attributes;
    for (auto attribute = cell.first_attribute(); attribute; attribute = attribute.next_attribute())
    {
        const char* name = attribute.name();
        if ((name[0] == 'r' || name[0] == 't') && name[1] == '\0')
            (name[0] == 'r' ? attributes.reference : attributes.type) = attribute.value();
    }
    return attributes;
}

class XmlBook final : public Book
{
public:
    bool Load(const std::wstring& path) override
    {
        // Pointers to sheets and texts of cells handed out before this call are invalid after it.
        m_sheets.clear();
        m_sharedTexts.reset();
        m_inlineTexts.clear();
        m_archive = std::make_unique<ZipArchive>(path);

        // For a missing or damaged file the archive has no entries, so the root below is null, its
        // name is empty and the load fails.
        const std::string workbookName = TargetOfType(ReadRelationships(*m_archive, {}), "/officeDocument");
        const XmlPart workbook(*m_archive, workbookName);
        if (!HasLocalName(workbook.Root().name(), "workbook"))
            return false;

        const Relationships relationships = ReadRelationships(*m_archive, workbookName);
        m_sharedTextsName = TargetOfType(relationships, "/sharedStrings");
        for (auto sheet = Child(Child(workbook.Root(), "sheets"), "sheet"); sheet; sheet = NextSibling(sheet, "sheet"))
        {
            const auto found = relationships.find(RelationshipIdOf(sheet));
            // A sheet whose id leads nowhere is left out, and those after it move up by one index.
            if (found == relationships.end())
                continue;
            m_sheets.emplace_back(DecodeText(sheet.attribute("name").value()),
                                  [this, partName = found->second.target] { return ReadCells(partName); });
        }
        return true;
    }

private:
    /// One bad reference or value condemns the sheet: a table with a hole in it would be taken for a whole one.
    std::vector<Sheet::PlacedCell> ReadCells(const std::string& partName)
    {
        // The part is gone when this returns, so a text that a cell keeps must first be copied
        // into the book's own strings.
        const XmlPart part(*m_archive, partName);
        std::vector<Sheet::PlacedCell> cells;
        int32_t rowNumber = 0;
        for (auto row = Child(Child(part.Root(), "sheetData"), "row"); row; row = NextSibling(row, "row"))
        {
            rowNumber = RowNumberOf(row, rowNumber);
            // The upper bound matters for rows without a number: one that follows row 1,048,576
            // would get 1,048,577.
            if (rowNumber < 1 || rowNumber > kMaxRows || !ReadRow(row, rowNumber, cells))
                return {};
        }
        return cells;
    }

    bool ReadRow(pugi::xml_node row, int32_t rowNumber, std::vector<Sheet::PlacedCell>& cells)
    {
        int32_t columnNumber = 0;
        for (auto node = Child(row, "c"); node; node = NextSibling(node, "c"))
        {
            const auto [reference, type] = AttributesOf(node);
            // A cell without a reference follows its neighbour: after "C5" comes column 4. One
            // with a reference must name this row.
            columnNumber = reference.empty() ? columnNumber + 1 : ParseColumnNumber(reference, rowNumber);
            const std::optional<Cell> cell = ReadCell(node, type);
            if (columnNumber < 1 || columnNumber > kMaxColumns || !cell)
                return false;
            cells.push_back({rowNumber - 1, columnNumber - 1, *cell});
        }
        return true;
    }

    // Nothing means a damaged value and costs the whole sheet; a cell merely without a value is
    // blank.
    std::optional<Cell> ReadCell(pugi::xml_node node, std::string_view type)
    {
        if (type == "inlineStr")
            return Cell::Text(m_inlineTexts.emplace_back(ReadRichText(Child(node, "is"))));

        const std::string_view value = Child(node, "v").child_value();
        // Comes before the test for an empty value, so a formula that gave an empty text stays a
        // text and does not turn blank.
        if (type == "str" || type == "d")
            return Cell::Text(m_inlineTexts.emplace_back(DecodeText(value)));
        if (value.empty())
            return Cell::Blank();
        if (type == "n")
        {
            const auto number = ToNumber<double>(value);
            // from_chars also reads "inf" and "nan", hence the second test.
            return number && std::isfinite(*number) ? std::optional(Cell::Number(*number)) : std::nullopt;
        }
        if (type == "s")
        {
            const auto index = ToNumber<size_t>(value);
            const std::vector<std::wstring>& texts = SharedTexts();
            // With three shared texts, 2 is the last good index, and 3 condemns the sheet.
            return index && *index < texts.size() ? std::optional(Cell::Text(texts[*index])) : std::nullopt;
        }
        // A type not handled above gives an error cell, which does not condemn the sheet.
        return type == "b" ? Cell::Boolean(value == "1" || value == "true") : Cell::Error();
    }

    const std::vector<std::wstring>& SharedTexts()
    {
        // Unpacked once for the whole book, since each unpacking uses up some of the archive's
        // budget. The list is complete before a cell views it and must not grow afterwards. If the
        // part is missing the list is empty, and only sheets that refer to it are lost.
        if (!m_sharedTexts)
        {
            m_sharedTexts.emplace();
            const XmlPart part(*m_archive, m_sharedTextsName);
            for (auto item = Child(part.Root(), "si"); item; item = NextSibling(item, "si"))
                m_sharedTexts->push_back(ReadRichText(item));
        }
        return *m_sharedTexts;
    }

    // Kept after loading, because sheets and shared texts are unpacked later.
    std::unique_ptr<ZipArchive> m_archive;
    std::string m_sharedTextsName;
    std::optional<std::vector<std::wstring>> m_sharedTexts;
    // A deque, since adding at its end leaves the strings already there in place. A vector would
    // move them as it grows, and views of short ones would dangle.
    std::deque<std::wstring> m_inlineTexts;
};

} // namespace

std::unique_ptr<Book> xlCreateXMLBookW()
{
    return std::make_unique<XmlBook>();
}
