#include "host/SampleSegments.h"

SampleSegments::SampleSegments(SampleDocument& document)
    : m_primary(document.PrimarySegment()), m_model(document.ModelSegment())
{
    for (DMeInterfaceSet* set : {&document.Database().Interfaces(), &m_primary->Interfaces(), &m_model->Interfaces()})
    {
        set->Add<IFxDocSegment>(*this);
        set->Add<IFxSegments>(*this);
    }
}

DMeSegment* SampleSegments::GetSegment(SegmentKind kind) const
{
    if (kind == SegmentKind::kStyles)
        return m_primary;
    return kind == SegmentKind::kModel ? m_model : nullptr;
}

IFxDocSegment::SegmentKind SampleSegments::KindOf(const DMeSegment* segment) const
{
    if (segment == m_primary)
        return SegmentKind::kStyles;
    return segment == m_model ? SegmentKind::kModel : SegmentKind::kUnknown;
}

bool SampleSegments::IsDocumentSegment(const DMeSegment* segment) const
{
    return KindOf(segment) != SegmentKind::kUnknown;
}
