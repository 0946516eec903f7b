#pragma once

#include "kq/properties/KQxPropertyChangeData.h"
#include "platform/database/DMeSegmentObject.h"
#include "platform/documents/UFRxPropertySupport.h"

#include <vector>

/// Gives a representation of an open document its property manager, and keeps what the manager reports.
class SamplePropertySupport final : public UFRxPropertySupport
{
public:
    /// The representation's support, which is made when it has none.
    static SamplePropertySupport& Of(UFRxRep& rep);

    explicit SamplePropertySupport(UFRxRep& rep);
    ~SamplePropertySupport() override;

    /// An override manager overrides the virtual component of its number.
    KQxPropertyManager* GetRemoteManager(const std::wstring& instanceId) override;
    void OnPropertyChanged(const KQxPropertyChangeData* change) override;
    void _SetInitialValues(KQxPropertyManager* manager) override;
    bool MakingTempPropChanges() override { return m_isMakingTemporaryChanges; }
    void RevGuidCallback(PROPID id, const GUID& oldGuid, const GUID& newGuid) override;
    KQxPropertyManager* Manager() override;
    bool HasManager() const override { return m_manager != nullptr; }
    HRESULT BeforeSave() override;
    void AfterSave() override;

    void SetMakingTempPropChanges(bool making) { m_isMakingTemporaryChanges = making; }

    /// Destroys the manager, as the recomputing of a level of detail does. The next one is made when it is asked for.
    void DiscardManager();

    /// What the application is to be told of since the last call, oldest first.
    std::vector<KQxPropertyChangeData> TakeChanges();

    /// The latest revision that a property has been given since the document opened; nil before the first.
    const GUID& LatestRevision() const { return m_latestRevision; }

private:
    DMeOwned<KQxPropertyManager> m_manager;
    std::vector<KQxPropertyChangeData> m_changes;
    GUID m_latestRevision;
    bool m_isMakingTemporaryChanges = false;
};
