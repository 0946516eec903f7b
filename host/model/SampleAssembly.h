#pragma once

#include "host/SampleDocument.h"
#include "host/model/SampleObject.h"
#include "kq/currency/KQxPathService.h"
#include "platform/documents/UFRxComponent.h"
#include "platform/interfaces/IFxSelectionRoot.h"

#include <span>

/// One placement of a document in an assembly.
class SampleOccurrence : public SampleObject
{
public:
    SampleOccurrence(uint32_t id, const DMeRef<SampleObject>& placedRoot);

    uint32_t Id() const { return m_id; }

    /// Null once the placed document is closed.
    DMeDatabase* PlacedDatabase() const { return DMe::DatabaseOf(Link().GetTarget()); }

private:
    uint32_t m_id;
};

/// The documents that are placed in a document, for as long as it is open: the structure is not saved.
/// An assembly path is the root node of its start, followed by its occurrences.
class SampleAssembly : public SampleDocumentService, public IFxSelectionRoot, private KQxPathService
{
public:
    explicit SampleAssembly(SampleDocument& document);

    /// Null for a database that is no sample document's.
    static SampleAssembly* Of(const DMeDatabase* database);
    /// The occurrences that the ids lead through from the database, up to the first id that names none.
    static std::vector<SampleOccurrence*> Follow(std::span<const uint32_t> ids, DMeDatabase* database);

    /// @return the id of the new occurrence.
    uint32_t Place(SampleDocument& placed);

    /// Null for an unknown id.
    SampleOccurrence* Occurrence(uint32_t id) const;

    DMeRef<SampleObject> RootNode();

    void FillAssemblyPath(KQxPath& path) override;

private:
    SampleDocument& m_document;
    DMeRef<SampleObject> m_rootNode;
    std::vector<DMeRef<SampleOccurrence>> m_occurrences; ///< The first has the id 1.
    std::vector<std::unique_ptr<UFRxComponent>> m_components;
};
