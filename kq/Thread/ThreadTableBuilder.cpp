#include "kq/Thread/ThreadTableBuilder.h"

#include "kq/Thread/ThreadTable.h"

#include <utility>

namespace
{

enum ParallelField : int32_t
{
    kSize = 1,
    kSizeSuffix = 2,
    kDesignation = 3,
    kCustomDesignation = 4,
    kTpiOrPitch = 5,
    kClass = 6,
    kFirstDiameter = 7,
    kLastDiameter = 12,
    kLastText = 13,
    kDepth = 14,
    kRunout = 15
};

constexpr int32_t kLastExternalColumn = 13;
constexpr int32_t kInternalColumnOffset = 8;
constexpr int32_t kParallelColumnCount = 23;

enum TaperColumn : int32_t
{
    kTaperDesignation = 1,
    kTaperCustomDesignation = 2,
    kTaperText1 = 3,
    kTaperTpi = 4,
    kTaperPitch = 5,
    kTaperDepth = 21,
    kTaperRunout = 22
};

constexpr int32_t kTaperColumnCount = 22;

} // namespace

ThreadTableBuilder::ThreadTableBuilder(ThreadTable& table, TableErrors& errors) : m_table(table), m_errors(errors)
{
    m_parallelRow.m_table = &table;
    m_taperRow.m_table = &table;
}

int32_t ThreadTableBuilder::ColumnCount() const
{
    return m_table.isTaper ? kTaperColumnCount : kParallelColumnCount;
}

void ThreadTableBuilder::AddRow(std::span<const std::wstring> cells)
{
    const std::wstring blank;
    for (int32_t column = 1; column <= ColumnCount(); ++column)
    {
        const std::wstring& text = column <= std::ssize(cells) ? cells[column - 1] : blank;
        if (!text.empty())
            m_rowEmitted = false;
        OnCell(column, text);
    }
}

void ThreadTableBuilder::PurgeConflictingCustomDesignations()
{
    std::vector<std::pair<std::wstring, std::wstring>> conflicts;
    for (const auto& [custom, designation] : m_table.customToDesignation)
    {
        if (IsKnownDesignation(custom) && m_table.designationToCustom.contains(custom))
        {
            NoteConflict(kCustomDesignationIsADesignation, custom);
            conflicts.emplace_back(designation, custom);
        }
    }
    for (const auto& [designation, custom] : conflicts)
    {
        m_table.designationToCustom.erase(designation);
        m_table.customToDesignation.erase(custom);
    }
}

void ThreadTableBuilder::OnCell(int32_t column, const std::wstring& text)
{
    if (m_table.isTaper)
    {
        SetTaperCell(column, text);
        if (column == kTaperColumnCount && !std::exchange(m_rowEmitted, true))
        {
            Emit(m_taperRow, false);
            Emit(m_taperRow, true);
        }
        return;
    }

    const bool internal = column > kLastExternalColumn;
    SetParallelCell(internal ? column - kInternalColumnOffset : column, text, internal);
    if ((column == kLastExternalColumn || column == kParallelColumnCount) && !std::exchange(m_rowEmitted, true))
        Emit(m_parallelRow, internal);
}

void ThreadTableBuilder::SetParallelCell(int32_t field, const std::wstring& text, bool internal)
{
    KQxIFxParallelThreadRowInfo& row = m_parallelRow;
    switch (field)
    {
    case kSize:
        // Depth and runout belong to the internal thread: the external one must not inherit the previous row's.
        row.m_threadDepth.clear();
        row.m_runout.clear();
        if (!text.empty())
            row.m_sizeDesignation = text;
        break;
    case kSizeSuffix:
        row.m_sizeDesignation += text;
        break;
    case kDesignation:
        if (!text.empty())
            row.m_threadDesignation = text;
        break;
    case kCustomDesignation:
        SetCustomDesignation(row.m_threadDesignation, text);
        break;
    case kTpiOrPitch:
        row.m_tpiOrPitch = text;
        break;
    case kClass:
        row.m_threadClass = text;
        break;
    case kLastText:
        row.m_texts.back() = text;
        break;
    case kDepth:
        row.m_threadDepth = text;
        break;
    case kRunout:
        row.m_runout = text;
        break;
    default:
        // The sheet lists the diameters of an internal thread from the smallest up.
        row.m_texts[internal ? kLastDiameter - field : field - kFirstDiameter] = text;
    }
}

void ThreadTableBuilder::SetTaperCell(int32_t column, const std::wstring& text)
{
    KQxIFxTaperThreadRowInfo& row = m_taperRow;
    switch (column)
    {
    case kTaperDesignation:
        row.m_sizeDesignation = text;
        break;
    case kTaperCustomDesignation:
        SetCustomDesignation(row.m_sizeDesignation, text);
        break;
    case kTaperText1:
    case kTaperTpi:
        row.m_texts[column - kTaperText1] = text;
        break;
    case kTaperPitch:
        row.m_soCalledPitch = text;
        break;
    case kTaperDepth:
        row.m_threadDepth = text;
        break;
    case kTaperRunout:
        row.m_runout = text;
        break;
    default:
        // The pitch lies among the texts without being one.
        row.m_texts[column - kTaperText1 - 1] = text;
    }
}

template <typename Row>
void ThreadTableBuilder::Emit(const Row& builder, bool internal)
{
    auto row = std::make_unique<Row>(builder);
    row->SetIsInternal(internal);
    m_knownDesignations.insert(row->GetThreadDesignation());
    (internal ? m_table.internalRows : m_table.externalRows).push_back(std::move(row));
}

void ThreadTableBuilder::SetCustomDesignation(const std::wstring& designation, const std::wstring& custom)
{
    if (custom.empty())
        return;

    const auto mapped = m_table.designationToCustom.find(designation);
    if (mapped != m_table.designationToCustom.end())
    {
        if (mapped->second != custom)
            NoteConflict(custom == designation ? kCustomDesignationWithdrawn : kSecondCustomDesignation, designation);
        return;
    }
    if (custom == designation)
        return;

    if (IsKnownDesignation(designation))
        NoteConflict(kCustomDesignationTooLate, designation);
    else if (m_table.customToDesignation.emplace(custom, designation).second)
        m_table.designationToCustom.emplace(designation, custom);
    else
        NoteConflict(kCustomDesignationTaken, custom);
}

bool ThreadTableBuilder::IsKnownDesignation(const std::wstring& designation) const
{
    return m_knownDesignations.contains(designation);
}

void ThreadTableBuilder::NoteConflict(const HNxError& error, const std::wstring& text)
{
    m_errors.emplace_back(error, m_table.familyName, text);
}
