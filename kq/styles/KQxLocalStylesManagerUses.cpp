/*
 * Keeps, for a document, one record per segment of the styles that the segment uses elsewhere.
 * Records are found by segment GUID, while m_filedSegmentGuids remembers under which GUID a
 * segment was filed. The methods that take a segment first call ReinitializeStyleRefsMap, which
 * moves the record if that GUID has changed.
 */
#include "kq/styles/FWxStyle.h"
#include "kq/styles/KQxLocalStylesManager.h"
#include "kq/styles/KQxOutgoingStyleReferencesFromSeg.h"
#include "platform/database/DMeSegment.h"
#include "platform/interfaces/IFxDocSegment.h"

void KQxLocalStylesManager::ReinitializeStyleRefsMap(DMeSegment* segment)
{
    const auto filed = m_filedSegmentGuids.find(segment);
    if (filed == m_filedSegmentGuids.end() || filed->second == segment->Guid())
        return;
    if (const auto record = m_outgoingRefs.extract(filed->second))
        m_outgoingRefs[segment->Guid()] = record.mapped();
    m_filedSegmentGuids.erase(filed);
}

KQxLocalStylesManager::OutgoingRefs KQxLocalStylesManager::GetOutgoingStyleRefsForSegment(DMeSegment* segment)
{
    if (!segment)
        return nullptr;
    // Must precede the lookup. If the segment was filed under GUID A and now has B, the record
    // moves from A to B; otherwise the search for B would miss it and a second, empty record would
    // be made.
    ReinitializeStyleRefsMap(segment);
    if (const auto filed = m_outgoingRefs.find(segment->Guid()); filed != m_outgoingRefs.end())
        return filed->second;

    const auto* host = DMe::InterfaceOf<IFxDocSegment>(segment->Database());
    if (!host || !host->IsDocumentSegment(segment))
        return nullptr;
    m_filedSegmentGuids[segment] = segment->Guid();
    return m_outgoingRefs[segment->Guid()] = new (GetSegment()) KQxOutgoingStyleReferencesFromSeg;
}

void KQxLocalStylesManager::SetOutgoingStyleRefsForSegment(DMeSegment* segment, const OutgoingRefs& record)
{
    if (!segment)
        return;
    ReinitializeStyleRefsMap(segment);
    m_outgoingRefs[segment->Guid()] = record;
}

void KQxLocalStylesManager::ClearOutgoingStyleReferences(const DMeRef<FWxStyle>& style)
{
    for (const auto& [segmentGuid, record] : m_outgoingRefs)
    {
        if (record.HasTarget())
            record->ClearStyle(style);
    }
}

void KQxLocalStylesManager::ClearKQxStyleRefsFromSegMap(DMeSegment* segment)
{
    if (!segment)
        return;
    ReinitializeStyleRefsMap(segment);
    m_filedSegmentGuids.erase(segment);
    // The entry leaves the map before the uses are given back, and the record is deleted last
    // because ClearAll still reads its counts.
    const auto filed = m_outgoingRefs.extract(segment->Guid());
    if (KQxOutgoingStyleReferencesFromSeg* record = filed ? filed.mapped().GetTarget() : nullptr)
    {
        record->ClearAll();
        DMe::Delete(record);
    }
}

// Drops the style from the records without lowering its own count, unlike
// ClearOutgoingStyleReferences.
void KQxLocalStylesManager::ResetUseCount(FWxStyle* style)
{
    for (const auto& [segmentGuid, record] : m_outgoingRefs)
    {
        if (record.HasTarget())
            record->ForgetStyle(style);
    }
}
