#pragma once

#include "platform/com/HResult.h"
#include "platform/database/DMeRef.h"
#include "platform/interfaces/KQxPropertySupport.h"

#include <memory>

class DMeDatabase;
class KQxMasterPropertyManagerProvider;
class UFRxRep;

/// Opens the properties of a file, a database or a representation without the host's document machinery. A database or
/// a representation must stay open while the support is used.
class KQ_API KQxPropertyFilenameSupport : public KQxPropertySupport
{
public:
    /// The name may be that of a member document. Ask Ok whether it could be opened.
    /// @param closeDatabase matters only on a platform that opens the file's database to get at its properties.
    KQxPropertyFilenameSupport(std::wstring fileName, bool forWrite, bool closeDatabase = true);

    /// A database that is loaded can be opened only for writing.
    /// @{
    KQxPropertyFilenameSupport(DMeDatabase* database, bool forWrite);
    KQxPropertyFilenameSupport(UFRxRep* rep, bool forWrite);
    /// @}

    KQxPropertyFilenameSupport(const KQxPropertyFilenameSupport&) = delete;
    KQxPropertyFilenameSupport& operator=(const KQxPropertyFilenameSupport&) = delete;
    ~KQxPropertyFilenameSupport() override;

    DMeSegment* GetSegment() override;
    /// A support that was not made for writing never becomes dirty.
    void SetDirty() override { m_dirty = m_forWrite; }
    IStorage* GetIStorage() override;
    DMePropertyStorage& GetPropertyStorage() override { return *m_storage; }
    bool SupportPropertyOverride() override;
    void OnPropertyChanged(const KQxPropertyChangeData*) override {}
    virtual DMeDatabase* GetDMeDb() const { return m_database; }

    /// The support's own manager, made and read on the first call; a member then takes over its master's values. Null
    /// when the document could not be opened. LastError tells whether all of it could be read.
    KQxPropertyManager* Manager(KQxMasterPropertyManagerProvider* provider = nullptr);

    bool Ok() const { return m_storage && m_lastError == S_OK; }
    /// `S_FALSE` after a write that was refused because another writer had saved first.
    HRESULT LastError() const { return m_lastError; }
    bool IsDirty() const { return m_dirty; }
    /// False when the file is not there, or the host's check of it failed.
    bool ValidMorvelinFile() const { return m_validFile; }
    bool CanWrite() const { return !m_forcedOpen && m_modifiable; }
    UFRxRep* GetRep() const { return m_rep; }

    /// Saves the changes, all or nothing; after a failure they can be saved again. Write leaves those of a database
    /// waiting for the next Flush or the save of the document.
    /// @{
    bool Write();
    bool Flush();
    /// @}

    /// Forgets the unwritten changes and reads the document again. Only the root manager stays valid, nothing below it.
    void Refresh();

private:
    bool CheckFile(const std::wstring& name);
    void UseDatabase(DMeDatabase& database);
    UFRxRep* DocumentRep() const;
    bool IsPhysicalProperty() const;
    bool IsLODFactoryMemberProperty() const;

    template <class Operation>
    void Guarded(Operation operation);
    void _Manager(KQxMasterPropertyManagerProvider* provider);
    void Initialize();
    void ReInitialize();
    void SyncWithMasterFile(KQxMasterPropertyManagerProvider* provider);
    void SyncWithPrimaryRep();
    void SyncWith(KQxPropertyManager* master);
    static void ProcessRedirectProperty(KQxPropertyManager* master, KQxPropertyManager* member);
    HRESULT OpenAndWrite();
    HRESULT _Write();
    HRESULT Commit();

    bool m_forcedOpen = false;
    std::wstring m_fileName;
    DMeRef<KQxPropertyManager> m_manager; ///< Owned, unless its database closes first.
    DMeDatabase* m_database = nullptr;
    UFRxRep* m_rep = nullptr;
    HRESULT m_lastError = S_OK;
    bool m_forWrite;
    bool m_modifiable = false;
    bool m_dirty = false;
    bool m_validFile = true;
    bool m_migrated = false;
    bool m_commitOwed = false; ///< The storage has a whole write of this support that is not yet in the file.
    bool m_saveFailed = false; ///< What the failure has left in the storage stays until a retry or a refresh.
    std::unique_ptr<DMePropertyStorage> m_storage;
};

/// A support for a file, under plain names. Null only when memory runs out.
/// @{
extern "C" KQ_API KQxPropertyFilenameSupport* CreateKQxPropertyFilenameSupport(const wchar_t* path, bool forWrite);
extern "C" KQ_API void DeleteKQxPropertyFilenameSupport(KQxPropertyFilenameSupport* support);
/// @}
