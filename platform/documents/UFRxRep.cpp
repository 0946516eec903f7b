/*
 * Ties a document's representation to the database it owns, which can be dropped and later rebuilt
 * by a stored loader. `UnloadDatabase` keeps the loader it is given and `OpenDatabase` uses it up,
 * taking it back when loading fails. Both unloading and replacing the property support go through
 * `SetPropertySupport`, which fires the root references first. The `UFRx` functions go the other
 * way, from an object to its database, representation and document.
 */
#include "platform/documents/UFRxRep.h"

#include "platform/documents/UFRxDocument.h"
#include "platform/documents/UFRxPropertySupport.h"
#include "platform/documents/UFRxRepStg.h"
#include "platform/documents/UFRxRootRef.h"
#include "platform/documents/UFRxSuppressLoadAssertion.h"
#include "platform/os/Diagnostics.h"
#include "platform/util/InstanceRegistry.h"

UFRxRep::UFRxRep(UFRxDocument& document, const DMeSegmentType* primaryType, UFRxFactoryRow* row)
    : m_document(document),
      m_primaryType(primaryType),
      m_row(row),
      m_storage(std::make_unique<UFRxRepStg>(*this)),
      m_database(new DMeDatabase(this, primaryType))
{
    // Added last, so that a listed representation already has its storage and database.
    InstanceRegistry<UFRxRep>::Add(this);
}

UFRxRep::~UFRxRep()
{
    // Leaves the list before the database closes, so that code run by the closing cannot find it
    // there.
    InstanceRegistry<UFRxRep>::Remove(this);
    UnloadDatabase();
}

std::vector<UFRxRep*> UFRxRep::GetRepsForAPI()
{
    return InstanceRegistry<UFRxRep>::All();
}

UFRxDocumentType UFRxRep::DocumentType() const
{
    return m_document.Type();
}

void UFRxRep::UnloadDatabase(Loader loader)
{
    // Done even when no database is loaded, and before the delete, since the support must go
    // first.
    SetPropertySupport(nullptr);
    // `m_database` stays set during the delete below, so a nested call has to stop here or it
    // would delete twice.
    if (!m_database || m_database->IsClosing())
        return;
    delete m_database;
    m_database = nullptr;
    m_loader = std::move(loader);
}

DMeDatabase* UFRxRep::OpenDatabase()
{
    if (m_database || !m_loader)
        return m_database;
    if (UFRxSuppressLoadAssertion::Reason().empty())
        HNx::BugAlertBox(L"A database is being opened in passing.");
    m_database = new DMeDatabase(this, m_primaryType);
    // The loader is moved out before it runs. On failure it is handed back, so this call returns
    // null and a later one can try again.
    if (Loader loader = std::exchange(m_loader, {}); !loader(*m_database))
        UnloadDatabase(std::move(loader));
    return m_database;
}

bool UFRxRep::IsLODFactoryRep() const
{
    return IsPrimary() && m_document.IsLODDoc();
}

UFRxRep* UFRxRep::DelegateRep() const
{
    return IsPrimary() ? nullptr : m_document.PrimaryRep();
}

HNxPath UFRxRep::Path() const
{
    const std::wstring& file = m_document.FilePath();
    // A level of detail in a document without a file gets the empty path, not a member name.
    return IsPrimary() || file.empty() ? HNxPath(file) : HNxPath::OfMember(file, m_guid.GetName());
}

uint32_t UFRxRep::SchemaBI() const
{
    // An unloaded database is not opened for this: the version comes from the document's storage,
    // or is a default one if none is found there.
    const HNxVersionInfo build = m_database
                                     ? m_database->VersionInfo(DMeDatabase::VersionKind::kLastSaved)
                                     : DMeDatabase::StoredVersionInfo(m_document.Storage()).value_or(HNxVersionInfo());
    return build.UniqueBuildIdentifier();
}

void UFRxRep::SetPropertySupport(std::unique_ptr<UFRxPropertySupport> support)
{
    // Fired while the old support still exists, so that listeners can let go of its manager.
    UFRxRootRef::FireAll(*this);
    m_propertySupport = std::move(support);
}

KQxPropertyManager* UFRxRep::GetKQxPropertyManager() const
{
    return m_propertySupport ? m_propertySupport->Manager() : nullptr;
}

bool UFRxRep::IsKQxPropertyManagerInitialized() const
{
    return m_propertySupport && m_propertySupport->HasManager();
}

UFRxRep* UFRx::RepOf(const void* object)
{
    return RepOf(DMe::DatabaseOf(object));
}

UFRxRep* UFRx::RepOf(const DMeDatabase* database)
{
    return database ? database->Rep() : nullptr;
}

UFRxDocument* UFRx::DocumentOf(const void* object)
{
    return DocumentOf(DMe::DatabaseOf(object));
}

UFRxDocument* UFRx::DocumentOf(const DMeDatabase* database)
{
    const UFRxRep* rep = RepOf(database);
    return rep ? rep->Document() : nullptr;
}
