/*
 * Keeps track of which documents are placed in which, as transient objects in the model segment of
 * the assembly's document. An occurrence links to the root node of the placed document, and its
 * database is reached through that link. Follow walks from database to database this way, and
 * assembly paths begin with the root node.
 */
#include "host/model/SampleAssembly.h"

SampleOccurrence::SampleOccurrence(uint32_t id, const DMeRef<SampleObject>& placedRoot)
    : SampleObject(L"Occurrence " + std::to_wstring(id)), m_id(id)
{
    SetLink(placedRoot);
    MarkTransient(true);
}

SampleAssembly::SampleAssembly(SampleDocument& document) : m_document(document)
{
    // Of finds the assembly of a database through this registration.
    document.Database().Interfaces().Add<IFxSelectionRoot>(*this);
}

SampleAssembly* SampleAssembly::Of(const DMeDatabase* database)
{
    return dynamic_cast<SampleAssembly*>(DMe::InterfaceOf<IFxSelectionRoot>(database));
}

std::vector<SampleOccurrence*> SampleAssembly::Follow(std::span<const uint32_t> ids, DMeDatabase* database)
{
    std::vector<SampleOccurrence*> occurrences;
    for (const uint32_t id : ids)
    {
        const SampleAssembly* assembly = Of(database);
        SampleOccurrence* occurrence = assembly ? assembly->Occurrence(id) : nullptr;
        if (!occurrence)
            break;
        occurrences.push_back(occurrence);
        // The next id counts within the placed document, so the walk changes database here.
        database = occurrence->PlacedDatabase();
    }
    return occurrences;
}

uint32_t SampleAssembly::Place(SampleDocument& placed)
{
    // An id is a position in m_occurrences plus one: the first placement gets 1, which Occurrence
    // reads at index 0. Nothing is removed from the vector, so ids stay valid.
    const auto id = static_cast<uint32_t>(m_occurrences.size() + 1);
    m_occurrences.push_back(new (m_document.ModelSegment())
                                SampleOccurrence(id, placed.Get<SampleAssembly>().RootNode()));
    m_components.push_back(std::make_unique<UFRxComponent>(m_document.Rep(), placed.Rep()));
    return id;
}

SampleOccurrence* SampleAssembly::Occurrence(uint32_t id) const
{
    return id != 0 && id <= m_occurrences.size() ? m_occurrences[id - 1].GetTarget() : nullptr;
}

DMeRef<SampleObject> SampleAssembly::RootNode()
{
    if (!m_rootNode.HasTarget())
    {
        m_rootNode = new (m_document.ModelSegment()) SampleObject(L"Root");
        m_rootNode->MarkTransient(true);
    }
    return m_rootNode;
}

void SampleAssembly::FillAssemblyPath(KQxPath& path)
{
    TransferReferences(path, KQxPath::kAssemblyPath,
                       MakePath(KQxPath::kAssemblyPath, {RootNode()}, path.Start(), path.End()));
}
