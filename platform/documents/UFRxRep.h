#pragma once

#include "platform/database/DMeDatabase.h"
#include "platform/util/HNxPath.h"

#include <functional>

class KQxPropertyManager;
class UFRxDocument;
class UFRxFactoryRow;
class UFRxPropertySupport;
class UFRxRepStg;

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

    /// Null while the database is unloaded.
    DMeDatabase* Database() const { return m_database; }
    bool IsDatabaseLoaded() const { return m_database != nullptr; }

    /// Fills an empty database, and answers whether it could.
    using Loader = std::function<bool(DMeDatabase&)>;

    /// Closes the database without saving it. Only with a loader can it be opened again.
    void UnloadDatabase(Loader loader = {});

    /// The database, which is first opened if it is unloaded; null when that fails. Outside a
    /// `UFRxSuppressLoadAssertion` an opening raises the developer alert.
    DMeDatabase* OpenDatabase();

    bool IsPrimary() const { return m_row == nullptr; }

    /// Whether this is the primary representation of a document that generates a family of parts or assemblies.
    bool IsFactoryRep() const { return m_isFactory; }
    void SetFactoryRep(bool isFactory) { m_isFactory = isFactory; }

    /// Whether this is the primary representation of a document with levels of detail.
    bool IsLODFactoryRep() const;
    bool IsLODMemberRep() const { return m_row != nullptr; }

    /// Null unless this is a level-of-detail member.
    UFRxFactoryRow* GetLODFactoryRow() const { return m_row; }

    /// The representation that answers for a level-of-detail member; null for the primary one.
    UFRxRep* DelegateRep() const;

    /// The document's file, or for a level of detail the name of a member of it. Empty until there is a file.
    HNxPath Path() const;
    bool IsPathKindOf(HNxPath::Kind kind) const { return Path().IsKindOf(kind); }

    /// Whether the host has opened the document although somebody else holds it, so that it must not be written.
    bool ForcedOpen() const { return m_isForcedOpen; }
    void SetForcedOpen(bool forced) { m_isForcedOpen = forced; }

    /// The identifier of the build that last saved the database.
    uint32_t SchemaBI() const;

    UFRxRepStg& RepStg() const { return *m_storage; }

    /// Null until the host sets one. It is destroyed before the database.
    UFRxPropertySupport* PropertySupport() const { return m_propertySupport.get(); }
    void SetPropertySupport(std::unique_ptr<UFRxPropertySupport> support);

    /// Made on first use; null without a property support.
    KQxPropertyManager* GetKQxPropertyManager() const;
    bool IsKQxPropertyManagerInitialized() const;

private:
    UFRxDocument& m_document;
    const DMeSegmentType* const m_primaryType;
    UFRxFactoryRow* const m_row;
    Loader m_loader;
    HNxGUID m_guid = HNxGUID::Random();
    bool m_isFactory = false;
    bool m_isForcedOpen = false;
    std::unique_ptr<UFRxRepStg> m_storage;
    std::unique_ptr<UFRxPropertySupport> m_propertySupport;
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

inline bool IsPropertyManagerAvailable(const UFRxRep* rep)
{
    return rep && rep->PropertySupport();
}

} // namespace UFRx
