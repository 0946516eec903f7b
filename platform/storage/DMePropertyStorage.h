#pragma once

#include "platform/os/Time.h"
#include "platform/storage/IStorage.h"
#include "platform/util/Bytes.h"
#include "platform/util/HNxVersionInfo.h"

#include <memory>
#include <string>

class DMeDatabase;
class PropertyStore;
class UFRxRepStg;
struct CompoundStorage;

/// Who has checked a document in and out, and its versions.
struct DMeVersionRecord
{
    std::wstring checkedOutBy;
    std::wstring checkedInBy;
    std::wstring checkOutWorkGroup;
    std::wstring checkOutWorkSpace;
    std::wstring checkOutVersion;
    std::wstring nextVersion;
    std::wstring currentVersion;
    std::wstring previousVersion;
    std::wstring savedBy;
    FILETIME checkedOut{};
    FILETIME checkedIn{};
    FILETIME saved{};
};

/// The properties in a document's file; DMePropertyMgr reads and writes the sets. What is written waits here until it
/// is committed or the document is saved. While nothing waits, the storage sees what other writers save. One that is
/// not made for writing refuses it with `STG_E_ACCESSDENIED`.
class KQ_API DMePropertyStorage
{
public:
    /// That of a document that has no file yet.
    DMePropertyStorage();

    /// The storage of an open document, shared by all who are made on it.
    /// @{
    explicit DMePropertyStorage(DMeDatabase& database);
    DMePropertyStorage(UFRxRepStg& repStorage, bool forWrite);
    /// @}

    DMePropertyStorage(const DMePropertyStorage&) = delete;
    DMePropertyStorage& operator=(const DMePropertyStorage&) = delete;
    ~DMePropertyStorage();

    /// Opens a compound file, or a member document in one, and keeps the file open. On failure `storage` is left alone.
    static HRESULT Create(std::wstring_view name, bool forWrite, std::unique_ptr<DMePropertyStorage>& storage);

    /// The storage of a new member, which the commit adds to its master's file.
    static std::unique_ptr<DMePropertyStorage> CreateMember(std::wstring_view name);

    IStorage* GetIStorage() const;
    /// Null unless the storage was made on one.
    UFRxRepStg* GetUFRxRepStg() const { return m_repStorage; }
    /// Whether it was made on a database.
    bool IsSavedWithDocument() const { return m_isSavedWithDocument; }

    /// `STG_E_FILENOTFOUND` when there is no such stream.
    HRESULT GetVirtualComponentStream(Bytes& contents);
    /// Lends the emptied stream until the next call. For an empty list it removes the stream instead, and lends none.
    HRESULT GetVirtualComponentStreamForWrite(bool listIsEmpty, Bytes*& stream);
    /// Deleting what is absent succeeds.
    HRESULT DeleteVirtualPartPropertyStorage(const std::wstring& managerId);

    /// The build that last saved the document. False when the file does not say.
    bool GetDbBuild(HNxVersionInfo& build);
    void SetDbBuild(const HNxVersionInfo& build);

    /// False when the file has no readable record.
    bool GetVersionInfo(DMeVersionRecord& record);
    void SetVersionInfo(const DMeVersionRecord& record);

    bool HasUncommittedChanges() const;
    /// Saves the changes into the file, and leaves the rest of it as it is. IStorage::Commit tells of the results.
    HRESULT ForceCommit(bool overwrite = false);
    void Revert();

    /// For the save of the document: puts the properties into the tree that is about to be written.
    void WriteInto(CompoundStorage& file);
    /// Forgets the changes and stands for this file from now on.
    HRESULT Follow(std::wstring_view path);

private:
    friend class DMePropertyMgr;

    DMePropertyStorage(std::wstring_view name, bool forWrite);

    HRESULT Prepare(std::string_view call);
    HRESULT PrepareToWrite(std::string_view call) { return m_forWrite ? Prepare(call) : STG_E_ACCESSDENIED; }

    ComPtr<PropertyStore> m_store;
    UFRxRepStg* m_repStorage = nullptr;
    bool m_forWrite = true;
    bool m_isSavedWithDocument = false;
};

namespace DMe
{

/// Whether the file of a document, or of a member's master, exists and may be written.
KQ_API bool IsModifiable(std::wstring_view name);

} // namespace DMe
