/*
 * Tests the workbook reader on both file forms, the zipped XML one and the older binary one.
 * Python scripts write the sample files into a temporary folder, and the tests then load them,
 * either as written or after damaging their bytes. Damage may cost a sheet or the whole book its
 * contents, but must not yield wrong cells. The last tests go one level lower and check the limits
 * on unpacking an archive.
 */
#include "platform/spreadsheet/Book.h"

#include "platform/os/Files.h"
#include "platform/spreadsheet/ZipArchive.h"
#include "tests/support/Python.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Workbooks.h"

#include <gtest/gtest.h>

#include <random>

namespace
{

class BookTest : public testing::Test
{
protected:
    /// Packs what openpyxl does not write: other prefixes, relative targets, and the given XML of the sheets' rows.
    Book& LoadPacked(const std::vector<std::wstring>& sheets)
    {
        const std::wstring path = m_folder.Path(L"packed.xlsx");
        std::vector arguments{path};
        arguments.insert(arguments.end(), sheets.begin(), sheets.end());
        // Each sheet has the same sheetId and the same dimension, A1:Z9, whatever its rows hold,
        // so the reader has to find sheets by their relationship and take the used range from the
        // cells. The first shared text is split into runs and carries a phonetic hint; the second
        // holds escaped characters.
        RunPython(R"(
import sys, zipfile
path, *sheets = sys.argv[1:]
def links(*entries):
    return '<Relationships>' + ''.join('<Relationship Id="%s" Type="urn:t/%s" Target="%s"/>' % entry
                                       for entry in entries) + '</Relationships>'
with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as package:
    package.writestr('_rels/.rels', links(('a', 'officeDocument', 'main/book.xml')))
    package.writestr('main/book.xml', '<x:workbook xmlns:x="urn:x" xmlns:q="urn:q"><x:sheets>' + ''.join(
        f'<x:sheet name="S{i}" sheetId="9" q:id="s{i}"/>' for i in range(len(sheets))) + '</x:sheets></x:workbook>')
    package.writestr('main/_rels/book.xml.rels', links(
        ('t', 'sharedStrings', '/texts.xml'), *((f's{i}', 'worksheet', f'../grid/{i}.xml') for i in range(len(sheets)))))
    package.writestr('texts.xml', '<sst><si><r><t>rich</t></r><r><t> </t></r><r><rPr/><t>text</t></r>'
                                  '<rPh><t>hint</t></rPh></si><si><t>a_x000D_b_x005F_x000D__xZZZZ_</t></si></sst>')
    for i, rows in enumerate(sheets):
        package.writestr(f'grid/{i}.xml', f'<worksheet><dimension ref="A1:Z9"/><sheetData>{rows}</sheetData></worksheet>')
)",
                  arguments);
        EXPECT_TRUE(m_book->Load(path));
        return *m_book;
    }

    /// Packs an eighth of what an archive unpacks at most, all zeros, as the entry "zeros" at the given level.
    std::wstring WriteZeros(const std::wstring& name, int level)
    {
        const std::wstring path = m_folder.Path(name);
        RunPython(R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED, compresslevel=int(sys.argv[3])) as package:
    package.writestr('zeros', bytes(int(sys.argv[2])))
)",
                  {path, std::to_wstring(ZipArchive::kMaxUnpackedSize / 8), std::to_wstring(level)});
        return path;
    }

    TempFolder m_folder;
    // Reads the XML form; tests of the binary form put another book in its place before loading.
    std::unique_ptr<Book> m_book = xlCreateXMLBookW();
};

// Runs each of its tests once for each form. The parameter is a file name, whose extension decides
// which reader is made.
class BookFormTest : public BookTest, public testing::WithParamInterface<const wchar_t*>
{
protected:
    BookFormTest()
    {
        if (m_path.ends_with(L".xls"))
            m_book = xlCreateBookW();
        // Rows are listed from the first, so the cells fall in the second and fourth. The key 30
        // counts columns from 1 and is therefore column 29 for CellAt.
        WriteWorkbook(m_path, R"({'Zo\u00eb': [[], [None, 1.5, '\u00d88 \u6f22'], [], {30: -7}], 'Empty': []})");
    }

