/*
 * Gives access to the property manager of a document, which may be named by a path, a database or
 * a representation. The constructors pick the storage; Manager builds the manager on first request
 * and brings a member into line with its master. Write puts changes into the storage, and Flush
 * also makes up a commit that is still owed. m_dirty, m_saveFailed and m_commitOwed carry the
 * state of a save from one call to the next.
 */
#include "kq/properties/KQxPropertyFilenameSupport.h"

#include "kq/properties/KQxMasterPropertyManagerProvider.h"
#include "kq/properties/KQxPropertyManager.h"
#include "kq/properties/KQxPropertyMigrationUtil.h"
#include "kq/properties/KQxPropertyUtil.h"
#include "platform/documents/UFRxDocument.h"
#include "platform/documents/UFRxRepStg.h"
#include "platform/interfaces/IFxFileUtil.h"
#include "platform/interfaces/IFxPropertyUtil.h"
#include "platform/os/Files.h"
#include "platform/os/HostModes.h"
#include "platform/storage/DMePropertyStorage.h"
#include "platform/storage/OpenCloseDbStore.h"

KQxPropertyFilenameSupport::KQxPropertyFilenameSupport(std::wstring fileName, bool forWrite, bool)
    : m_fileName(std::move(fileName)), m_forWrite(forWrite)
{
    if (!CheckFile(m_fileName))
        return;
    m_lastError = DMePropertyStorage::Create(m_fileName, forWrite, m_storage);
    m_modifiable = m_storage && forWrite && DMe::IsModifiable(m_fileName);
}

KQxPropertyFilenameSupport::KQxPropertyFilenameSupport(DMeDatabase* database, bool forWrite) : m_forWrite(forWrite)
{
    if (database)
        UseDatabase(*database);
}

KQxPropertyFilenameSupport::KQxPropertyFilenameSupport(UFRxRep* rep, bool forWrite) : m_rep(rep), m_forWrite(forWrite)
{
    if (!rep || !CheckFile(rep->Path().FullPath()))
        return;
    // A loaded database takes precedence over the representation's own storage.
    if (rep->IsDatabaseLoaded())
    {
        UseDatabase(*rep->Database());
        return;
    }
    m_modifiable = forWrite && DMe::IsModifiable(rep->Path().FullPath());
    m_forcedOpen = forWrite && rep->ForcedOpen();
    m_storage = std::make_unique<DMePropertyStorage>(rep->RepStg(), CanWrite());
}

KQxPropertyFilenameSupport::~KQxPropertyFilenameSupport()
{
    DMe::Delete(m_manager.GetTarget());
}

// Checks the master file when the name is that of a member. m_validFile tells only of the file: it
// stays true when KrIO is needed but unavailable, though the result is then false.
bool KQxPropertyFilenameSupport::CheckFile(const std::wstring& name)
{
    bool notMember = true;
    const std::wstring path = KQxPropertyUtil::MasterPathOfMemberPath(name, notMember);
    const auto* fileUtil = DMe::StaticInterface<IFxFileUtil>();
    m_validFile = fileUtil ? fileUtil->CheckFile(path, m_forWrite) : HNx::IsRegularFile(path);
    if (m_validFile && (!HNxUtil::IsCorvixExtension(path) || HNxUtil::EnsureKrIOAvailable()))
        return true;
    m_lastError = E_FAIL;
    return false;
}

void KQxPropertyFilenameSupport::UseDatabase(DMeDatabase& database)
{
    m_database = &database;
    // Without write access no storage is made, and Manager then creates no manager.
    if (!m_forWrite)
        return;
    const UFRxRep* rep = database.Rep();
    m_modifiable = rep && DMe::IsModifiable(rep->Path().FullPath());
    m_forcedOpen = rep && rep->ForcedOpen();
    m_storage = std::make_unique<DMePropertyStorage>(database);
}

