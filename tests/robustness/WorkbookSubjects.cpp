#include "platform/database/DMeInterfaceSet.h"
#include "platform/interfaces/IFxFastenerDatabase.h"
#include "platform/interfaces/IFxThreadDatabase.h"
#include "platform/spreadsheet/Book.h"
#include "platform/util/HNxString.h"
#include "tests/robustness/Subjects.h"
#include "tests/support/Workbooks.h"

namespace
{

using Entries = std::vector<std::pair<std::string, std::string>>;

constexpr char kSheets[] = R"({
    'Metric': [['MP', 'Metric', None, 'Order 1'], [], ['Size'], [6, None, 'M6x1', 'M6', 1, '6g', 5.974, 5.794],
               [8, 'ø', 'M8x1.25', True, 1.25, '6g', 7.972, -7.76]],
    'Pipe': [['ITN', None, None, 'Order 2'], [], [], ['1/8-27 NPT', None, 0.405, 27, 0.037]]})";

/// A workbook with what other writers use too: shared and rich texts, and cells without a reference.
Entries SampleEntries()
{
    const auto relationship = [](const std::string& id, const std::string& type, const std::string& target) {
        return "<Relationship Id=\"" + id + "\" Type=\"/" + type + "\" Target=\"" + target + "\"/>";
    };
    const auto relationships = [](const std::string& list) { return "<Relationships>" + list + "</Relationships>"; };
    return {
        {"xl/sheet.xml",
         R"(<worksheet><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c>)"
         R"(<c r="D1" t="str"><v>Order 1</v></c></row><row r="4"><c r="A4"><v>6</v></c><c r="B4" t="b"><v>1</v></c>)"
         R"(<c r="C4" t="s"><v>2</v></c><c t="inlineStr"><is><t>M6</t></is></c><c><v>1</v></c><c t="s"><v>3</v></c>)"
         R"(<c r="G4"><v>5.974</v></c><c r="N4" t="e"><v>#N/A</v></c></row><row><c r="A5"><v>8</v></c>)"
         R"(<c r="C5" t="str"><v>M8</v></c><c r="E5"><v>1.25</v></c><c t="s"><v>3</v></c></row></sheetData></worksheet>)"},
        {"xl/texts.xml", R"(<sst count="4"><si><t>MP</t></si><si><t>ITN</t></si>)"
                         R"(<si><r><t>M6</t></r><r><t>_x0078_1</t></r></si><si><t>6g</t></si></sst>)"},
        {"xl/workbook.xml", R"(<workbook><sheets><sheet name="Metric" r:id="r1"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels", relationships(relationship("r1", "worksheet", "sheet.xml") +
                                                     relationship("r2", "sharedStrings", "/xl/texts.xml"))},
        {"_rels/.rels", relationships(relationship("r1", "officeDocument", "xl/workbook.xml"))},
    };
}

std::string LittleEndian(uint64_t number, size_t byteCount)
{
    std::string bytes;
    for (; byteCount > 0; --byteCount, number >>= 8)
        bytes += static_cast<char>(number);
    return bytes;
}

uint32_t Checksum(std::string_view bytes)
{
    constexpr uint32_t kPolynomial = 0xEDB88320;
    uint32_t sum = UINT32_MAX;
    for (const char byte : bytes)
    {
        sum ^= static_cast<uint8_t>(byte);
        for (int bit = 0; bit < 8; ++bit)
            sum = sum >> 1 ^ (sum & 1) * kPolynomial;
    }
    return ~sum;
}

/// A zip file whose entries are not compressed. All fields that it does not name are zero.
std::string Zip(const Entries& entries)
{
    const auto zeros = [](size_t count) { return std::string(count, '\0'); };
    const std::string version = LittleEndian(20, 2);
    std::string file;
    std::string directory;
    for (const auto& [name, content] : entries)
    {
        const std::string size = LittleEndian(content.size(), 4);
        const std::string header =
            version + zeros(8) + LittleEndian(Checksum(content), 4) + size + size + LittleEndian(name.size(), 4);
        directory += "PK\1\2" + version + header + zeros(10) + LittleEndian(file.size(), 4) + name;
        file += "PK\3\4" + header + name + content;
    }
    const std::string count = LittleEndian(entries.size(), 2);
    return file + directory + "PK\5\6" + zeros(4) + count + count + LittleEndian(directory.size(), 4) +
           LittleEndian(file.size(), 4) + zeros(2);
}