    const std::wstring m_path = m_folder.Path(GetParam());
};

TEST_P(BookFormTest, ReadsSheetsCellsAndTheUsedRange)
{
    ASSERT_TRUE(m_book->Load(m_path));
    ASSERT_EQ(m_book->SheetCount(), 2);
    EXPECT_EQ(m_book->GetSheet(-1), nullptr);
    EXPECT_EQ(m_book->GetSheet(2), nullptr);
    EXPECT_EQ(m_book->GetSheet(1)->EndRow(), 0);

    Sheet& sheet = *m_book->GetSheet(0);
    EXPECT_EQ(sheet.Name(), L"Zo\u00eb");
    // Both ends are exclusive and the indexes start at 0: the last filled row is 3 and the last
    // filled column 29, which gives 4 and 30.
    EXPECT_EQ(std::tuple(sheet.FirstRow(), sheet.EndRow(), sheet.EndColumn()), std::tuple(1, 4, 30));
    EXPECT_EQ(sheet.CellAt(1, 0).type, CellType::kEmpty);
    EXPECT_EQ(sheet.CellAt(1, 1).number, 1.5);
    EXPECT_EQ(sheet.CellAt(1, 2).text, L"\u00d88 \u6f22");
    EXPECT_EQ(sheet.CellAt(3, 29).number, -7);
    EXPECT_EQ(sheet.CellAt(4, 0).type, CellType::kEmpty);
}

TEST_P(BookFormTest, RefusesWhatIsNotAWorkbook)
{
    const Bytes whole = *HNx::ReadFile(m_path);
    // Cuts the file to nothing, to less than a header, and to a part that starts correctly but
    // breaks off.
    for (const size_t length : {size_t{0}, size_t{10}, whole.size() / 8})
    {
        ASSERT_TRUE(HNx::SaveFile(m_path, ByteView(whole).first(length)));
        EXPECT_FALSE(m_book->Load(m_path)) << length;
        EXPECT_EQ(m_book->SheetCount(), 0);
    }
    EXPECT_FALSE(m_book->Load(m_folder.Path(L"missing")));
    EXPECT_FALSE(m_book->Load(m_folder.Path()));
}

INSTANTIATE_TEST_SUITE_P(Forms, BookFormTest, testing::Values(L"book.xlsx", L"book.xls"));

