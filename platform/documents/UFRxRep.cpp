#include "platform/documents/UFRxRep.h"

#include "platform/database/DMeRegistry.h"
#include "platform/documents/UFRxDocument.h"

using Registry = DMeRegistry<UFRxRep>;

UFRxRep::UFRxRep(UFRxDocument& document, const DMeSegmentType* primaryType, UFRxFactoryRow* row)
    : m_document(document), m_row(row), m_database(new DMeDatabase(this, primaryType))
{
    Registry::Add(this);
}

UFRxRep::~UFRxRep()
{
    Registry::Remove(this);
    UnloadDatabase();
}

std::vector<UFRxRep*> UFRxRep::GetRepsForAPI()
{
    return Registry::All();
}

UFRxDocumentType UFRxRep::DocumentType() const
{
    return m_document.Type();
}

void UFRxRep::UnloadDatabase()
{
    if (!m_database || m_database->IsClosing())
        return;
    delete m_database;
    m_database = nullptr;
}

bool UFRxRep::IsLODFactoryRep() const
{
    return IsPrimary() && m_document.IsLODDoc();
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
