#include "kq/styles/FWxStyle.h"
#include "kq/styles/KQxLocalStylesManager.h"
#include "kq/styles/KQxOutgoingStyleReferencesFromSeg.h"
#include "kq/styles/KQxStyleUtil.h"
#include "platform/database/DMeSegment.h"

#include <algorithm>

namespace
{

bool IsInAnotherDatabase(const void* owner, const FWxStyle& style)
{
    const DMeDatabase* owners = DMe::DatabaseOf(owner);
    const DMeDatabase* styles = DMe::DatabaseOf(&style);
    return owners && styles && owners != styles;
}

/// Where the owner's use of the style is recorded; null when it is not.
KQxOutgoingStyleReferencesFromSeg* RecordOf(const void* owner, const FWxStyle& style)
{
    DMeSegment* segment = DMe::SegmentOf(owner);
    if (!KQxStyleUtil::CountsUses(segment) || segment == style.GetSegment())
        return nullptr;
    KQxLocalStylesManager* manager = KQxLocalStylesManager::Of(segment->Database());
    return manager ? manager->GetOutgoingStyleRefsForSegment(segment).GetTarget() : nullptr;
}

/// The counters wrap; a stored one may stand anywhere.
template <class Counter>
void Advance(Counter& counter, int64_t change)
{
    counter = static_cast<Counter>(counter + change);
}

/// A segment's record gives its uses back from the persistent count when the segment goes, so only persistent uses
/// may be recorded there: a transient one would take a use that another segment still holds.
enum class Recorded : bool
{
    kNo,
    kYes,
};

template <class Counter>
int32_t AddUse(const FWxStyle& style, Counter& counter, const void* owner, Recorded recorded)
{
    if (IsInAnotherDatabase(owner, style))
        return counter;
    if (KQxStyleUtil::CountsUses(style.GetSegment()))
        Advance(counter, 1);
    if (recorded == Recorded::kYes)
        if (KQxOutgoingStyleReferencesFromSeg* record = RecordOf(owner, style))
            record->AddUses(&style, 1);
    return counter;
}

template <class Counter>
int32_t RemoveUses(const FWxStyle& style, Counter& counter, const void* owner, uint32_t count, Recorded recorded)
{
    if (IsInAnotherDatabase(owner, style))
        return counter;
    if (KQxStyleUtil::CountsUses(style.GetSegment()))
        Advance(counter, -int64_t{count});
    if (recorded == Recorded::kYes)
        if (KQxOutgoingStyleReferencesFromSeg* record = RecordOf(owner, style))
            record->RemoveUse(&style);
    return counter;
}

} // namespace

int32_t FWxStyle::IncrementUseCount(const void* owner)
{
    return AddUse(*this, m_useCount, owner, Recorded::kYes);
}

int32_t FWxStyle::DecrementUseCount(const void* owner, uint32_t count)
{
    return RemoveUses(*this, m_useCount, owner, count, Recorded::kYes);
}

int32_t FWxStyle::IncrementTransCount(const void* owner)
{
    return AddUse(*this, m_transCount, owner, Recorded::kNo);
}

int32_t FWxStyle::DecrementTransCount(const void* owner, uint32_t count)
{
    return RemoveUses(*this, m_transCount, owner, count, Recorded::kNo);
}

void FWxStyle::ResetUseCount()
{
    m_useCount = 0;
    m_recalculateUseCount = true;
}

int32_t FWxStyle::IncrementUseCountAfterReset(const void*)
{
    if (m_recalculateUseCount)
        Advance(m_useCount, 1);
    return m_useCount;
}

int32_t FWxStyle::GetUseCount() const
{
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{m_useCount} + m_transCount, INT32_MIN, INT32_MAX));
}

bool FWxStyle::IsDeleteable() const
{
    const DMeSegment* segment = GetSegment();
    return (segment && !KQxStyleUtil::CountsUses(segment)) || (GetUseCount() == 0 && !m_isDefault);
}
