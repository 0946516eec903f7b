#pragma once

#include "platform/documents/UFRxActiveOccPath.h"
#include "platform/interfaces/IFxInterface.h"

class KQxPath;

inline constexpr HNxGUID HNxGuidForIFxAssemblyPathUtil("2E32B4C4-0D34-4DC0-A094-10C8B91F472B");

/// Converts to and from the assembly form of a path.
class KQ_API IFxAssemblyPathUtil : public IFxStaticInterface
{
public:
    static constexpr const HNxGUID& kId = HNxGuidForIFxAssemblyPathUtil;

    /// From the path's assembly form.
    virtual void FillOccurrencePath(KQxPath& path) = 0;

    /// From the path's occurrence form, which is not empty.
    virtual void FillAssemblyPath(KQxPath& path) = 0;

    /// The occurrences of the path's assembly form.
    virtual UFRxActiveOccPath GetActiveOccPath(const KQxPath& path) = 0;

    /// Their ids.
    /// @return whether they could be told.
    virtual bool GetPassiveOccPath(const KQxPath& path, UFRxPassiveOccPath& passive) = 0;
};
