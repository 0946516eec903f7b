#include "platform/documents/UFRxPropertySupport.h"

#include "platform/documents/UFRxDocument.h"

#include <utility>

namespace
{
bool g_notificationsPrevented = false;
}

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

UFRxNotificationPreventer::UFRxNotificationPreventer(bool prevent)
    : m_wasActive(std::exchange(g_notificationsPrevented, g_notificationsPrevented || prevent))
{}

UFRxNotificationPreventer::~UFRxNotificationPreventer()
{
    g_notificationsPrevented = m_wasActive;
}

bool UFRxNotificationPreventer::IsActive()
{
    return g_notificationsPrevented;
}
