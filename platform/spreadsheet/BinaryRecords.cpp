/*
 * Takes the record stream out of a compound file and returns it once its records have been
 * checked. The checker first walks the workbook's own records, noting where sheets start and how
 * many shared texts there are, then walks the sheets, which must follow one another without gaps.
 * Next loads one record into m_content, and the Take methods consume it from the front. Records
 * that are not needed keep their length and lose their type, so the sheets' offsets stay right.
 * The first broken rule throws, and the caller gets nothing.
 */
#include "platform/spreadsheet/BinaryRecords.h"

#include "platform/database/DMeBaseStream.h"
#include "platform/storage/CompoundFile.h"
#include "platform/util/HNxException.h"

#include <algorithm>
#include <set>
#include <utility>

namespace
{

enum class RecordType : uint16_t
{
    kEnd = 0x000A,
    kDateBase = 0x0022,
    kPassword = 0x002F,
    kContinuation = 0x003C,
    kCodePage = 0x0042,
    kSheetName = 0x0085,
    kNumberRun = 0x00BD,
    kCellFormat = 0x00E0,
    kSharedTexts = 0x00FC,
    kSharedTextCell = 0x00FD,
    kDimensions = 0x0200,
    kNumberCell = 0x0203,
    kTextCell = 0x0204,
    kBooleanCell = 0x0205,
    kShortNumberCell = 0x027E,
    kNumberFormat = 0x041E,
    kBeginning = 0x0809
};

constexpr uint16_t kEighthForm = 0x0600;
constexpr uint16_t kWorksheet = 0x0010;
constexpr size_t kMaxRecordSize = 8224;

/// FreeXL keeps every cell of a sheet's range. A workbook may span this many more cells than it has bytes.
constexpr uint64_t kSpareCells = 1 << 20;

void Require(bool condition)
{
    if (!condition)
        DMeBaseStream::ThrowError();
}

/// Walks the records, and throws the stream's error at the first thing that is wrong.
class RecordChecker
{
public:
    // The sheets share one budget: a stream of 10,000 bytes may span 1,058,576 cells, of which a
    // sheet of 65,536 rows by 16 columns leaves 10,000.
    explicit RecordChecker(Bytes& records) : m_records(records), m_cellBudget(kSpareCells + records.size()) {}

    /// @return where the last sheet ends.
    size_t Check()
    {
        Begin();
        while (Next() != RecordType::kEnd)
            CheckWorkbookRecord();
        // Each sheet must begin exactly where the records before it ended: with starts at 900 and
        // 1,500, the workbook's records end at 900 and the first sheet at 1,500. A start that
        // points anywhere else is never erased and fails the check below.
        while (m_sheetStarts.erase(m_next) != 0)
            CheckSheet();
        Require(m_sheetStarts.empty());
        return m_next;
    }

private:
    static constexpr uint8_t kWide = 1;
    static constexpr uint8_t kHasPhonetics = 4;
    static constexpr uint8_t kHasRuns = 8;

    // Whatever the last record had left is dropped. For the header, m_content briefly spans the
    // rest of the stream, then just the record: one at 100 with 8 bytes of content puts m_next at
    // 112.
    RecordType Next()
    {
        m_start = m_next;
        m_content = ByteView(m_records).subspan(m_start);
        m_type = Take<RecordType>();
        const auto size = Take<uint16_t>();
        Require(size <= kMaxRecordSize);
        m_content = TakeBytes(size);
        m_next = m_start + sizeof m_type + sizeof size + size;
        return m_type;
    }

    ByteView TakeBytes(size_t count)
    {
        Require(count <= m_content.size());
        return std::exchange(m_content, m_content.subspan(count)).first(count);
    }

    template <class T>
    T Take()
    {
        return DMeBaseStream(TakeBytes(sizeof(T))).Read<T>();
    }

    void Begin() { Require(Next() == RecordType::kBeginning && Take<uint16_t>() == kEighthForm); }
    void Continue() { Require(Next() == RecordType::kContinuation); }

    /// Gives the current record a type that means nothing.
    void Ignore() { std::fill_n(&m_records[m_start], sizeof m_type, 0xFF); }

    void CheckWorkbookRecord()
    {
        // A nested beginning would bring an end of its own, which Check would take for the
        // workbook's.
        Require(m_type != RecordType::kPassword && m_type != RecordType::kBeginning);
        if (m_type == RecordType::kSheetName)
        {
            Require(m_sheetStarts.insert(Take<uint32_t>()).second);
            Take<uint16_t>();
            CheckPlainText(Take<uint8_t>());
        }
        else if (m_type == RecordType::kNumberFormat)
        {
            Take<uint16_t>();
            CheckPlainText(Take<uint16_t>());
        }
        else if (m_type == RecordType::kSharedTexts && m_sharedTextCount == 0)
            CheckSharedTexts();
        else if (!IsSetting())
            Ignore();
    }

    /// The records that tell a date from a number, and how texts are encoded.
    bool IsSetting() const
    {
        return ((m_type == RecordType::kDateBase || m_type == RecordType::kCodePage) && m_content.size() == 2) ||
               (m_type == RecordType::kCellFormat && m_content.size() == 20);
    }

    void CheckPlainText(size_t length)
    {
        const auto flags = Take<uint8_t>();
        Require(length > 0 && flags <= kWide);
        TakeBytes(length << flags);
    }

    void CheckSharedTexts()
    {
        Take<uint32_t>();
        // A false count cannot keep the loop going: each text takes at least 3 bytes, and the
        // stream runs out.
        m_sharedTextCount = Take<uint32_t>();
        if (m_sharedTextCount == 0)
            return Ignore();
        for (uint32_t index = 0; index < m_sharedTextCount; ++index)
            CheckSharedText();
        Require(m_content.empty());
    }

