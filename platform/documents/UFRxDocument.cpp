/*
 * Opens, holds and saves a document as a compound file. Open reads the file into m_storage and
 * restores the primary database from it; Save stores a loaded database back into m_storage, adds
 * the property sets and writes the whole file. Once the file is written, the segments are dropped
 * from m_storage, and m_hasReleasedSegments tells a later save without a database to fetch them
 * from m_file. The asset blob stays in m_storage between saves.
 */
#include "platform/documents/UFRxDocument.h"

#include "platform/documents/UFRxFactory.h"
#include "platform/documents/UFRxPropertySupport.h"
#include "platform/documents/UFRxRepStg.h"
#include "platform/documents/UFRxRootRef.h"
#include "platform/os/Paths.h"

namespace
{

constexpr const char* kSource = "documents\\UFRxDocument";
constexpr const wchar_t* kBlobStreamName = L"AssetBlob";
constexpr const wchar_t* kDatabaseStorageName = L"Database";

bool IsDatabaseStorage(const std::wstring& name)
{
    return name == kDatabaseStorageName;
}

/// Where a save may keep what it has not yet written: beside the file, as the file's replacement is.
std::wstring ScratchFolderFor(const std::wstring& path)
{
    const std::wstring folder = HNx::FolderOf(path);
    // A bare file name has no folder, so the current one is used.
    return folder.empty() ? L"." : folder;
}

bool IsForLackOfRoom(const FileStatus& status)
{
    return status.ErrorNumber() == ENOSPC || status.ErrorNumber() == EDQUOT;
}

Bytes BlobIn(const CompoundStorage& storage)
{
    const auto found = storage.streams.find(kBlobStreamName);
    return found == storage.streams.end() ? Bytes() : found->second;
}

void FireRootRefs(const UFRxDocument& document)
{
    for (const UFRxRep* rep : UFRxRep::GetRepsForAPI())
    {
        if (rep->Document() == &document)
            UFRxRootRef::FireAll(*rep);
    }
}

} // namespace

UFRxDocument::UFRxDocument(UFRxDocumentType type, const DMeSegmentType* primaryType)
    : m_type(type), m_primaryRep(*this, primaryType)
{}

UFRxDocument::~UFRxDocument()
{
    // The levels of detail refer to this document, so they go while the rest of it still stands.
    m_factory.reset();
    m_primaryRep.UnloadDatabase();
}

HNxResult UFRxDocument::Open(const std::wstring& path)
{
    HeldCompoundFile file(path);
    if (file.WasChanging())
        return HNxErrorN(kSource, kChangedWhileReadCode, __LINE__, path);
    std::optional<CompoundStorage> storage = file.Read({}, IsDatabaseStorage);
    if (!storage || !m_primaryRep.IsDatabaseLoaded() || Failed(m_primaryRep.RepStg().Properties().Follow(path)))
        return HNxErrorN(kSource, kCannotReadCode, __LINE__, path);
    // Set before the restore, so that objects restored below find the path, the storage and the
    // held file in place.
    m_path = path;
    m_storage = std::move(*storage);
    m_file = std::move(file);
    m_hasReleasedSegments = true;
    HNxResult restored = m_primaryRep.Database()->RestoreTaking(m_storage);
    // Tested before the result of the restore is returned, so a changed file is reported as such
    // even when the restore failed as well.
    if (!m_file.IsAsCopied())
        return HNxErrorN(kSource, kChangedWhileReadCode, __LINE__, path);
    return restored;
}

