#include "platform/storage/DMePropertyStorage.h"

#include "platform/database/DMeBaseStream.h"
#include "platform/documents/UFRxRep.h"
#include "platform/documents/UFRxRepStg.h"
#include "platform/os/Files.h"
#include "platform/storage/PropertyStore.h"
#include "platform/storage/StorageFaults.h"
#include "platform/util/HNxException.h"

namespace
{

template <class Record, class Visit>
void ForEachField(Record& record, Visit visit)
{
    for (auto* text : {&record.checkedOutBy, &record.checkedInBy, &record.checkOutWorkGroup, &record.checkOutWorkSpace,
                       &record.checkOutVersion, &record.nextVersion, &record.currentVersion, &record.previousVersion,
                       &record.savedBy})
        visit(*text);
    for (auto* time : {&record.checkedOut, &record.checkedIn, &record.saved})
    {
        visit(time->dwLowDateTime);
        visit(time->dwHighDateTime);
    }
}

/// False when the stream is missing or ends too soon.
template <class Read>
bool ReadStream(const Bytes* contents, Read read)
{
    if (!contents)
        return false;
    try
    {
        DMeBaseStream stream(*contents);
        read(stream);
        return true;
    }
    catch (const HNxException&)
    {
        return false;
    }
}

} // namespace

DMePropertyStorage::DMePropertyStorage(std::wstring_view name, bool forWrite)
    : m_store(MakeCom<PropertyStore>(name)), m_forWrite(forWrite)
{}

DMePropertyStorage::DMePropertyStorage() : DMePropertyStorage(L"", true)
{
    SetDbBuild(HNxVersionInfo(true));
}

DMePropertyStorage::DMePropertyStorage(DMeDatabase& database)
    : m_store(database.Rep() ? database.Rep()->RepStg().Properties().m_store : DMePropertyStorage().m_store),
      m_isSavedWithDocument(true)
{}

DMePropertyStorage::DMePropertyStorage(UFRxRepStg& repStorage, bool forWrite)
    : m_store(repStorage.Properties().m_store), m_repStorage(&repStorage), m_forWrite(forWrite)
{}

DMePropertyStorage::~DMePropertyStorage() = default;

HRESULT DMePropertyStorage::Create(std::wstring_view name, bool forWrite, std::unique_ptr<DMePropertyStorage>& storage)
{
    std::unique_ptr<DMePropertyStorage> made(new DMePropertyStorage(name, forWrite));
    const HRESULT result = name.empty() ? STG_E_FILENOTFOUND : made->Prepare("Create");
    if (Succeeded(result))
        storage = std::move(made);
    return result;
}

std::unique_ptr<DMePropertyStorage> DMePropertyStorage::CreateMember(std::wstring_view name)
{
    std::unique_ptr<DMePropertyStorage> made(new DMePropertyStorage(name, true));
    made->m_store->CreateMember();
    made->SetDbBuild(HNxVersionInfo(true));
    return made;
}

HRESULT DMePropertyStorage::Prepare(std::string_view call)
{
    const HRESULT fault = StorageFaults::Check(call);
    return Failed(fault) ? fault : m_store->Refresh();
}

IStorage* DMePropertyStorage::GetIStorage() const
{
    return m_store.Get();
}

HRESULT DMePropertyStorage::GetVirtualComponentStream(Bytes& contents)
{
    if (const HRESULT result = Prepare("GetVirtualComponentStream"); Failed(result))
        return result;
    const Bytes* stream = m_store->FindStream(PropertyStore::kComponentsStream);
    if (!stream)
        return STG_E_FILENOTFOUND;
    contents = *stream;
    return S_OK;
}

HRESULT DMePropertyStorage::GetVirtualComponentStreamForWrite(bool listIsEmpty, Bytes*& stream)
{
    stream = nullptr;
    if (const HRESULT result = PrepareToWrite("GetVirtualComponentStreamForWrite"); Failed(result))
        return result;
    if (listIsEmpty)
        m_store->DeleteStream(PropertyStore::kComponentsStream);
    else
        stream = &m_store->RewriteStream(PropertyStore::kComponentsStream);
    return S_OK;
}

HRESULT DMePropertyStorage::DeleteVirtualPartPropertyStorage(const std::wstring& managerId)
{
    const HRESULT result = PrepareToWrite("DeleteVirtualPartPropertyStorage");
    if (Succeeded(result))
        m_store->DeletePart(managerId);
    return result;
}

bool DMePropertyStorage::GetDbBuild(HNxVersionInfo& build)
{
    return Succeeded(Prepare("GetDbBuild")) &&
           ReadStream(m_store->FindStream(PropertyStore::kBuildStream), [&](DMeBaseStream& stream) {
               build = HNxVersionInfo::GetFromUniqueBuildIdentifier(stream.Read<uint32_t>());
           });
}

void DMePropertyStorage::SetDbBuild(const HNxVersionInfo& build)
{
    DMeBaseStream stream;
    stream.Write(build.UniqueBuildIdentifier());
    m_store->Refresh();
    m_store->RewriteStream(PropertyStore::kBuildStream) = stream.TakeBytes();
}

bool DMePropertyStorage::GetVersionInfo(DMeVersionRecord& record)
{
    return Succeeded(Prepare("GetVersionInfo")) &&
           ReadStream(m_store->FindStream(PropertyStore::kVersionStream),
                      [&](DMeBaseStream& stream) { ForEachField(record, [&](auto& field) { stream.Read(field); }); });
}

void DMePropertyStorage::SetVersionInfo(const DMeVersionRecord& record)
{
    DMeBaseStream stream;
    ForEachField(record, [&](const auto& field) { stream.Write(field); });
    m_store->Refresh();
    m_store->RewriteStream(PropertyStore::kVersionStream) = stream.TakeBytes();
}

bool DMePropertyStorage::HasUncommittedChanges() const
{
    return m_store->HasChanges();
}

HRESULT DMePropertyStorage::ForceCommit(bool overwrite)
{
    const HRESULT result = PrepareToWrite("ForceCommit");
    return Failed(result) ? result : m_store->Commit(overwrite);
}

void DMePropertyStorage::Revert()
{
    m_store->Revert();
}

void DMePropertyStorage::WriteInto(CompoundStorage& file)
{
    m_store->Refresh();
    m_store->WriteInto(file);
}

HRESULT DMePropertyStorage::Follow(std::wstring_view path)
{
    m_store->Follow(path);
    return m_store->Refresh();
}

bool DMe::IsModifiable(std::wstring_view name)
{
    const std::wstring file = HNxPath(name).FilePath();
    return HNx::IsRegularFile(file) && !HNx::IsFileOSReadOnly(file);
}
