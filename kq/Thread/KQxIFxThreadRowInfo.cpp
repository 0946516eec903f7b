#include "kq/Thread/KQxIFxThreadRowInfo.h"

#include "kq/Lengths.h"
#include "kq/Thread/ThreadTable.h"

std::wstring KQxIFxThreadRowInfo::GetThreadFamily() const
{
    return m_table ? m_table->familyName : std::wstring();
}

std::wstring KQxIFxThreadRowInfo::GetCustomThreadFamily() const
{
    return m_table ? m_table->alias : std::wstring();
}

std::wstring KQxIFxThreadRowInfo::GetCustomThreadDesignation() const
{
    return m_table ? m_table->CustomOf(GetThreadDesignation()) : GetThreadDesignation();
}

std::wstring KQxIFxThreadRowInfo::GetSizeDesignation() const
{
    return m_sizeDesignation;
}

std::wstring KQxIFxThreadRowInfo::GetThreadClass() const
{
    return {};
}

bool KQxIFxThreadRowInfo::IsInternalThread() const
{
    return m_isInternal;
}

IFxThreadRowInfo::EUnitSystem KQxIFxThreadRowInfo::GetUnitSystem() const
{
    return m_table && m_table->isInch ? EUnitSystem::kInch : EUnitSystem::kMetric;
}

IFxThreadRowInfo::EThreadCategory KQxIFxThreadRowInfo::GetThreadCategory() const
{
    return m_table && m_table->isTaper ? EThreadCategory::kTaper : EThreadCategory::kParallel;
}

bool KQxIFxThreadRowInfo::GetParallelThreadInfo(ParallelTexts& texts) const
{
    texts = {};
    return false;
}

bool KQxIFxThreadRowInfo::GetTaperThreadInfo(TaperTexts& texts) const
{
    texts = {};
    return false;
}

bool KQxIFxThreadRowInfo::GetThreadDepth(std::wstring& depth) const
{
    depth.clear();
    return false;
}

bool KQxIFxThreadRowInfo::GetThreadRunout(std::wstring& runout) const
{
    runout.clear();
    return false;
}

bool KQxIFxThreadRowInfo::HasTpi() const
{
    return m_table && m_table->hasTpi;
}

double KQxIFxThreadRowInfo::ToCm(double length) const
{
    return length * (GetUnitSystem() == EUnitSystem::kInch ? kCmPerInch : kCmPerMillimetre);
}

void KQxIFxThreadRowInfo::SetIsInternal(bool internal)
{
    m_isInternal = internal;
}
