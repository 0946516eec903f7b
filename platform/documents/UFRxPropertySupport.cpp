/*
 * Ties property support to a representation: changes are marked on its database, and overrides
 * depend on whether its document has levels of detail.
 */
#include "platform/documents/UFRxPropertySupport.h"

#include "platform/documents/UFRxDocument.h"

UFRxPropertySupport::UFRxPropertySupport(UFRxRep& rep) : m_rep(rep), m_storage(*rep.Database()) {}

DMeSegment* UFRxPropertySupport::GetSegment()
{
    return DMe::SegmentOf(m_rep.Database());
}

void UFRxPropertySupport::SetDirty()
{
    m_rep.Database()->MarkChanged(DMeDatabase::kPropertiesChanged);
}

bool UFRxPropertySupport::SupportPropertyOverride()
{
    return Document()->IsLODDoc();
}

UFRxDocument* UFRxPropertySupport::Document() const
{
    return m_rep.Document();
}
