/*
 * Owns a document's levels of detail as rows on the heap, so the pointers it hands out stay valid
 * as rows are added.
 */
#include "platform/documents/UFRxFactory.h"

void UFRxFactoryRow::RevGUID(const UFRxRep* factory, const UFRxRep* member)
{
    m_relation = {factory ? factory->Guid() : HNxGUID(), member ? member->Guid() : HNxGUID()};
}

UFRxFactory::~UFRxFactory()
{
    // The objects of a closing member must find the factory consistent.
    m_activeRow = nullptr;
    while (!m_rows.empty())
    {
        // Taken out of the list before it is destroyed, so a closing member no longer finds itself
        // there.
        const std::unique_ptr<UFRxFactoryRow> closing = std::move(m_rows.back());
        m_rows.pop_back();
    }
}

UFRxFactoryRow* UFRxFactory::AddRow(const DMeSegmentType* primaryType)
{
    return m_rows.emplace_back(std::make_unique<UFRxFactoryRow>(m_document, primaryType)).get();
}

std::vector<UFRxFactoryRow*> UFRxFactory::GetAllFactoryRows() const
{
    std::vector<UFRxFactoryRow*> rows;
    for (const auto& row : m_rows)
        rows.push_back(row.get());
    return rows;
}