DMeSegment* KQxPropertyFilenameSupport::GetSegment()
{
    if (m_database)
        return DMe::SegmentOf(m_database);
    if (m_rep)
        return DMe::TransientSegment(DMe::ETransacted::kTransacted);
    return GetIStorage() ? DMe::TransientSegment(DMe::ETransacted::kNotTransacted) : nullptr;
}

IStorage* KQxPropertyFilenameSupport::GetIStorage()
{
    return m_storage && !m_fileName.empty() ? m_storage->GetIStorage() : nullptr;
}

UFRxRep* KQxPropertyFilenameSupport::DocumentRep() const
{
    return m_database ? m_database->Rep() : m_rep;
}

bool KQxPropertyFilenameSupport::IsPhysicalProperty() const
{
    return DocumentRep() && DocumentRep()->IsPathKindOf(HNxPath::Kind::kFile);
}

bool KQxPropertyFilenameSupport::IsLODFactoryMemberProperty() const
{
    return DocumentRep() && (DocumentRep()->IsLODFactoryRep() || DocumentRep()->IsLODMemberRep());
}

// Without a representation, as when opened by file name, the property does not count as physical
// and overrides are supported.
bool KQxPropertyFilenameSupport::SupportPropertyOverride()
{
    return IsLODFactoryMemberProperty() || !IsPhysicalProperty();
}

/// No exception reaches the host: it becomes the last error.
template <class Operation>
void KQxPropertyFilenameSupport::Guarded(Operation operation)
{
    try
    {
        operation();
    }
    catch (...)
    {
        m_lastError = E_FAIL;
    }
}

// The provider matters only to the call that creates the manager. If _Manager throws after the
// allocation, the manager stays and is returned, and m_lastError holds E_FAIL.
KQxPropertyManager* KQxPropertyFilenameSupport::Manager(KQxMasterPropertyManagerProvider* provider)
{
    if (m_storage && m_manager.IsNull())
        Guarded([&] { _Manager(provider); });
    return m_manager.GetTarget();
}

void KQxPropertyFilenameSupport::_Manager(KQxMasterPropertyManagerProvider* provider)
{
    m_manager = new (GetSegment()) KQxPropertyManager(this);
    m_manager->DeferPropertyCreation(!m_rep);
    m_manager->CreateProperties(true);
    Initialize();
    if (m_fileName.empty())
        SyncWithPrimaryRep();
    else
        SyncWithMasterFile(provider);
}

void KQxPropertyFilenameSupport::Initialize()
{
    m_lastError = m_manager->Initialize(true, true);
    m_migrated = m_manager->GetWasMigratedToR6();
    m_dirty = false;
}

void KQxPropertyFilenameSupport::SyncWithMasterFile(KQxMasterPropertyManagerProvider* provider)
{
    bool notMember = true;
    const std::wstring masterPath = KQxPropertyUtil::MasterPathOfMemberPath(m_fileName, notMember);
    if (notMember)
        return;
    KQxMasterPropertyManagerDefaultProvider defaultProvider;
    SyncWith((provider ? provider : &defaultProvider)->GetMasterManager(masterPath, m_forWrite));
}

void KQxPropertyFilenameSupport::SyncWithPrimaryRep()
{
    // The factory's representation is the primary one, and so its own master.
    const UFRxRepStg* repStorage = m_storage->GetUFRxRepStg();
    if (!repStorage || repStorage->Rep().IsPrimary())
        return;
    // The primary's own Manager call may come back to this method but then stops at the check
    // above. The local object deletes its manager when it goes out of scope, so the sync has to
    // finish before then.
    KQxPropertyFilenameSupport primary(repStorage->Rep().Document()->PrimaryRep(), m_forWrite);
    if (primary.Ok())
        SyncWith(primary.Manager());
}

void KQxPropertyFilenameSupport::SyncWith(KQxPropertyManager* master)
{
    KQxPropertyUtil::SyncProperties(m_manager.GetTarget(), master);
    ProcessRedirectProperty(master, m_manager.GetTarget());
}