bool ReadThreads()
{
    IFxThreadDatabase& threads = *DMe::StaticInterface<IFxThreadDatabase>();
    threads.Reset();
    bool hasRows = false;
    for (const std::wstring& type : threads.GetThreadTypes())
    {
        for (const std::wstring& size : threads.GetSizeDesignations(type, false))
        {
            for (const std::wstring& designation : threads.GetThreadDesignations(type, size, false))
            {
                const std::unique_ptr<IFxThreadRowInfo> row(threads.FindRow(type, designation, L"6g", false));
                hasRows |= row && row->GetAxialPitchInCm() + row->GetRadialDepthInCm() > 0.0;
            }
        }
    }
    return hasRows;
}

bool ReadFasteners()
{
    IFxFastenerDatabase& fasteners = *DMe::StaticInterface<IFxFastenerDatabase>();
    fasteners.Reset();
    bool hasRows = false;
    for (const std::wstring& type : fasteners.GetFastenerTypes())
        hasRows |= !fasteners.GetColumn1Values(type).empty();
    return hasRows;
}

} // namespace

Reader XmlWorkbook(const TempFolder& folder)
{
    WriteWorkbook(folder.Path(L"Good.xlsx"), kSheets);
    const std::vector files{folder.Read(L"Good.xlsx"), Zip(SampleEntries())};
    const auto damage = [files](Mutator& mutator) {
        if (mutator.OneIn(3))
            return Input{0, mutator.Binary(mutator.AnyOf(files))};
        Entries entries = SampleEntries();
        std::string& xml = (mutator.OneIn(2) ? entries.front() : mutator.AnyOf(entries)).second;
        xml = mutator.Xml(xml);
        return Input{0, Zip(entries)};
    };
    return {files, damage, [&folder](const Input& input, Mutator& mutator) {
                const bool isClearance = mutator.OneIn(4);
                folder.Write(isClearance ? L"DesignData/XLS/Default/Clearance.xlsx"
                                         : L"DesignData/XLS/Default/Thread.xlsx",
                             input.bytes);
                return isClearance ? ReadFasteners() : ReadThreads();
            }};
}

Reader BinaryWorkbook(const TempFolder& folder)
{
    WriteWorkbook(folder.Path(L"Good.xls"), kSheets);
    CompoundStorage root = ReadCompoundFile(folder.Path(L"Good.xls")).value();

    // Most of the stream is padding, in which damage would be wasted.
    Bytes& records = root.streams.at(L"Workbook");
    constexpr size_t kLastRecordSize = 4;
    records.resize(HNx::AsText(records).find_last_not_of('\0') + kLastRecordSize);
    const DamageableStreams streams({root});

    const auto damage = [&folder, streams, file = folder.Read(L"Good.xls")](Mutator& mutator) {
        if (mutator.OneIn(3))
            return Input{0, mutator.Binary(file)};
        streams.Write(folder.Path(L"Bad.xls"), streams.Damage(mutator));
        return Input{0, folder.Read(L"Bad.xls")};
    };
    return {{folder.Read(L"Good.xls")}, damage, [&folder](const Input& input, Mutator&) {
                const std::unique_ptr<Book> book = xlCreateBookW();
                book->Load(folder.Write(L"Bad.xls", input.bytes));
                bool hasCells = false;
                for (int32_t index = 0; Sheet* sheet = book->GetSheet(index); ++index)
                {
                    for (int32_t column = 0; column < sheet->EndColumn(); ++column)
                        hasCells |= sheet->CellAt(sheet->EndRow() - 1, column).type != CellType::kEmpty;
                }
                return hasCells;
            }};
}
