#pragma once

#include "platform/interfaces/KQxPropertySupport.h"
#include "platform/storage/DMePropertyStorage.h"
#include "platform/storage/PropertyIds.h"

class UFRxDocument;
class UFRxRep;

/// The property support of an open document's representation, whose database must be loaded. The host derives from it,
/// and makes and saves the manager.
class KQ_API UFRxPropertySupport : public KQxPropertySupport
{
public:
    explicit UFRxPropertySupport(UFRxRep& rep);

    DMeSegment* GetSegment() override;
    void SetDirty() override;
    IStorage* GetIStorage() override { return m_storage.GetIStorage(); }
    DMePropertyStorage& GetPropertyStorage() override { return m_storage; }
    /// Only documents with levels of detail store overrides.
    bool SupportPropertyOverride() override;

    UFRxRep& Rep() const { return m_rep; }
    UFRxDocument* Document() const;

    /// Whether the user has undone changes that were saved, so that the file is ahead of the manager. A save ends it.
    /// @{
    bool GetSaveUndone() const { return m_saveUndone; }
    void SetSaveUndone(bool undone) { m_saveUndone = undone; }
    /// @}

    /// A revision property has been given a new GUID.
    virtual void RevGuidCallback(PROPID id, const GUID& oldGuid, const GUID& newGuid) = 0;

    /// Made on the first call.
    virtual KQxPropertyManager* Manager() = 0;
    virtual bool HasManager() const = 0;

    /// Called, if there is a manager, on either side of the writing of the document's file. A failure stops the save.
    /// @{
    virtual HRESULT BeforeSave() = 0;
    virtual void AfterSave() = 0;
    /// @}

private:
    UFRxRep& m_rep;
    DMePropertyStorage m_storage;
    bool m_saveUndone = false;
};