TEST_F(BookTest, ReadsEveryKindOfCell)
{
    // No row or cell here says where it stands, so they are placed one after another from the
    // first row and column.
    Sheet& sheet = *LoadPacked({LR"(<row><c t="s"><v>0</v></c><c t="s"><v>1</v></c>
        <c t="inlineStr"><is><t>inline</t></is></c><c t="str"><f>A1</f><v>cached</v></c><c><f>1+1</f><v>2E0</v></c>
        <c t="b"><v>1</v></c><c t="e"><v>#N/A</v></c><c s="3"/></row>)"})
                        .GetSheet(0);

    EXPECT_EQ(sheet.CellAt(0, 0).text, L"rich text");
    // The escape _x000D_ stands for a carriage return and _x005F_ for an underscore, so the second
    // sequence yields the literal text _x000D_ and is not decoded again. ZZZZ is no hexadecimal
    // number, so that part stays as it is.
    EXPECT_EQ(sheet.CellAt(0, 1).text, L"a\rb_x000D__xZZZZ_");
    EXPECT_EQ(sheet.CellAt(0, 2).text, L"inline");
    EXPECT_EQ(sheet.CellAt(0, 3).text, L"cached");
    EXPECT_EQ(sheet.CellAt(0, 4).number, 2);
    EXPECT_TRUE(sheet.CellAt(0, 5).boolean);
    EXPECT_EQ(sheet.CellAt(0, 6).type, CellType::kError);
    // A cell with a style but no value is blank rather than empty, and still counts towards the
    // used range, hence the end column of 8.
    EXPECT_EQ(sheet.CellAt(0, 7).type, CellType::kBlank);
    EXPECT_EQ(sheet.EndColumn(), 8);
}

TEST_F(BookTest, PlacesCellsThatAreFarApartOrOutOfOrder)
{
    // The first cell is the last one a sheet can have, so storage for the full rectangle would
    // need 1,048,576 times 16,384 cells. The next row has no number and takes row 2 from its
    // cells. The cell after C2 has no reference and becomes D2, and the later D2 with 9 does not
    // replace it. The last row follows as row 3.
    Sheet& sheet = *LoadPacked({LR"(<row r="1048576"><c r="XFD1048576"><v>1</v></c></row>
        <row><c r="C2"><v>2</v></c><c><v>3</v></c><c r="A2"><v>4</v></c><c r="D2"><v>9</v></c></row>
        <row><c><v>5</v></c></row>)"})
                        .GetSheet(0);

    EXPECT_EQ(std::tuple(sheet.FirstRow(), sheet.EndRow(), sheet.EndColumn()), std::tuple(1, 1'048'576, 16'384));
    EXPECT_EQ(sheet.CellAt(1'048'575, 16'383).number, 1);
    EXPECT_EQ(sheet.CellAt(1, 3).number, 3);
    EXPECT_EQ(sheet.CellAt(1, 0).number, 4);
    EXPECT_EQ(sheet.CellAt(2, 0).number, 5);
}

TEST_F(BookTest, ADamagedSheetHasNoCellsAndSparesTheOthers)
{
    // After the sound first sheet come an unclosed row, row numbers just outside 1 to 1,048,576, a
    // column one past XFD, a column name too long for an integer, a cell that contradicts its row,
    // indexes outside the two shared texts, and numbers in a form that is not accepted.
    std::vector<std::wstring> sheets{L"",
                                     L"<row>",
                                     LR"(<row r="0"/>)",
                                     LR"(<row r="1048577"/>)",
                                     LR"(<row r="2"><c r="XFE2"/></row>)",
                                     LR"(<row r="2"><c r="ZZZZZZZZZZZZZZZ2"/></row>)",
                                     LR"(<row r="2"><c r="A3"/></row>)",
                                     LR"(<row><c t="s"><v>2</v></c></row>)",
                                     LR"(<row><c t="s"><v>-1</v></c></row>)",
                                     LR"(<row><c><v>1,5</v></c></row>)",
                                     LR"(<row><c><v>nan</v></c></row>)"};
    // Gives each sheet a good cell ahead of the damage, so an end row of 0 shows that cells
    // already read are dropped too.
    for (std::wstring& rows : sheets)
        rows.insert(0, L"<row><c><v>1</v></c></row>");

    Book& book = LoadPacked(sheets);
    ASSERT_EQ(book.SheetCount(), std::ssize(sheets));
    for (int32_t index = 0; index < book.SheetCount(); ++index)
        EXPECT_EQ(book.GetSheet(index)->EndRow(), index == 0 ? 1 : 0) << sheets[index];
}

TEST_F(BookTest, AMutatedFileGivesTheTrueCellOrNone)
{
    const std::wstring path = m_folder.Path(L"book.xlsx");
    WriteWorkbook(path, "{'S': [['text', 1.5]] * 20}");
    const Bytes whole = *HNx::ReadFile(path);

    std::mt19937 random(9);
    for (int round = 0; round < 500; ++round)
    {
        Bytes mutated = whole;
        // The XOR value lies between 1 and 255 and never 0, so the byte really changes.
        mutated[random() % mutated.size()] ^= static_cast<uint8_t>(1 + random() % 255);
        ASSERT_TRUE(HNx::SaveFile(path, mutated));
        // Refusing the file or the sheet is a fair answer. Damage can also hit bytes that do not
        // matter, and then the last of the 20 rows must still be right.
        if (!m_book->Load(path) || m_book->SheetCount() == 0 || m_book->GetSheet(0)->EndRow() == 0)
            continue;
        EXPECT_EQ(m_book->GetSheet(0)->CellAt(19, 0).text, L"text") << round;
        EXPECT_EQ(m_book->GetSheet(0)->CellAt(19, 1).number, 1.5) << round;
    }
}

TEST_F(BookTest, ALargeBinaryBookKeepsTextsThatSpanRecords)
{
    const std::wstring path = m_folder.Path(L"book.xls");
    // A record of this format holds at most 8,224 bytes, so texts of 3,000 characters have to run
    // on into continuation records. Odd rows use a character that needs two bytes, so both
    // encodings meet such breaks.
    WriteWorkbook(path, R"({'S': [[str(i) + 'x\u6f22'[i % 2] * 3000, i, i + 0.5] for i in range(300)]})");
    m_book = xlCreateBookW();
    ASSERT_TRUE(m_book->Load(path));
    for (int32_t row = 0; row < 300; ++row)
    {
        EXPECT_TRUE(m_book->GetSheet(0)->CellAt(row, 0).text ==
                    std::to_wstring(row) + std::wstring(3000, L"x\u6f22"[row % 2]));
        EXPECT_EQ(m_book->GetSheet(0)->CellAt(row, 2).number, row + 0.5);
    }
}

TEST_F(BookTest, ABinaryBookWhoseRecordsClaimTooMuchIsRefused)
{
    using namespace std::string_view_literals;
    const std::wstring path = m_folder.Path(L"book.xls");
    WriteWorkbook(path, "{'Sheet': [['text']]}");
    const std::string whole = m_folder.Read(L"book.xls");
    m_book = xlCreateBookW();
    // Shows that the undamaged file loads; otherwise the refusals below would prove nothing.
    ASSERT_TRUE(m_book->Load(path));

    // Each is what to look for, and how far after it a byte becomes large.
    const std::pair<std::string_view, size_t> claims[] = {
        {"\x00\x02\x0E\x00"sv, 11}, // the number of rows
        {"\xFC\x00\x0F\x00"sv, 10}, // the number of shared texts
        {"\x04\x00\x00text"sv, 1},  // the length of one
        {"\x05\x00Sheet"sv, 0},     // the length of the sheet's name
    };
    for (const auto& [mark, distance] : claims)
    {
        std::string damaged = whole;
        ASSERT_NE(whole.find(mark), whole.npos);
        // The distance counts from the start of the mark. For the third claim it hits the high
        // byte of the length 4, which becomes 0x0F04, or 3,844 characters; for the fourth, the
        // length 5 becomes 15.
        damaged[whole.find(mark) + distance] = 0x0F;
        EXPECT_FALSE(m_book->Load(m_folder.Write(L"book.xls", damaged))) << distance;
    }
}

TEST_F(BookTest, AnEntryWithABadHeaderIsRefusedQuietly)
{
    WriteWorkbook(m_folder.Path(L"book.xlsx"), "{'S': [[1]]}");
    std::string file = m_folder.Read(L"book.xlsx");
    // Spoils the signature of each entry's local header and ends when none is left. The central
    // directory has a signature of its own and stays intact, so the entries are still listed.
    for (size_t header; (header = file.find("PK\3\4")) != file.npos;)
        file[header] = 'Q';

    testing::internal::CaptureStderr();
    EXPECT_FALSE(m_book->Load(m_folder.Write(L"book.xlsx", file)));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(BookTest, AnArchiveUnpacksOnlySoMuch)
{
    ZipArchive archive(WriteZeros(L"bomb.zip", 1));
    // Eight times an eighth reaches the limit exactly, and the ninth call is refused. The limit
    // thus covers all that one archive object unpacks, even when it is the same entry again.
    for (int round = 0; round < 8; ++round)
        EXPECT_EQ(archive.Unpack("zeros").value_or(Bytes()).size(), ZipArchive::kMaxUnpackedSize / 8);
    EXPECT_FALSE(archive.Unpack("zeros"));
}

TEST_F(BookTest, AnEntryPackedAsTightlyAsDeflateCanStillUnpacks)
{
    // Zeros at the highest level come close to the most that deflate can pack into a byte, which is the most that an
    // entry may claim against its packed data.
    ZipArchive archive(WriteZeros(L"tight.zip", 9));
    EXPECT_EQ(archive.Unpack("zeros").value_or(Bytes()).size(), ZipArchive::kMaxUnpackedSize / 8);
}

} // namespace