HNxResult UFRxDocument::Save(const std::wstring& path, const DMeStoredTypes& storedTypes)
{
    DMeDatabase* database = m_primaryRep.Database();
    // Without a loaded database the storage may lack the segments, and the file would be written
    // without them.
    if (!database && !RecoverStoredSegments())
        return HNxErrorN(kSource, kCannotWriteCode, __LINE__, path);
    if (database)
    {
        if (HNxResult result = database->Store(m_storage, storedTypes, ScratchFolderFor(path)); !result.IsSuccess())
            return result;
        m_hasReleasedSegments = false;
    }
    if (!StoreProperties())
        return HNxErrorN(kSource, kCannotWriteCode, __LINE__, path);
    HeldCompoundFile written;
    FileStatus saved = WriteCompoundFile(path, m_storage, &written);
    // Only a full disk or quota earns a second try, and there is just one.
    if (!saved && IsForLackOfRoom(saved) && GiveRoomBack(storedTypes))
        saved = WriteCompoundFile(path, m_storage, &written);
    if (!saved)
        return HNxErrorN(kSource, kCannotWriteCode, __LINE__, path);

    // The file holds them now, and the database what they say.
    m_file = std::move(written);
    m_file.HoldStreamsOf(m_storage);
    if (database)
    {
        // Unloaded segments must have their new source before the release takes them out of
        // m_storage.
        database->ReadUnloadedFrom(m_storage);
        DMeDatabase::ReleaseStoredSegments(m_storage);
        m_hasReleasedSegments = true;
    }
    // The path changes first, so whoever is told reads the new one. A first save counts as a
    // change, a save to the same path does not.
    if (std::exchange(m_path, path) != path)
        FireRootRefs(*this);
    FinishStoringProperties();
    // Last, so that changes marked by the property steps are cleared too.
    if (database)
        database->ClearChanges();
    return {};
}

bool UFRxDocument::StoreProperties()
{
    const bool hasManager = m_primaryRep.IsKQxPropertyManagerInitialized();
    if (hasManager && Failed(m_primaryRep.PropertySupport()->BeforeSave()))
        return false;

    // Properties that no manager has read, and so migrated, stay those of the build that wrote them.
    DMePropertyStorage& properties = m_primaryRep.RepStg().Properties();
    // Without a manager the build is set only where none is stored.
    if (HNxVersionInfo stored; hasManager || !properties.GetDbBuild(stored))
        properties.SetDbBuild(HNxVersionInfo(true));
    properties.WriteInto(m_storage);
    return true;
}

void UFRxDocument::FinishStoringProperties()
{
    m_primaryRep.RepStg().Properties().Follow(m_path);
    if (!m_primaryRep.IsKQxPropertyManagerInitialized())
        return;
    m_primaryRep.PropertySupport()->SetSaveUndone(false);
    m_primaryRep.PropertySupport()->AfterSave();
}

bool UFRxDocument::GiveRoomBack(const DMeStoredTypes& storedTypes)
{
    // What the save keeps beside the target, and the copy of the file that the document holds, take room until the
    // file is written. Both come into memory, and the file can be written in their room.
    const bool isFileMoved = m_file.MoveIntoMemory();
    // A failed store rules out the retry, even if the file was moved.
    if (DMeDatabase* database = m_primaryRep.Database())
        return database->Store(m_storage, storedTypes).IsSuccess();
    return isFileMoved;
}

bool UFRxDocument::RecoverStoredSegments()
{
    if (!m_hasReleasedSegments)
        return true;
    std::optional<CompoundStorage> stored = m_file.Read(IsDatabaseStorage, IsDatabaseStorage);
    if (!stored || !stored->storages.contains(kDatabaseStorageName))
        return false;
    // Only the database is taken from the file; a blob kept since then stays for the save.
    m_storage.storages[kDatabaseStorageName] = std::move(stored->storages[kDatabaseStorageName]);
    m_hasReleasedSegments = false;
    return true;
}

UFRxFactory& UFRxDocument::MakeLODDoc()
{
    if (!m_factory)
        m_factory = std::make_unique<UFRxFactory>(*this);
    return *m_factory;
}

Bytes UFRxDocument::LoadVeltrinBlob() const
{
    return BlobIn(m_storage);
}

Bytes UFRxDocument::LoadVeltrinBlob(const std::wstring& path)
{
    const auto storage = ReadCompoundFile(path, [](const std::wstring& name) { return name == kBlobStreamName; });
    return storage ? BlobIn(*storage) : Bytes();
}

void UFRxDocument::SaveVeltrinBlob(ByteView blob, const UFRxRep* rep)
{
    // A null representation counts as the primary one.
    if (rep && !rep->IsPrimary())
        return;
    if (blob.empty())
        m_storage.streams.erase(kBlobStreamName);
    else
        m_storage.streams[kBlobStreamName].assign(blob.begin(), blob.end());
}
