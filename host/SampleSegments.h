#pragma once

#include "host/SampleDocument.h"
#include "platform/interfaces/IFxDocSegment.h"
#include "platform/interfaces/IFxSegments.h"

/// Tells the library that a document's styles belong in its primary segment, and that the model comes last.
class SampleSegments : public SampleDocumentService, public IFxDocSegment, public IFxSegments
{
public:
    explicit SampleSegments(SampleDocument& document);

    DMeSegment* GetSegment(SegmentKind kind) const override;
    SegmentKind KindOf(const DMeSegment* segment) const override;
    bool IsDocumentSegment(const DMeSegment* segment) const override;

    DMeSegment* GetLastSegment() const override { return m_model; }
    DMeSegment* GetStylesSegment() const override { return m_primary; }

private:
    DMeSegment* m_primary;
    DMeSegment* m_model;
};
