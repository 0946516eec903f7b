#pragma once

#include "kq/attributes/ATxAttribData.h"
#include "platform/database/DMeInterfaceSet.h"
#include "platform/interfaces/IFxAttribHost.h"

/// The attribute host of one database. While its data has no manager, it neither opens nor creates the segment.
class ATxAttribHost final : public IFxAttribHost, public DMeInterface
{
public:
    ATxAttribHost(DMeDatabase* database, IUnknown* namingService);

    /// Null for null, for a host of another class, and while the host's data is discarded.
    static ATxCache* CacheOf(IFxAttribHost* host);

    ATxAttribData& Data() const { return *m_data; }

    bool SegmentExists() const override { return FindSegment() != nullptr; }
    bool CreateSegment() override;
    ATxAttribMgr* GetManager() override;
    bool GetNamingService(ComPtr<IUnknown>& service) const override;
    bool GetNamingUtility(ComPtr<IUnknown>& utility) const override;
    bool OpenIfExists() override { return SegmentExists() && OpenSegment(); }
    bool IsOpen() const override;

    /// @return false when the segment cannot be loaded or has no proxy manager as its root; true when there is none.
    bool OpenSegment();

private:
    DMeSegment* FindSegment() const;
    bool LoadSegment(DMeSegment& segment);

    DMeDatabase* const m_database;
    IUnknown* const m_namingService;
    const DMeOwned<ATxAttribData> m_data;
};
