/*
 * Answers for one fastener row from its own cell texts and, for type and units, from the table it
 * points at.
 */
#include "kq/Thread/FastenerTable.h"

namespace
{

constexpr size_t kLastRepeatedColumn = 3;

} // namespace

std::wstring KQxIFxFastenerRowInfo::GetFastenerType() const
{
    return m_table ? m_table->typeName : std::wstring();
}

bool KQxIFxFastenerRowInfo::IsMetric() const
{
    return !m_table || !m_table->isInch;
}

bool KQxIFxFastenerRowInfo::GetRowTexts(std::wstring& type, ColumnTexts& columns) const
{
    type = GetFastenerType();
    columns = m_columns;
    return true;
}

void KQxIFxFastenerRowInfo::OnCell(size_t column, const std::wstring& text)
{
    // A blank from column 4 on does overwrite, so a reused row drops its earlier text there.
    if (column > kLastRepeatedColumn || !text.empty())
        m_columns[column - 1] = text;
}