void KQxPropertyFilenameSupport::ProcessRedirectProperty(KQxPropertyManager* master, KQxPropertyManager* member)
{
    auto* propertyUtil = DMe::StaticInterface<IFxPropertyUtil>();
    IFxPropertyUtil::Redirects redirects;
    if (master && member && propertyUtil && propertyUtil->FindRedirects(*master, redirects))
        propertyUtil->ApplyRedirects(redirects, *member);
}

void KQxPropertyFilenameSupport::Refresh()
{
    if (Manager())
        Guarded([this] { ReInitialize(); });
}

void KQxPropertyFilenameSupport::ReInitialize()
{
    if (std::exchange(m_saveFailed, false))
    {
        // After a failed save the storage may hold our unfinished changes; they are reverted first
        // so that the reload does not read them.
        m_storage->Revert();
        m_commitOwed = false;
    }
    // Asked before the changes are discarded; only a manager that was on disk is loaded again.
    const bool wasOnDisk = m_manager->IsOnDisk();
    m_manager->DiscardChanges();
    if (wasOnDisk)
        Initialize();
}

bool KQxPropertyFilenameSupport::Write()
{
    if (!m_dirty)
        return true;
    // Set to failure first, so that lack of write access or of a manager counts as a failed write.
    m_lastError = E_FAIL;
    if (CanWrite() && m_manager.HasTarget())
        Guarded([this] { m_lastError = OpenAndWrite(); });
    return m_lastError == S_OK;
}

HRESULT KQxPropertyFilenameSupport::OpenAndWrite()
{
    if (!m_database)
        return _Write();
    // Kept as a named local so that it outlives the _Write call below.
    const OpenCloseDbStore store(*m_database);
    return Failed(store.Result()) ? E_FAIL : _Write();
}

HRESULT KQxPropertyFilenameSupport::_Write()
{
    const KQxPropertyManager::EnsureDMePropMgr accessor(m_manager.GetTarget(), {}, DMePropertyMgr::Mode::kRead);

    // A failed save may have left our own revision in the storage. The commit notices another writer then.
    const bool isRetry = std::exchange(m_saveFailed, true);
    HRESULT result = m_manager->Write(isRetry && m_storage->HasUncommittedChanges());
    // S_FALSE puts the flag back to what it was before this attempt; any other failure, or an
    // exception, leaves it raised for the next Write or Refresh.
    if (result == S_FALSE)
        m_saveFailed = isRetry;
    if (result == S_OK && m_migrated)
        result = KQxPropertyMigrationUtil::SaveMigratedProperties(m_manager.GetTarget());
    if (result != S_OK)
        return result;

    m_migrated = m_saveFailed = false;
    m_commitOwed = true;
    m_manager->SetClean(true);
    // With a database the commit is left to Flush and m_commitOwed stays true; otherwise it
    // follows at once. If it fails, m_dirty stays true, so the next Write tries again.
    result = m_database ? S_OK : Commit();
    m_dirty = result != S_OK;
    return result;
}

HRESULT KQxPropertyFilenameSupport::Commit()
{
    // Raised beforehand in case ForceCommit throws: m_saveFailed then still stands, and so does
    // m_commitOwed, which is already true whenever this is called.
    m_saveFailed = true;
    const HRESULT result = m_storage->ForceCommit();
    m_commitOwed = m_saveFailed = result != S_OK;
    return result;
}

bool KQxPropertyFilenameSupport::Flush()
{
    if (!Write())
        return false;
    // A commit can be owed even when nothing is dirty any more, as after a Write into a database.
    if (m_commitOwed)
        Guarded([this] { m_lastError = Commit(); });
    return !m_commitOwed;
}

KQxPropertyFilenameSupport* CreateKQxPropertyFilenameSupport(const wchar_t* path, bool forWrite)
{
    // A null path is taken as an empty one, and a failed allocation gives null. The caller owns
    // the object and hands it back to DeleteKQxPropertyFilenameSupport.
    return new (std::nothrow) KQxPropertyFilenameSupport(path ? path : L"", forWrite, true);
}

void DeleteKQxPropertyFilenameSupport(KQxPropertyFilenameSupport* support)
{
    delete support;
}
