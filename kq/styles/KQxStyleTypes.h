#pragma once

#include "platform/database/DMeRef.h"

#include <vector>

class FWxStyle;

using FWxStyleRefs = std::vector<DMeRef<FWxStyle>>;

namespace KQxStyleTypes
{

/// Where a collection looks for styles. A library collection has no document part.
enum EKQxStyleFilter : int32_t
{
    kDocumentOnly = 0,
    kLibraryOnly = 1,
    kDocumentFirst = 2
};

} // namespace KQxStyleTypes
