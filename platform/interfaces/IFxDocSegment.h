#pragma once

#include "platform/interfaces/IFxInterface.h"

#include <cstdint>

class DMeSegment;

inline constexpr HNxGUID HNxGuidForIFxDocSegment("7A41C2E0-5B93-4D17-8C60-E92F13B4D505");

/// What each segment of a document is for. It is found in the interface sets of the database and of its segments.
class KQ_API IFxDocSegment : public IFxInterface
{
public:
    static constexpr const HNxGUID& kId = HNxGuidForIFxDocSegment;

    /// A host may have more kinds than these.
    enum class SegmentKind : int32_t
    {
        kUnknown = 0,
        kModel = 1,
        kStyles = 3
    };

    /// Null when the document has none of that kind.
    virtual DMeSegment* GetSegment(SegmentKind kind) const = 0;
    virtual SegmentKind KindOf(const DMeSegment* segment) const = 0;

    /// Whether the segment holds the document's own content, so that its uses of styles are to be recorded.
    virtual bool IsDocumentSegment(const DMeSegment* segment) const = 0;
};