    /// A text may go on in further records. Where characters do, their width is given anew.
    void CheckSharedText()
    {
        constexpr size_t kRunSize = 4;
        if (m_content.empty())
            Continue();
        size_t length = Take<uint16_t>();
        uint8_t flags = Take<uint8_t>();
        // Both sizes are read before the loop, which overwrites flags with the first byte of a
        // further record.
        size_t extra = flags & kHasRuns ? kRunSize * Take<uint16_t>() : 0;
        extra += flags & kHasPhonetics ? Take<uint32_t>() : 0;

        // Of 100 narrow characters with 60 bytes left, 60 are taken here and 40 go on in the next
        // record; if its first byte says wide, they need 80 bytes.
        for (; length << (flags & kWide) > m_content.size(); flags = Take<uint8_t>())
        {
            Require(m_content.size() % (1 + (flags & kWide)) == 0);
            length -= m_content.size() >> (flags & kWide);
            Continue();
        }
        TakeBytes(length << (flags & kWide));
        // Runs and phonetics go on without a width byte, unlike characters.
        for (; extra > m_content.size(); Continue())
            extra -= m_content.size();
        TakeBytes(extra);
    }

    void CheckSheet()
    {
        Begin();
        const bool isWorksheet = Take<uint16_t>() == kWorksheet;
        // With no rows and columns CheckCell refuses every cell, so the range must come before the
        // cells.
        m_rows = m_columns = 0;
        m_hasDimensions = false;
        while (Next() != RecordType::kEnd)
            CheckSheetRecord();
        // Every worksheet gives its range, and FreeXL leaks memory when one does not.
        Require(m_hasDimensions || !isWorksheet);
    }

    void CheckSheetRecord()
    {
        switch (m_type)
        {
        case RecordType::kBeginning:
            return IgnoreChart();
        case RecordType::kDimensions:
            return CheckDimensions();
        case RecordType::kNumberRun:
            return CheckNumberRun();
        case RecordType::kNumberCell:
            return CheckCellOfSize(sizeof(double));
        case RecordType::kShortNumberCell:
            return CheckCellOfSize(sizeof(uint32_t));
        case RecordType::kBooleanCell:
            return CheckCellOfSize(sizeof(uint16_t));
        case RecordType::kSharedTextCell:
            CheckCell();
            // Without a table of shared texts the count is 0, and no such cell passes.
            return Require(Take<uint32_t>() < m_sharedTextCount);
        case RecordType::kTextCell:
            CheckCell();
            return CheckPlainText(Take<uint16_t>());
        default:
            return Ignore();
        }
    }

    void IgnoreChart()
    {
        // Ignore changes the bytes but not m_type, so the loop still sees the chart's end after
        // blanking it. Left in place, that end would close the sheet early.
        for (Ignore(); m_type != RecordType::kEnd; Ignore())
            Next();
    }

    void CheckDimensions()
    {
        // A second range may follow only one without rows.
        Require(m_rows == 0);
        m_hasDimensions = true;
        Take<uint32_t>();
        m_rows = Take<uint32_t>();
        Take<uint16_t>();
        m_columns = Take<uint16_t>();
        // At least one column is counted, so that a claim of four billion rows without columns
        // exceeds the budget as well.
        const uint64_t cells = uint64_t{m_rows} * std::max<uint16_t>(m_columns, 1);
        Require(cells <= m_cellBudget);
        m_cellBudget -= cells;
    }

    /// Takes the row, the column and the format. @return the column.
    uint16_t CheckCell()
    {
        const auto row = Take<uint16_t>();
        const auto column = Take<uint16_t>();
        Require(row < m_rows && column < m_columns);
        Take<uint16_t>();
        return column;
    }

    void CheckCellOfSize(size_t valueSize)
    {
        CheckCell();
        TakeBytes(valueSize);
    }

    /// Each number is followed by the format of the next, and the last by its column.
    void CheckNumberRun()
    {
        constexpr size_t kItemSize = 6;
        const uint16_t first = CheckCell();
        // Three numbers from column 2 take 18 bytes and fill columns 2 to 4, so m_columns must be
        // at least 5.
        Require(!m_content.empty() && m_content.size() % kItemSize == 0 &&
                first + m_content.size() / kItemSize <= m_columns);
    }

    Bytes& m_records;
    size_t m_start = 0;
    size_t m_next = 0;
    RecordType m_type{};
    ByteView m_content; ///< What is left of the current record.

    std::set<size_t> m_sheetStarts; ///< Of the sheets that have been named, but not yet met.
    uint32_t m_sharedTextCount = 0;
    uint64_t m_cellBudget;
    uint32_t m_rows = 0;
    uint16_t m_columns = 0;
    bool m_hasDimensions = false;
};

} // namespace

std::optional<Bytes> ReadCheckedRecords(const std::wstring& path)
{
    auto file = ReadCompoundFile(path, [](const std::wstring& name) { return name == kRecordStreamName; });
    if (!file || file->streams.empty())
        return std::nullopt;

    Bytes records = std::move(file->streams.begin()->second);
    HNxResultMessageParent messages;
    try
    {
        // Check blanks types in place and returns the end of the last sheet; what follows it is
        // cut off.
        records.resize(RecordChecker(records).Check());
        return records;
    }
    catch (const HNxException&)
    {
        messages.AbortMessages();
        return std::nullopt;
    }
}
