#pragma once

#include "platform/interfaces/IFxInterface.h"

class KQxPath;

inline constexpr HNxGUID HNxGuidForIFxSelectionRoot("582179D7-6F4F-4236-85CD-3F2A6D16325C");

/// The top of a database's assembly structure.
class KQ_API IFxSelectionRoot : public IFxInterface
{
public:
    static constexpr const HNxGUID& kId = HNxGuidForIFxSelectionRoot;

    /// For a path that starts in this database and has no occurrences.
    virtual void FillAssemblyPath(KQxPath& path) = 0;
};
