#pragma once

#include "platform/com/Unknown.h"
#include "platform/interfaces/IFxInterface.h"

class ATxAttribMgr;

inline constexpr HNxGUID HNxGuidForIFxAttribHost("7C41D6A2-3E58-4B09-A6F3-51D8E92B0C61");

/// A database's way to its attributes. The library makes the implementation, with `KQxAttribHostFactory`.
class KQ_API IFxAttribHost : public IFxInterface
{
public:
    static constexpr const HNxGUID& kId = HNxGuidForIFxAttribHost;

    /// Whether the database has an attribute segment, loaded or not.
    virtual bool SegmentExists() const = 0;

    /// @return false when no segment was made, as when there is one already.
    virtual bool CreateSegment() = 0;

    /// Opens the attribute segment, or creates it. When neither works the manager is given all the same, but is not
    /// ready. Do not keep it across an abort, an undo or a redo.
    virtual ATxAttribMgr* GetManager() = 0;

    /// Each answers false, leaving its argument alone, when there is none.
    /// @{
    virtual bool GetNamingService(ComPtr<IUnknown>& service) const = 0;
    virtual bool GetNamingUtility(ComPtr<IUnknown>& utility) const = 0;
    /// @}

    virtual bool OpenIfExists() { return false; }
    virtual bool IsOpen() const { return false; }
};
