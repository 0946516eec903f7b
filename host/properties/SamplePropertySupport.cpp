/*
 * Builds a representation's property manager on first demand and collects the changes that it
 * reports. Manager() creates it with dirtying and notifications held back, OnPropertyChanged then
 * queues later changes, and TakeChanges empties the queue. Around a save, BeforeSave writes the
 * properties and AfterSave marks them clean.
 */
#include "host/properties/SamplePropertySupport.h"

#include "kq/properties/KQxPropertyGuards.h"
#include "kq/properties/KQxPropertyIds.h"
#include "kq/properties/KQxPropertyMigrationUtil.h"
#include "platform/documents/UFRxDocument.h"
#include "platform/documents/UFRxNotificationPreventer.h"
#include "platform/documents/UFRxRootRef.h"

SamplePropertySupport& SamplePropertySupport::Of(UFRxRep& rep)
{
    if (!rep.PropertySupport())
        rep.SetPropertySupport(std::make_unique<SamplePropertySupport>(rep));
    // The reference cast throws std::bad_cast if the representation already has a support of
    // another class.
    return dynamic_cast<SamplePropertySupport&>(*rep.PropertySupport());
}

SamplePropertySupport::SamplePropertySupport(UFRxRep& rep) : UFRxPropertySupport(rep) {}

SamplePropertySupport::~SamplePropertySupport() = default;

KQxPropertyManager* SamplePropertySupport::Manager()
{
    if (m_manager)
        return m_manager.get();

    // The member is set before the properties are created, so a nested call to Manager() returns
    // this one instead of making a second.
    m_manager.reset(new (GetSegment()) KQxPropertyManager(this));
    // Both guards last until the function returns, so they also cover the initial values set
    // below.
    const KQxPropertySuspendDirty notDirty(m_manager.get());
    const UFRxNotificationPreventer noNotifications(true);
    m_manager->CreateProperties(true);
    m_manager->Initialize(true, true);
    // A document with a file path keeps the creation time that it has.
    if (!Document()->HasFilePath())
        _SetInitialValues(m_manager.get());
    return m_manager.get();
}

void SamplePropertySupport::_SetInitialValues(KQxPropertyManager* manager)
{
    manager->Property(KQP::kDesignTracking, KQP::kCreationTime)->SetToNow();
}

void SamplePropertySupport::DiscardManager()
{
    // Fired while the old manager still exists. The queued changes and the latest revision outlive
    // the reset.
    UFRxRootRef::FireAll(Rep());
    m_manager.reset();
}

KQxPropertyManager* SamplePropertySupport::GetRemoteManager(const std::wstring& instanceId)
{
    return Manager()->FindPropertyManager(instanceId);
}

void SamplePropertySupport::OnPropertyChanged(const KQxPropertyChangeData* change)
{
    // Changes that arrive during suppression are dropped, not queued for later. The others are
    // copied, so the caller's data need not outlive the call.
    if (!UFRxNotificationPreventer::IsActive() && !KQxSuspendPropertyChangeAppNotifications::On())
        m_changes.push_back(*change);
}

std::vector<KQxPropertyChangeData> SamplePropertySupport::TakeChanges()
{
    return std::exchange(m_changes, {});
}

void SamplePropertySupport::RevGuidCallback(PROPID, const GUID&, const GUID& newGuid)
{
    m_latestRevision = newGuid;
}

// The user who has the document open wins over other writers, in the properties that were changed here.
HRESULT SamplePropertySupport::BeforeSave()
{
    // Uses the member directly and creates nothing, so a manager must exist by now; HasManager()
    // tells.
    const HRESULT result = m_manager->Write(true);
    // The migration step needs a successful write, a migrated manager and a successful
    // initialization. Otherwise the result of the write is returned, even if that was a success.
    const bool dropsOldSets =
        Succeeded(result) && m_manager->GetWasMigratedToR6() && Succeeded(m_manager->InitializeResult());
    return dropsOldSets ? KQxPropertyMigrationUtil::SaveMigratedProperties(m_manager.get()) : result;
}

void SamplePropertySupport::AfterSave()
{
    m_manager->SetClean(true);
}
