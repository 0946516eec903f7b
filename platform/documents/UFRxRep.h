#pragma once

#include "platform/database/DMeDatabase.h"

class UFRxDocument;
class UFRxFactoryRow;

enum class UFRxDocumentType
{
    kPart = 1,
    kAssembly = 2,
    kDrawing = 4
};

/// One representation of a document, with its own database: the primary one, or one level of detail.
class KQ_API UFRxRep
{
public:
    /// The row is that of a level-of-detail member, and null for the primary representation.
    UFRxRep(UFRxDocument& document, const DMeSegmentType* primaryType, UFRxFactoryRow* row = nullptr);
    UFRxRep(const UFRxRep&) = delete;
    UFRxRep& operator=(const UFRxRep&) = delete;
    ~UFRxRep();

    /// Every representation of every open document, oldest first.
    static std::vector<UFRxRep*> GetRepsForAPI();

    UFRxDocument* Document() const { return &m_document; }
    UFRxDocumentType DocumentType() const;
    const HNxGUID& Guid() const { return m_guid; }

    /// Null once the database is unloaded.
    DMeDatabase* Database() const { return m_database; }
    bool IsDatabaseLoaded() const { return m_database != nullptr; }

    /// Closes the database without saving it.
    void UnloadDatabase();

    bool IsPrimary() const { return m_row == nullptr; }

    /// Whether this is the primary representation of a document that generates a family of parts or assemblies.
    bool IsFactoryRep() const { return m_isFactory; }
    void SetFactoryRep(bool isFactory) { m_isFactory = isFactory; }

    /// Whether this is the primary representation of a document with levels of detail.
    bool IsLODFactoryRep() const;
    bool IsLODMemberRep() const { return m_row != nullptr; }

    /// Null unless this is a level-of-detail member.
    UFRxFactoryRow* GetLODFactoryRow() const { return m_row; }

private:
    UFRxDocument& m_document;
    UFRxFactoryRow* const m_row;
    HNxGUID m_guid = HNxGUID::Random();
    bool m_isFactory = false;
    DMeDatabase* m_database; ///< Owned. No smart pointer, since closing objects still ask for their database.
};

namespace UFRx
{

/// The representation and the document that hold an object or a database; null when there is none.
/// @{
KQ_API UFRxRep* RepOf(const void* object);
KQ_API UFRxRep* RepOf(const DMeDatabase* database);
KQ_API UFRxDocument* DocumentOf(const void* object);
KQ_API UFRxDocument* DocumentOf(const DMeDatabase* database);
/// @}

} // namespace UFRx
